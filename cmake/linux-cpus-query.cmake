# SPDX-License-Identifier: MIT
# Prints what .ci/install needs of the CPU table (linux-cpus.cmake), one
# item a line:
#   cmake -DQUERY=<query> -P cmake/linux-cpus-query.cmake
# QUERY is one of
#   architectures  the dpkg architectures other than the machine's whose
#                  packages the builds need (dpkg --add-architecture)
#   packages       the Debian packages that the CPUs' builds need: each
#                  cross compiler, and the C library of each CPU's static
#                  program (musl-dev) and of its .deb (libc6)
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cpus.cmake)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE machine_deb
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(items "")
linux_cpu_names(names)
foreach(name IN LISTS names)
    linux_cpu(${name})
    set(foreign "")
    if(NOT cpu_deb STREQUAL machine_deb)
        set(foreign ":${cpu_deb}")
    endif()
    if(QUERY STREQUAL "architectures")
        if(foreign AND (NOT cpu_libc STREQUAL "glibc" OR "deb" IN_LIST cpu_packages))
            list(APPEND items ${cpu_deb})
        endif()
    elseif(QUERY STREQUAL "packages")
        if(foreign)
            list(APPEND items g++-${cpu_triple})
        endif()
        if(NOT cpu_libc STREQUAL "glibc")
            list(APPEND items musl-dev${foreign})
        endif()
        if("deb" IN_LIST cpu_packages)
            list(APPEND items libc6${foreign})
        endif()
    else()
        message(FATAL_ERROR "QUERY must be architectures or packages")
    endif()
endforeach()
# Standard output, in one write.
string(JOIN "\n" items ${items})
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${items}")
