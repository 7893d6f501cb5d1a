# SPDX-License-Identifier: MIT
# One step of the release (release.cmake): a command run with its output in
# WORK/logs/<name>.log, and one line printed, its name, its result and its
# time. A step that fails shows its log and stops, failing.
#
# release.cmake includes this file for release_step. Run as a script, it
# runs one download's workflow in the unpacked source tree, as the release
# runs several at once:
#   cmake -DSTEP=<preset>|<CPU>|<build tree> -DWORK=<dir> -DTREE=<source tree>
#         -DEPOCH=<SOURCE_DATE_EPOCH> -P release-step.cmake
cmake_minimum_required(VERSION 3.25)

function(release_step name)
    string(TIMESTAMP start "%s")
    set(log "${WORK}/logs/${name}.log")
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE result
                    OUTPUT_FILE "${log}" ERROR_FILE "${log}")
    string(TIMESTAMP end "%s")
    math(EXPR seconds "${end} - ${start}")
    if(NOT result EQUAL 0)
        file(READ "${log}" output)
        message("${output}")
        message(FATAL_ERROR "release: ${name} failed (${result}) after ${seconds} s; its log: ${log}")
    endif()
    message(STATUS "release: ${name} passed (${seconds} s)")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    string(REPLACE "|" ";" step "${STEP}")
    list(GET step 0 preset)
    list(GET step 1 cpu)
    list(GET step 2 build)
    # Every time stamp in a download is the commit's, as the unpacked tree
    # has no history to take it from (source-date.cmake).
    release_step(${build} ${CMAKE_COMMAND} -E chdir "${TREE}"
                 ${CMAKE_COMMAND} -E env CPU=${cpu} SOURCE_DATE_EPOCH=${EPOCH}
                 ${CMAKE_COMMAND} --workflow --preset ${preset})
endif()
