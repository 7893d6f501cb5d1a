# SPDX-License-Identifier: MIT
# Linux on 64-bit RISC-V, with Debian's cross compiler (g++-riscv64-linux-gnu).
# The program is linked statically (the default) and runs under qemu-riscv64
# (qemu-user), pointed at the target's libraries all the same.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(cross_triple riscv64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-riscv64 -L /usr/riscv64-linux-gnu)
