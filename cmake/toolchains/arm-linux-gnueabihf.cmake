# SPDX-License-Identifier: MIT
# Linux on 32-bit Arm with hardware floating point (ARMv7), with Debian's
# cross compiler (g++-arm-linux-gnueabihf).
# The program is linked statically (the default) and runs under qemu-arm
# (qemu-user), pointed at the target's libraries all the same.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(cross_triple arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /usr/arm-linux-gnueabihf)
# The release archive goes by Debian's name for the CPU.
set(ASCII_CHART_RELEASE_CPU armhf)
