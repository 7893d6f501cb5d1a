# SPDX-License-Identifier: MIT
# Prints each test that the last test run skipped, with the reason that it
# gave, which CTest's console leaves out, from the JUnit file that the test
# presets have CTest write (outputJUnitFile): each skipped test's case is
# marked <skipped>, and its output holds a script's "SKIPPED: <reason>" line,
# or GoogleTest's "<file>:<line>: Skipped" and the reason on the line after.
# Target skipped-tests runs it, after a test run: every workflow's last step.
#
#   cmake -DJUNIT=<build tree>/ctest-junit.xml -P skipped.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${JUNIT}")
    message(FATAL_ERROR "no test preset has run here: ${JUNIT} is missing")
endif()
file(STRINGS "${JUNIT}" lines)
set(test "")
set(tests 0)
set(skipped 0)
set(in_skipped FALSE)
set(reason_follows FALSE)
set(report "")
foreach(line IN LISTS lines)
    foreach(entity "&lt;;<" "&gt;;>" "&quot;;\"" "&apos;;'" "&amp;;&")
        list(GET entity 0 escaped)
        list(GET entity 1 character)
        string(REPLACE "${escaped}" "${character}" line "${line}")
    endforeach()
    if(line MATCHES "^[ \t]*<testcase name=\"([^\"]*)\"")
        set(test "${CMAKE_MATCH_1}")
        set(in_skipped FALSE)
        math(EXPR tests "${tests} + 1")
    elseif(line MATCHES "^[ \t]*<skipped ")
        set(in_skipped TRUE)
        math(EXPR skipped "${skipped} + 1")
    elseif(in_skipped AND reason_follows)
        string(APPEND report "Skipped: ${test}: ${line}\n")
        set(reason_follows FALSE)
    elseif(in_skipped AND line MATCHES "SKIPPED: (.*)$")
        string(APPEND report "Skipped: ${test}: ${CMAKE_MATCH_1}\n")
    elseif(in_skipped AND line MATCHES ": Skipped$")
        set(reason_follows TRUE)
    endif()
endforeach()
# On standard output, with the build's own.
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${report}Skipped tests: ${skipped} of ${tests}")
