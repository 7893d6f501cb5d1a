# SPDX-License-Identifier: MIT
# The static program on musl, for a CPU whose row in the CPU table
# (linux-cpus.cmake) names it, in one of two ways, as its musl column says
# (cpu_musl, with its flags, cpu_flags, and its start files, cpu_start):
#   <name>            Debian's musl-dev for the CPU, whose headers and
#                     libraries are in /usr/include/<name> and /usr/lib/<name>;
#   source            where Debian has no musl-dev for the CPU: musl built
#                     from Debian's own source package of it, of the version
#                     of musl-dev, with the CPU's Debian cross gcc, once, into
#                     a directory of the user's cache (musl_source) that every
#                     later build and release of the CPU takes it from.
#                     .ci/install fetches the source there (apt-get source).
# CMakeLists.txt calls musl_static_program() once the compiler is known, for
# the static program alone: the .debs and the unit tests link the target's
# glibc, as Debian's own programs do.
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
#
# What musl needs of the compiler on the CPU, and which start files frame
# the program, are the CPU table's (its flags and start columns).

include(${CMAKE_CURRENT_LIST_DIR}/user-cache.cmake)

# musl_source(<dir> <version>): the directory of the musl that the build
# makes (its source in <dir>/source, each CPU's build in <dir>/<cpu>-<key>,
# musl_build), and its Debian version, musl-dev's.
function(musl_source dir version)
    execute_process(COMMAND dpkg-query -W -f=\${Version}\\n musl-dev OUTPUT_VARIABLE versions
                    RESULT_VARIABLE queried ERROR_QUIET)
    string(REGEX MATCH "^[^\n]+" musl_version "${versions}")
    if(NOT queried EQUAL 0 OR NOT musl_version)
        message(FATAL_ERROR "musl-dev is not installed: the musl that the build makes is of its "
                            "version (.ci/install installs it)")
    endif()
    user_cache_dir(cache)
    set(${dir} "${cache}/musl-${musl_version}" PARENT_SCOPE)
    set(${version} "${musl_version}" PARENT_SCOPE)
endfunction()

# musl_build(<prefix>): musl for ASCII_CHART_CPU, built from its source, once;
# its headers and libraries are in <prefix>/include and <prefix>/lib. It is
# built beside where it goes, in <prefix>.<tag>, and moved there when it is
# whole, so that a build that stops halfway, or two at once, never leave a
# half of one where a later build would take it for whole: one stopped
# halfway leaves its <prefix>.<tag>, which no build reads. Its
# directory is named by the CPU and a hash of all that shapes it: musl's
# version, the compiler (its path and what it says of its version), the
# binutils' versions, the flags and configure's arguments; another of any
# is another build.
function(musl_build prefix_variable)
    musl_source(dir version)
    find_program(musl_cc ${CMAKE_C_COMPILER} NO_CACHE REQUIRED)
    file(REAL_PATH "${musl_cc}" musl_cc)
    execute_process(COMMAND ${musl_cc} --version OUTPUT_VARIABLE cc_version COMMAND_ERROR_IS_FATAL ANY)
    # The binutils that musl's build takes by the prefix CROSS_COMPILE.
    foreach(tool as ar ranlib)
        execute_process(COMMAND ${cpu_triple}-${tool} --version OUTPUT_VARIABLE tool_version
                        COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX MATCH "^[^\n]*" tool_version "${tool_version}")
        string(APPEND cc_version "${tool_version}\n")
    endforeach()
    string(JOIN " " cflags ${cpu_flags})
    set(configure_arguments --prefix=/ --disable-shared)
    string(SHA256 key "${version}\n${musl_cc}\n${cc_version}\n${cflags}\n${configure_arguments}")
    string(SUBSTRING "${key}" 0 16 key)
    set(prefix "${dir}/${ASCII_CHART_CPU}-${key}")
    set(${prefix_variable} "${prefix}" PARENT_SCOPE)
    if(EXISTS "${prefix}/lib/libc.a")
        return()
    endif()
    if(NOT EXISTS "${dir}/source/configure")
        message(FATAL_ERROR "musl for ${ASCII_CHART_CPU} is built from Debian's source package "
                            "musl ${version}, which is not in ${dir}/source: .ci/install fetches "
                            "it there")
    endif()
    message(STATUS "Building musl ${version} for ${ASCII_CHART_CPU}, once, in ${prefix}")
    string(RANDOM LENGTH 8 tag)
    set(work "${prefix}.${tag}")
    file(MAKE_DIRECTORY "${work}/build")
    # As many jobs as the caller's builds run (the release gives its
    # workflows one), else make's own one.
    set(jobs "")
    if(DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL})
        set(jobs -j$ENV{CMAKE_BUILD_PARALLEL_LEVEL})
    endif()
    # musl's configure and Makefile take no path with a blank in it, which a
    # HOME may hold (the release's varied world's does): the source and the
    # root are named from the build directory, by paths that hold none.
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env CC=${musl_cc} CROSS_COMPILE=${cpu_triple}-
                "CFLAGS=${cflags}" ../../source/configure ${configure_arguments}
        COMMAND_ECHO NONE WORKING_DIRECTORY "${work}/build" OUTPUT_FILE "${work}/build.log"
        ERROR_FILE "${work}/build.log" RESULT_VARIABLE configured)
    if(configured EQUAL 0)
        execute_process(COMMAND make ${jobs} install DESTDIR=../root
                        WORKING_DIRECTORY "${work}/build" OUTPUT_FILE "${work}/make.log"
                        ERROR_FILE "${work}/make.log" RESULT_VARIABLE made)
    endif()
    user_cache_put("musl for ${ASCII_CHART_CPU}" "${work}" "${prefix}" lib/libc.a "${configured}" "${made}")
endfunction()

# musl_static_program(): sets ASCII_CHART_STATIC_COMPILE_OPTIONS,
# ASCII_CHART_STATIC_LINK_OPTIONS and ASCII_CHART_STATIC_LINK_LIBRARIES for
# the program on the musl that the CPU's row names.
function(musl_static_program)
    if(cpu_musl STREQUAL "source")
        musl_build(musl_prefix)
        set(musl_include "${musl_prefix}/include")
        set(musl_lib "${musl_prefix}/lib")
    else()
        set(musl_include "/usr/include/${cpu_musl}")
        set(musl_lib "/usr/lib/${cpu_musl}")
    endif()
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=include
                    OUTPUT_VARIABLE gcc_include OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    set(ASCII_CHART_STATIC_COMPILE_OPTIONS -nostdinc ${cpu_flags})
    foreach(directory IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
        if(directory MATCHES "/c\\+\\+/")
            # SHELL: keeps each -isystem with its directory, which CMake would
            # otherwise take for a repeated option and drop; quoted, as a
            # directory (of a HOME, say) may hold a blank.
            list(APPEND ASCII_CHART_STATIC_COMPILE_OPTIONS "SHELL:-isystem \"${directory}\"")
        endif()
    endforeach()
    list(APPEND ASCII_CHART_STATIC_COMPILE_OPTIONS "SHELL:-isystem \"${musl_include}\""
         "SHELL:-isystem \"${gcc_include}\"" "-D__GLIBC_PREREQ(major, minor)=0")
    set(ASCII_CHART_STATIC_LINK_OPTIONS ${cpu_flags} -nodefaultlibs -B${musl_lib}/ -L${musl_lib})
    if(cpu_start STREQUAL "musl")
        # musl's start files by name, in the order that crti.o and crtn.o
        # frame the program's .init and .fini in.
        list(APPEND ASCII_CHART_STATIC_LINK_OPTIONS -nostartfiles ${musl_lib}/crt1.o ${musl_lib}/crti.o)
        set(ASCII_CHART_STATIC_LINK_LIBRARIES -lc ${musl_lib}/crtn.o)
    else()
        set(ASCII_CHART_STATIC_LINK_LIBRARIES -Wl,--start-group -lgcc -lc -Wl,--end-group)
    endif()
    foreach(variable COMPILE_OPTIONS LINK_OPTIONS LINK_LIBRARIES)
        set(ASCII_CHART_STATIC_${variable} ${ASCII_CHART_STATIC_${variable}} PARENT_SCOPE)
    endforeach()
endfunction()
