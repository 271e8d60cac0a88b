# The game's sources, one list per platform, read by the desktop build
# (CMakeLists.txt) and the browser build (web/CMakeLists.txt):
#   ZANDREL_CORE_SOURCES     src/: what both builds compile, the zandrelCore
#                            library on the desktop
#   ZANDREL_DESKTOP_SOURCES  src/desktop/: the desktop's side of the seams
#                            (X11's focus, SDL2's pads, SOIL's pictures,
#                            libsndfile's sounds, glibc's memory) and GLUT's
#                            window statuses, in zandrelCore
#   ZANDREL_WEB_SOURCES      src/web/: the browser's side of the same seams and
#                            what Emscripten lacks (OpenGL 1.x calls, OpenAL
#                            calls, glibc's rand())
# and each platform's shell, the program's entry: src/main.cpp on the
# desktop (ZANDREL_DESKTOP_SHELL), src/web/webMain.cpp in the page
# (ZANDREL_WEB_SHELL). Headers a platform alone includes sit in its folder
# (ZANDREL_DESKTOP_INCLUDE, ZANDREL_WEB_INCLUDE).
set(ZANDREL_CORE_SOURCES
    airEnemy.cpp
    animatedQuad.cpp
    bullet.cpp
    cameraShaker.cpp
    clouds.cpp
    explosion.cpp
    grid.cpp
    groundEnemy.cpp
    helper.cpp
    hiddenCodes.cpp
    keyMap.cpp
    lighting.cpp
    mesh.cpp
    modelManager.cpp
    mountainKernel.cpp
    mountains.cpp
    myReferences.cpp
    pasen.cpp
    particle.cpp
    particleAtlas.cpp
    player.cpp
    scoreDisplay.cpp
    skyCopy.cpp
    spriteBatch.cpp
    spriteCover.cpp
    gameView.cpp
    textureSize.cpp
    windowProjection.cpp
    windowVisibility.cpp
    overlayTexture.cpp
    pause.cpp
    volume.cpp
    frameLoop.cpp
    gamepadKeys.cpp
    fullScreen.cpp
    soundBoard.cpp
)
set(ZANDREL_DESKTOP_SOURCES
    focusWatch.cpp
    windowStatus.cpp
    gamepad.cpp
    textureFile.cpp
    soundFile.cpp
    memoryTrim.cpp
)
set(ZANDREL_WEB_SOURCES
    gamepadWeb.cpp
    textureFileWeb.cpp
    soundFileWeb.cpp
    memoryTrimWeb.cpp
    legacyGlWeb.cpp
    openAlWeb.cpp
    glibcRand.cpp
    glibcRandWeb.cpp
    stepPacer.cpp
    touchControls.cpp
)
set(ZANDREL_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../src)
list(TRANSFORM ZANDREL_CORE_SOURCES PREPEND ${ZANDREL_SOURCE_DIR}/)
list(TRANSFORM ZANDREL_DESKTOP_SOURCES PREPEND ${ZANDREL_SOURCE_DIR}/desktop/)
list(TRANSFORM ZANDREL_WEB_SOURCES PREPEND ${ZANDREL_SOURCE_DIR}/web/)
set(ZANDREL_DESKTOP_SHELL ${ZANDREL_SOURCE_DIR}/main.cpp)
set(ZANDREL_WEB_SHELL ${ZANDREL_SOURCE_DIR}/web/webMain.cpp)
set(ZANDREL_DESKTOP_INCLUDE ${ZANDREL_SOURCE_DIR}/desktop)
set(ZANDREL_WEB_INCLUDE ${ZANDREL_SOURCE_DIR}/web ${ZANDREL_SOURCE_DIR}/web/include)
