# SPDX-License-Identifier: MIT
# user_cache_dir(<dir>): the project's directory in the user's cache, where
# what the builds and the checks take from outside the tree is kept, each
# thing under a name that holds all that made it.
function(user_cache_dir dir)
    if(DEFINED ENV{XDG_CACHE_HOME})
        set(${dir} "$ENV{XDG_CACHE_HOME}/ascii-chart" PARENT_SCOPE)
    else()
        set(${dir} "$ENV{HOME}/.cache/ascii-chart" PARENT_SCOPE)
    endif()
endfunction()

# user_cache_put(<what> <work> <prefix> <file> <status>...): puts the build
# of <what>, made in <work>/root, in <prefix> once each status of its steps
# is 0: as a rename, so that <prefix> is whole or absent (another build may
# have put one there meanwhile: either is whole). Stops, naming <what>, when
# a step failed or did not run (an empty status), or <prefix>/<file> is not
# there then; removes <work>.
function(user_cache_put what work prefix file)
    list(LENGTH ARGN steps)
    list(FILTER ARGN INCLUDE REGEX "^0$")
    list(LENGTH ARGN passed)
    if(NOT steps EQUAL passed)
        message(FATAL_ERROR "the build of ${what} failed: see ${work}")
    endif()
    file(RENAME "${work}/root" "${prefix}" RESULT renamed)
    if(NOT EXISTS "${prefix}/${file}")
        message(FATAL_ERROR "${what} could not be put in ${prefix}: ${renamed}")
    endif()
    file(REMOVE_RECURSE "${work}")
endfunction()

# Run as a script, it prints the directory, for the scripts that need it:
#   cmake -P cmake/user-cache.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    user_cache_dir(dir)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${dir}")
endif()
