# Lays out the browser build's data folder from a desktop build tree's assets
# (cmake -P, from web/CMakeLists.txt):
#   DATA/textures/NAME.png   the generator's pictures, as they are
#   DATA/models/*            its models and kernels, as they are
#   DATA/sounds/NAME.pcm     each sound's samples, raw (16-bit little-endian mono)
#   DATA/sounds/NAME.rate    and their rate in Hz, as text
# Variables: ASSETS, DATA, TEXTURES and SOUNDS (lists), SOX, STAMP.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA}/textures ${DATA}/sounds)
foreach(name IN LISTS TEXTURES)
    file(COPY ${ASSETS}/textures/${name}.png DESTINATION ${DATA}/textures)
endforeach()
file(COPY ${ASSETS}/models DESTINATION ${DATA})
foreach(name IN LISTS SOUNDS)
    set(wav ${ASSETS}/sounds/${name}.wav)
    execute_process(COMMAND ${SOX} ${wav} -e signed-integer -b 16 -c 1 -L -t raw ${DATA}/sounds/${name}.pcm
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${SOX} --i -r ${wav} OUTPUT_FILE ${DATA}/sounds/${name}.rate COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(TOUCH ${STAMP})
