# SPDX-License-Identifier: MIT
# Run by CPack on each Debian package it has made. CPack gives the package's
# members (debian-binary, control.tar.gz, data.tar.gz) the modes that the
# builder's umask gave its own files; each member's ar header is set to 0644
# here, so that the package does not depend on the umask.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
set(mode_field "${CPACK_TOPLEVEL_DIRECTORY}/ar-mode")
file(WRITE "${mode_field}" "100644  ")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    file(SIZE "${package}" end)
    set(header 8) # after the "!<arch>\n" magic
    while(header LESS end)
        # A header is 60 bytes: name, time, owner, group, then mode at 40
        # (8 bytes) and size at 48 (10 bytes, decimal, blank-padded).
        math(EXPR size_at "${header} + 48")
        file(READ "${package}" size OFFSET ${size_at} LIMIT 10)
        string(STRIP "${size}" size)
        if(NOT size MATCHES "^[0-9]+$")
            message(FATAL_ERROR "${package}: no ar member header at byte ${header}")
        endif()
        math(EXPR mode_at "${header} + 40")
        execute_process(COMMAND dd "of=${package}" bs=1 seek=${mode_at} conv=notrunc status=none
                        INPUT_FILE "${mode_field}" COMMAND_ERROR_IS_FATAL ANY)
        # Members start on even offsets.
        math(EXPR header "${header} + 60 + ${size} + ${size} % 2")
    endwhile()
endforeach()
