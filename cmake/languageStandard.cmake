# C++17 without compiler extensions, RelWithDebInfo unless told otherwise,
# warnings on: the game's build and the fuzz targets' own (tests/fuzz) both
# include this.
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()
add_compile_options(-Wall -Wextra)
