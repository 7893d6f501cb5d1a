# SPDX-License-Identifier: MIT
# Run by CPack before it makes any package: every time stamp in a package is
# the builder's SOURCE_DATE_EPOCH when it is set, else the last commit's time,
# else (a source release, which has no history) the time stamp that the
# release's files carry. Two builds of one commit are then the same, byte
# for byte.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(source "${CPACK_ASCII_CHART_SOURCE_DIR}")
    set(epoch "")
    if(EXISTS "${source}/.git")
        execute_process(COMMAND git -C "${source}" log -1 --format=%ct
                        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(NOT epoch MATCHES "^[0-9]+$")
        file(TIMESTAMP "${source}/CMakeLists.txt" epoch "%s" UTC)
    endif()
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
