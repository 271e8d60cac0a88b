# C++17 without compiler extensions, RelWithDebInfo unless told otherwise,
# warnings on, and as errors with ZANDREL_WERROR: the game's build, the
# browser's (web/) and the fuzz targets' own (tests/fuzz) all include this.
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()
add_compile_options(-Wall -Wextra)
option(ZANDREL_WERROR "Treat compiler warnings as errors" OFF)
if(ZANDREL_WERROR)
    add_compile_options(-Werror)
endif()
