# SPDX-License-Identifier: MIT
# 64-bit Windows, with Debian's g++-mingw-w64-x86-64, checked under Debian's
# wine64.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw_triple x86_64-w64-mingw32)
set(wine_arch win64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
