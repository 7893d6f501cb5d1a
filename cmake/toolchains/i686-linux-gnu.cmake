# SPDX-License-Identifier: MIT
# Linux on 32-bit x86, with Debian's cross compiler (g++-i686-linux-gnu).
# Every program, the tests too, is linked statically, so that it runs on an
# x86-64 machine with no 32-bit C library installed.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(cross_triple i686-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
