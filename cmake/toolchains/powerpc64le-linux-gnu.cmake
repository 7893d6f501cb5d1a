# SPDX-License-Identifier: MIT
# Linux on little-endian 64-bit POWER, with Debian's cross compiler
# (g++-powerpc64le-linux-gnu).
# The program is linked statically (the default) and runs under qemu-ppc64le
# (qemu-user), pointed at the target's libraries all the same.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(cross_triple powerpc64le-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-ppc64le -L /usr/powerpc64le-linux-gnu)
