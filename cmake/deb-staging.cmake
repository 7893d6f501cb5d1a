# SPDX-License-Identifier: MIT
# Run by CPack on the Debian package's staging tree. Debian packages carry
# manual pages and the changelog compressed, with no name or time stamp in
# the gzip header so that the package is the same from build to build.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
file(GLOB_RECURSE files "${CPACK_TEMPORARY_DIRECTORY}/*")
list(FILTER files INCLUDE REGEX "/man/man1/[^/]*\\.1$|/share/doc/[^/]*/changelog$")
list(LENGTH files count)
if(NOT count EQUAL 2)
    message(FATAL_ERROR "expected a manual page and a changelog in ${CPACK_TEMPORARY_DIRECTORY}")
endif()
foreach(file IN LISTS files)
    execute_process(COMMAND gzip -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# CPack's strip leaves the compilers' identification, which Debian's own
# package tools remove.
file(GLOB programs "${CPACK_TEMPORARY_DIRECTORY}/*/bin/*")
foreach(program IN LISTS programs)
    execute_process(COMMAND "${CPACK_ASCII_CHART_STRIP}" --remove-section=.comment "${program}"
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# CPack makes the tree's top directories itself, under the builder's umask.
file(GLOB_RECURSE directories LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(directory IN LISTS directories)
    if(IS_DIRECTORY "${directory}")
        file(CHMOD "${directory}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
             GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
