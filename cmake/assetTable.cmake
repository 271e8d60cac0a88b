# The texture and sound names of the game's asset table, src/assetTable.h,
# read from its TEXTURE(NAME, ...) and SOUND(name) lines (matched in the
# whole text: each line ends in a backslash, which would join them as a CMake
# list): ZANDREL_TEXTURES and ZANDREL_SOUNDS, and the table's path,
# ZANDREL_ASSET_TABLE. The including directory configures again when the
# table changes. The asset generator's build (assets/CMakeLists.txt) and the
# browser build (web/CMakeLists.txt) include this.
set(ZANDREL_ASSET_TABLE ${CMAKE_CURRENT_LIST_DIR}/../src/assetTable.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZANDREL_ASSET_TABLE})
file(READ ${ZANDREL_ASSET_TABLE} ZANDREL_ASSET_TABLE_TEXT)
string(REGEX MATCHALL "\n +TEXTURE\\([A-Z0-9_]+," ZANDREL_TEXTURES "${ZANDREL_ASSET_TABLE_TEXT}")
list(TRANSFORM ZANDREL_TEXTURES REPLACE "^\n +TEXTURE\\(([A-Z0-9_]+),$" "\\1")
string(REGEX MATCHALL "\n +SOUND\\([a-z0-9_]+\\)" ZANDREL_SOUNDS "${ZANDREL_ASSET_TABLE_TEXT}")
list(TRANSFORM ZANDREL_SOUNDS REPLACE "^\n +SOUND\\(([a-z0-9_]+)\\)$" "\\1")
if(NOT ZANDREL_TEXTURES OR NOT ZANDREL_SOUNDS)
    message(FATAL_ERROR "no TEXTURE or SOUND lines found in ${ZANDREL_ASSET_TABLE}")
endif()
