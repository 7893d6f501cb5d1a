# SPDX-License-Identifier: MIT
# Prints what .ci/install needs of the CPU table (linux-cpus.cmake), and of
# the downloads of each CPU (downloads.cmake), one item a line:
#   cmake -DQUERY=<query> -P cmake/linux-cpus-query.cmake
# QUERY is one of
#   architectures  the dpkg architectures other than the machine's whose
#                  packages the builds need (dpkg --add-architecture)
#   packages       the Debian packages that the CPUs' builds need: each
#                  cross compiler, and the C library of each CPU's static
#                  program (musl-dev) and of its .deb (libc6), which its
#                  checks run it with
#   build-packages the same but libc6: those that shape the bytes (the
#                  release's record)
#   libcs          each CPU and the C library of its static program,
#                  "<cpu> <glibc or musl>", in the table's order
#   kinds          each CPU and what sets it apart, "<cpu> <kind>...":
#                  glibc or musl, musl-dev or musl-source (where its musl
#                  comes from), unit (its build runs the unit tests), and
#                  the packages that are released for it (deb, rpm), in
#                  the table's order
#   models         each CPU whose programs qemu runs as named models, and
#                  those models, "<cpu> <model>...", in the table's order
#   musl-source    where the builds take musl's source from, and its
#                  Debian version, "<directory> <version>", when a CPU's
#                  build makes musl (musl.cmake); nothing when none does
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cpus.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/musl.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/downloads.cmake)
download_cpus(deb_cpus deb)
download_cpus(rpm_cpus rpm)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE machine_deb
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(items "")
linux_cpu_names(names)
foreach(name IN LISTS names)
    linux_cpu(${name})
    set(cpu_packages "")
    if(name IN_LIST deb_cpus)
        list(APPEND cpu_packages deb)
    endif()
    if(name IN_LIST rpm_cpus)
        list(APPEND cpu_packages rpm)
    endif()
    set(foreign "")
    if(NOT cpu_deb STREQUAL machine_deb)
        set(foreign ":${cpu_deb}")
    endif()
    set(musl_dev FALSE)
    if(cpu_libc STREQUAL "musl" AND NOT cpu_musl STREQUAL "source")
        set(musl_dev TRUE)
    endif()
    if(QUERY STREQUAL "architectures")
        if(foreign AND (musl_dev OR "deb" IN_LIST cpu_packages))
            list(APPEND items ${cpu_deb})
        endif()
    elseif(QUERY STREQUAL "packages" OR QUERY STREQUAL "build-packages")
        if(foreign)
            list(APPEND items g++-${cpu_triple})
        endif()
        if(musl_dev)
            list(APPEND items musl-dev${foreign})
        endif()
        # The C library that the .deb's program is run with in its checks.
        if("deb" IN_LIST cpu_packages AND QUERY STREQUAL "packages")
            list(APPEND items libc6${foreign})
        endif()
    elseif(QUERY STREQUAL "libcs")
        list(APPEND items "${name} ${cpu_libc}")
    elseif(QUERY STREQUAL "kinds")
        set(kinds ${cpu_libc})
        if(cpu_musl STREQUAL "source")
            list(APPEND kinds musl-source)
        elseif(cpu_libc STREQUAL "musl")
            list(APPEND kinds musl-dev)
        endif()
        if(cpu_unit STREQUAL "unit")
            list(APPEND kinds unit)
        endif()
        list(APPEND kinds ${cpu_packages})
        list(JOIN kinds " " kinds)
        list(APPEND items "${name} ${kinds}")
    elseif(QUERY STREQUAL "models")
        if(cpu_model)
            list(JOIN cpu_model " " models)
            list(APPEND items "${name} ${models}")
        endif()
    elseif(QUERY STREQUAL "musl-source")
        if(cpu_musl STREQUAL "source" AND NOT items)
            musl_source(dir version)
            set(items "${dir} ${version}")
        endif()
    else()
        message(FATAL_ERROR "QUERY must be architectures, packages, build-packages, libcs, kinds, models or musl-source")
    endif()
endforeach()
# Standard output, in one write; nothing for no item.
if(items)
    string(JOIN "\n" items ${items})
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${items}")
endif()
