# SPDX-License-Identifier: MIT
# Linux on the CPU that ASCII_CHART_CPU names, a row of cmake/linux-cpus.cmake
# (the linux preset sets it from the environment's CPU): Debian's compiler for
# it, g++-<triple>, whose glibc and headers live under /usr/<triple> (for a
# cross build; CMake looks for the target's files there and nowhere else),
# and qemu-user to run what it builds, pointed at those libraries. On a
# machine of that CPU (dpkg's own architecture is the row's), the same
# compiler and no emulator.
include(${CMAKE_CURRENT_LIST_DIR}/../linux-cpus.cmake)
# The compiler checks read this file again, in projects of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ASCII_CHART_CPU)
linux_cpu("${ASCII_CHART_CPU}")
set(CMAKE_C_COMPILER ${cpu_triple}-gcc)
set(CMAKE_CXX_COMPILER ${cpu_triple}-g++)

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE machine_deb
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(machine_deb STREQUAL cpu_deb)
    return()
endif()
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${ASCII_CHART_CPU})
set(CMAKE_FIND_ROOT_PATH /usr/${cpu_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The unit tests are linked dynamically, as static programs that take in
# GoogleTest's networking draw the linker's warnings on getaddrinfo.
if(NOT cpu_qemu)
    file(GLOB loader /usr/${cpu_triple}/lib/ld-linux*.so.*)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${loader} --library-path /usr/${cpu_triple}/lib)
elseif(cpu_model)
    # The first model runs every check; the chart is checked on the others
    # too (tests/CMakeLists.txt), each under an emulator of its own.
    list(POP_FRONT cpu_model first_model)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${cpu_qemu} -cpu ${first_model} -L /usr/${cpu_triple})
    set(ASCII_CHART_OTHER_MODELS ${cpu_model})
    set(ASCII_CHART_MODEL_EMULATOR ${cpu_qemu} -L /usr/${cpu_triple} -cpu)
else()
    set(CMAKE_CROSSCOMPILING_EMULATOR ${cpu_qemu} -L /usr/${cpu_triple})
endif()
