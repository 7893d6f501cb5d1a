# SPDX-License-Identifier: MIT
# Makes the source release: the tracked files of the commit checked out,
# under one top directory <name>-<version>/, as a gzipped tar. git archive
# gives every entry the commit's time, owner root and mode 0644 or 0755, in
# a fixed order, and gzip -n stores no name or time: the release is the same
# byte for byte wherever and whenever it is made from that commit.
#
#   cmake -DSOURCE=<tree> -DNAME=<name> -DVERSION=<version> -DOUTPUT=<file> -P source-release.cmake
find_program(GIT git)
if(NOT GIT OR NOT EXISTS "${SOURCE}/.git")
    message(FATAL_ERROR "a source release is made from a git checkout, and ${SOURCE} is none")
endif()
execute_process(COMMAND "${GIT}" -C "${SOURCE}" status --porcelain --untracked-files=no
                OUTPUT_VARIABLE changes COMMAND_ERROR_IS_FATAL ANY)
if(changes)
    message(WARNING "uncommitted changes are not in the release:\n${changes}")
endif()
execute_process(
    COMMAND "${GIT}" -C "${SOURCE}" -c tar.umask=0022 archive --format=tar
            "--prefix=${NAME}-${VERSION}/" HEAD
    COMMAND gzip -9n
    OUTPUT_FILE "${OUTPUT}" COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "source release: ${OUTPUT}")
