# SPDX-License-Identifier: MIT
# Linux on 64-bit Arm, with Debian's cross compiler (g++-aarch64-linux-gnu).
# The program is linked statically (the default) and runs under qemu-aarch64
# (qemu-user), pointed at the target's libraries all the same.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(cross_triple aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
