# SPDX-License-Identifier: MIT
# Whether a release is judged, said here alone: where it is (the release's
# workflows configure with ASCII_CHART_RELEASE_CHECK set), a test that
# cannot run fails, as a release must not pass having checked less;
# elsewhere CTest takes it as a skip. Such a test exits 77, saying why
# (tests/lib.sh's skip, the tests' main).
#
# skippable(<test>...): the tests' 77 is a skip, but where a release is
# judged.
# release_judged(<var>): <var> is TRUE where a release is judged.
# judged_tests_serial(): the tests of this directory run one at a time
# where a release is judged, whose graph gives each workflow one job
# (release.cmake), whatever the test preset's jobs; elsewhere side by side.
function(release_judged var)
    if("$ENV{ASCII_CHART_RELEASE_CHECK}" STREQUAL "")
        set(${var} FALSE PARENT_SCOPE)
    else()
        set(${var} TRUE PARENT_SCOPE)
    endif()
endfunction()

function(skippable)
    release_judged(judged)
    if(NOT judged)
        set_tests_properties(${ARGN} PROPERTIES SKIP_RETURN_CODE 77)
    endif()
endfunction()

function(judged_tests_serial)
    release_judged(judged)
    get_directory_property(tests TESTS)
    if(judged AND tests)
        set_tests_properties(${tests} PROPERTIES RUN_SERIAL TRUE)
    endif()
endfunction()
