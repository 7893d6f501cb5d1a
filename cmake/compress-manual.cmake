# SPDX-License-Identifier: MIT
# Run by CPack on its staging tree: Debian packages carry manual pages
# compressed, with no name or time stamp in the gzip header so that the
# package is the same from build to build.
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_DIRECTORY}/*.1")
list(FILTER pages INCLUDE REGEX "/man/man1/[^/]*\\.1$")
foreach(page IN LISTS pages)
    execute_process(COMMAND gzip -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
if(NOT pages)
    message(FATAL_ERROR "no manual page in ${CPACK_TEMPORARY_DIRECTORY}")
endif()
