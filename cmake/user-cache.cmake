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
