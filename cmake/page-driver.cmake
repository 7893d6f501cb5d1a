# SPDX-License-Identifier: MIT
# page_driver_dir(<dir>): where the npm packages that drive the browsers in
# the web page's checks (tests/package-lock.json: puppeteer-core) are, in
# <dir>/node_modules: a directory of the user's cache named by the lock
# file's hash, so that another lock file is another install. .ci/install
# installs them there (npm ci), as any user can.
include(${CMAKE_CURRENT_LIST_DIR}/user-cache.cmake)
function(page_driver_dir dir)
    user_cache_dir(cache)
    file(SHA256 ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tests/package-lock.json lock)
    string(SUBSTRING "${lock}" 0 16 lock)
    set(${dir} "${cache}/npm-${lock}" PARENT_SCOPE)
endfunction()
