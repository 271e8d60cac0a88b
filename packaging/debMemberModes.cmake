# Run by cpack after it has made the .deb: gives the package's three members
# (debian-binary, control.tar.gz, data.tar.gz) mode 644 in their ar headers.
# CPack takes these modes from the files it wrote, that is from the umask.
# An ar header is 60 ASCII bytes: the name (16), date (12), owner (6),
# group (6), mode (8, octal), size (10, decimal) and "`\n"; each member's data
# follows, padded to an even length, after the 8-byte "!<arch>\n".
set(mode_file "${CPACK_TOPLEVEL_DIRECTORY}/ar-member-mode")
file(WRITE "${mode_file}" "100644  ")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    file(READ "${package}" magic LIMIT 8)
    if(NOT package MATCHES "\\.deb$" OR NOT magic STREQUAL "!<arch>\n")
        continue()  # another generator's package
    endif()
    file(SIZE "${package}" package_bytes)
    set(header_at 8)
    while(header_at LESS package_bytes)
        file(READ "${package}" header OFFSET ${header_at} LIMIT 60)
        string(SUBSTRING "${header}" 48 10 member_bytes)
        string(STRIP "${member_bytes}" member_bytes)
        if(NOT member_bytes MATCHES "^[0-9]+$")
            message(FATAL_ERROR "${package}: no ar member header at byte ${header_at}")
        endif()
        math(EXPR mode_at "${header_at} + 40")
        execute_process(COMMAND dd "of=${package}" bs=1 seek=${mode_at} conv=notrunc status=none
                        INPUT_FILE "${mode_file}" COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR header_at "${header_at} + 60 + ${member_bytes} + ${member_bytes} % 2")
    endwhile()
endforeach()
