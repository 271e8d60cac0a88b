# The game core's sources, in the zandrelCore library of the desktop build
# (CMakeLists.txt) and in the browser build (web/CMakeLists.txt), which both
# include this list.
#   ZANDREL_CORE_SOURCES     the same in both builds
#   ZANDREL_DESKTOP_SOURCES  what needs the desktop's libraries: the window's
#                            focus (X11), pads (SDL2), picture and sound files
#                            (SOIL, libsndfile); the browser build has its
#                            own files for these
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
    gamepad.cpp
    textureFile.cpp
    soundFile.cpp
)
list(TRANSFORM ZANDREL_CORE_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/../src/)
list(TRANSFORM ZANDREL_DESKTOP_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/../src/)
