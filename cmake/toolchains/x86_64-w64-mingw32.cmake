# SPDX-License-Identifier: MIT
# 64-bit Windows, with Debian's MinGW-w64 cross compiler (g++-mingw-w64-x86-64).
# The program is linked statically (the default), so ascii-chart.exe needs
# no DLL but those Windows itself ships.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(cross_triple x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
