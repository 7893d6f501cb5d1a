# SPDX-License-Identifier: MIT
# The static program on musl, whose headers and libraries Debian's musl-dev
# puts in /usr/include/<name> and /usr/lib/<name>, for the name that
# ASCII_CHART_MUSL holds (the CPU table's libc column). Included once the
# compiler is known (CMakeLists.txt), for the static program alone: the .debs
# and the unit tests link the target's glibc, as Debian's own programs do.
#
# musl is made for static programs: its start-up is a small part of static
# glibc's (which runs CPUID again and again, sets up TLS, tunables and
# IRELATIVE relocations), and its programs are a few KB, not hundreds.
# Debian's GCC and libstdc++ are built for glibc, so the program is compiled
# with musl's headers in place of glibc's, beside libstdc++'s own and GCC's
# own, and linked with musl's start files and libc.a and no C++ library, as
# it uses no code of one:
#   -nostdinc, then libstdc++'s header directories, in the compiler's own
#     order (CMake has asked the compiler for them), musl's and GCC's;
#   __GLIBC_PREREQ as 0: libstdc++'s bits/os_defines.h, configured for glibc,
#     tests it in #if, and musl is no glibc of any version;
#   -B and -L at musl's directory, where GCC then finds crt1.o, crti.o,
#     crtn.o and libc.a before glibc's; -nodefaultlibs, and libgcc and libc
#     named after the program's objects.
# Sets ASCII_CHART_STATIC_COMPILE_OPTIONS, ASCII_CHART_STATIC_LINK_OPTIONS
# and ASCII_CHART_STATIC_LINK_LIBRARIES.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=include
                OUTPUT_VARIABLE gcc_include OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set(ASCII_CHART_STATIC_COMPILE_OPTIONS -nostdinc)
foreach(directory IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    if(directory MATCHES "/c\\+\\+/")
        # SHELL: keeps each -isystem with its directory, which CMake would
        # otherwise take for a repeated option and drop.
        list(APPEND ASCII_CHART_STATIC_COMPILE_OPTIONS "SHELL:-isystem ${directory}")
    endif()
endforeach()
list(APPEND ASCII_CHART_STATIC_COMPILE_OPTIONS "SHELL:-isystem /usr/include/${ASCII_CHART_MUSL}"
     "SHELL:-isystem ${gcc_include}" "-D__GLIBC_PREREQ(major, minor)=0")
set(ASCII_CHART_STATIC_LINK_OPTIONS -nodefaultlibs -B/usr/lib/${ASCII_CHART_MUSL}/
    -L/usr/lib/${ASCII_CHART_MUSL})
set(ASCII_CHART_STATIC_LINK_LIBRARIES -Wl,--start-group -lgcc -lc -Wl,--end-group)
