# SPDX-License-Identifier: MIT
# Prints each test that the last test run skipped, with the reason that it
# gave, which CTest's console leaves out: a script's "SKIPPED: <reason>"
# line, or the line after GoogleTest's "<file>:<line>: Skipped". The test
# workflows run it after their tests (target skipped-tests).
#
#   cmake -DLOG=<build tree>/Testing/Temporary/LastTest.log -P skipped.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${LOG}")
    message(FATAL_ERROR "no test has run here: ${LOG} is missing")
endif()
file(STRINGS "${LOG}" lines)
set(test "")
set(tests 0)
set(skipped 0)
set(reason_follows FALSE)
set(report "")
foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9]+/[0-9]+ Test: (.*)$")
        set(test "${CMAKE_MATCH_1}")
        math(EXPR tests "${tests} + 1")
    elseif(reason_follows)
        string(APPEND report "Skipped: ${test}: ${line}\n")
        set(reason_follows FALSE)
    elseif(line MATCHES "^SKIPPED: (.*)$")
        string(APPEND report "Skipped: ${test}: ${CMAKE_MATCH_1}\n")
        math(EXPR skipped "${skipped} + 1")
    elseif(line MATCHES ": Skipped$")
        set(reason_follows TRUE)
        math(EXPR skipped "${skipped} + 1")
    endif()
endforeach()
# On standard output, with the build's own.
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${report}Skipped tests: ${skipped} of ${tests}")
