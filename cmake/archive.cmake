# SPDX-License-Identifier: MIT
# Packs files into a zip or a gzipped tar that is the same byte for byte
# wherever and whenever it is made from one commit: entries in name order,
# modes 0644 (0755 for programs), owner root, every time stamp the source
# date (cmake/source-date.cmake), zip times in UTC, no gzip name or time.
#
#   cmake -DSOURCE=<source tree> -DWORK=<scratch dir> -DTOP=<top directory, or "">
#         "-DFILES=<file>;..." "-DNAMES=<name in the archive>;..." [-DPROGRAMS=<name>;...]
#         -DOUTPUT=<file.zip or file.tar.gz> -P archive.cmake
#
# The files named in PROGRAMS are made executable. They are packed as they
# are, as the checks ran them: the builds that are packed link them stripped.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/source-date.cmake)
file(REMOVE_RECURSE "${WORK}")
set(stage "${WORK}/${TOP}")
file(MAKE_DIRECTORY "${stage}")
set(entries "")
foreach(file name IN ZIP_LISTS FILES NAMES)
    file(COPY_FILE "${file}" "${stage}/${name}")
    if(name IN_LIST PROGRAMS)
        file(CHMOD "${stage}/${name}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
             GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    else()
        file(CHMOD "${stage}/${name}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
    if(TOP)
        list(APPEND entries "${TOP}/${name}")
    else()
        list(APPEND entries "${name}")
    endif()
endforeach()
file(CHMOD "${stage}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
     WORLD_READ WORLD_EXECUTE)
list(SORT entries)
execute_process(COMMAND touch -h -d @${source_date_epoch} ${entries} ${TOP}
                WORKING_DIRECTORY "${WORK}" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE "${OUTPUT}")
if(OUTPUT MATCHES "\\.zip$")
    # -X leaves out the owner and the extra time stamps; -D the directory
    # entries, which unzip makes as it needs them.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -X -D -9 -q "${OUTPUT}" ${entries}
                    WORKING_DIRECTORY "${WORK}" COMMAND_ERROR_IS_FATAL ANY)
elseif(OUTPUT MATCHES "\\.tar\\.gz$")
    execute_process(COMMAND tar --format=gnu --owner=0 --group=0 --numeric-owner
                            --no-recursion -cf - ${TOP} ${entries}
                    COMMAND gzip -9n
                    OUTPUT_FILE "${OUTPUT}" WORKING_DIRECTORY "${WORK}" COMMAND_ERROR_IS_FATAL ANY)
else()
    message(FATAL_ERROR "${OUTPUT}: neither a .zip nor a .tar.gz")
endif()
file(REMOVE_RECURSE "${WORK}")
