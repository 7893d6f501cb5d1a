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
if(cpu_unit)
    set(ASCII_CHART_CPU_UNIT_TESTS ON)
else()
    set(ASCII_CHART_CPU_UNIT_TESTS OFF)
endif()
set(ASCII_CHART_CPU_ELF "${cpu_elf}")
set(ASCII_CHART_DEB_ARCH ${cpu_deb})
set(ASCII_CHART_CPU_PACKAGES ${cpu_packages})
if(cpu_libc STREQUAL "glibc")
    set(ASCII_CHART_CPU_LIBC glibc)
else()
    set(ASCII_CHART_CPU_LIBC musl)
endif()
set(CMAKE_C_COMPILER ${cpu_triple}-gcc)
set(CMAKE_CXX_COMPILER ${cpu_triple}-g++)

# The static program's C library. Where Debian has musl for the CPU, musl:
# made for static programs, its start-up is a small part of static glibc's
# (which runs CPUID again and again, sets up TLS, tunables and IRELATIVE
# relocations), and its programs are a few KB, not hundreds. Debian's GCC
# and libstdc++ are built for glibc, so the program is compiled with musl's
# headers in place of glibc's, beside libstdc++'s own and GCC's own, and
# linked with musl's start files and libc.a and no C++ library, as it uses no
# code of one:
#   -nostdinc, then libstdc++'s header directories, musl's and GCC's, in the
#     compiler's own order;
#   __GLIBC_PREREQ as 0: libstdc++'s bits/os_defines.h, configured for glibc,
#     tests it in #if, and musl is no glibc of any version;
#   -B and -L at musl's directory, where GCC then finds crt1.o, crti.o,
#     crtn.o and libc.a before glibc's; -nodefaultlibs, and libgcc and libc
#     named after the program's objects.
# These are the static program's alone (CMakeLists.txt): the .debs and the
# unit tests link the target's glibc, as Debian's own programs do.
if(NOT cpu_libc STREQUAL "glibc")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -xc++ -E -v -
                    INPUT_FILE /dev/null OUTPUT_QUIET ERROR_VARIABLE search
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=include
                    OUTPUT_VARIABLE gcc_include OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE ".*search starts here:\n(.*)\nEnd of search list.*" "\\1" search "${search}")
    string(REPLACE "\n" ";" search "${search}")
    set(ASCII_CHART_STATIC_COMPILE_OPTIONS -nostdinc)
    foreach(directory IN LISTS search)
        string(STRIP "${directory}" directory)
        file(REAL_PATH "${directory}" directory)
        if(directory MATCHES "/c\\+\\+/")
            list(APPEND ASCII_CHART_STATIC_COMPILE_OPTIONS "SHELL:-isystem ${directory}")
        endif()
    endforeach()
    # SHELL: keeps each -isystem with its directory, which CMake would
    # otherwise take for a repeated option and drop.
    list(APPEND ASCII_CHART_STATIC_COMPILE_OPTIONS "SHELL:-isystem /usr/include/${cpu_libc}"
         "SHELL:-isystem ${gcc_include}" "-D__GLIBC_PREREQ(major, minor)=0")
    set(ASCII_CHART_STATIC_LINK_OPTIONS -nodefaultlibs -B/usr/lib/${cpu_libc}/
        -L/usr/lib/${cpu_libc})
    set(ASCII_CHART_STATIC_LINK_LIBRARIES -Wl,--start-group -lgcc -lc -Wl,--end-group)
endif()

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
    set(CMAKE_CROSSCOMPILING_EMULATOR ${cpu_qemu} -cpu ${cpu_model} -L /usr/${cpu_triple})
else()
    set(CMAKE_CROSSCOMPILING_EMULATOR ${cpu_qemu} -L /usr/${cpu_triple})
endif()
