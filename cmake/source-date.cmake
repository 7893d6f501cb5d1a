# SPDX-License-Identifier: MIT
# Sets source_date_epoch, the time that every time stamp in a package or
# archive carries: the builder's SOURCE_DATE_EPOCH when it is set, else the
# last commit's time, else (a source release, which has no history) the time
# that the release's files carry. Two builds of one commit are then the
# same, byte for byte. Needs SOURCE, the source tree.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(source_date_epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
    set(source_date_epoch "")
    if(EXISTS "${SOURCE}/.git")
        execute_process(COMMAND git -C "${SOURCE}" log -1 --format=%ct
                        OUTPUT_VARIABLE source_date_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                        ERROR_QUIET)
    endif()
    if(NOT source_date_epoch MATCHES "^[0-9]+$")
        file(TIMESTAMP "${SOURCE}/CMakeLists.txt" source_date_epoch "%s" UTC)
    endif()
endif()
