# SPDX-License-Identifier: MIT
# 32-bit Windows, with Debian's g++-mingw-w64-i686, checked under Debian's
# 32-bit Wine (wine32:i386, with the i386 architecture added to dpkg): a
# prefix that 64-bit-only Wine made would not run it.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(mingw_triple i686-w64-mingw32)
set(wine_arch win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
