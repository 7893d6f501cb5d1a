# SPDX-License-Identifier: MIT
# Linux on 64-bit IBM Z, big-endian, with Debian's cross compiler
# (g++-s390x-linux-gnu). Programs run under qemu-s390x (qemu-user); they are
# linked statically, the tests too, and qemu is pointed at the target's
# libraries all the same.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(cross_triple s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x -L /usr/s390x-linux-gnu)
