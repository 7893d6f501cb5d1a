# SPDX-License-Identifier: MIT
# googletest_build(<source>): GoogleTest for the target of a cross build,
# which has none: built from the sources that Debian's libgtest-dev ships,
# with this build's toolchain, once, into a directory of the user's cache
# named by a key of all that made it (the sources' contents, the toolchain
# file and the CPU table, CMake's version and generator, the compiler and
# its version, the flags), then found there
# (GTest::gtest), as musl is (musl.cmake). It is not what the tests measure:
# unoptimised, with its warnings its own. It is built in <prefix>.<tag> and
# renamed into place when whole, so that a build stopped halfway leaves no
# half of one where a later build would take it for whole: only its
# <prefix>.<tag>, which no build reads.
include(${CMAKE_CURRENT_LIST_DIR}/user-cache.cmake)

function(googletest_build source)
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${source}" "${source}/*")
    list(SORT files)
    set(contents "")
    foreach(file IN LISTS files)
        file(SHA256 "${source}/${file}" sum)
        string(APPEND contents "${file} ${sum}\n")
    endforeach()
    # The toolchain file, and the CPU table that it reads.
    file(SHA256 "${CMAKE_TOOLCHAIN_FILE}" toolchain)
    file(SHA256 "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/linux-cpus.cmake" cpu_table)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} --version OUTPUT_VARIABLE cxx_version
                    COMMAND_ERROR_IS_FATAL ANY)
    set(flags -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS} -w -O0"
              -DCMAKE_CXX_STANDARD=${CMAKE_CXX_STANDARD} -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
              -DCMAKE_INSTALL_LIBDIR=lib)
    string(JOIN "\n" made_of "${contents}" ${toolchain} ${cpu_table} ${CMAKE_VERSION} "${CMAKE_GENERATOR}"
           ${CMAKE_CXX_COMPILER} "${cxx_version}" "${flags}")
    string(SHA256 key "${made_of}")
    string(SUBSTRING "${key}" 0 16 key)
    user_cache_dir(cache)
    set(prefix "${cache}/googletest/${ASCII_CHART_CPU}-${key}")
    if(NOT EXISTS "${prefix}/lib/libgtest.a")
        message(STATUS "Building GoogleTest for ${ASCII_CHART_CPU}, once, in ${prefix}")
        string(RANDOM LENGTH 8 tag)
        set(work "${prefix}.${tag}")
        file(MAKE_DIRECTORY "${work}")
        execute_process(
            COMMAND ${CMAKE_COMMAND} -S "${source}" -B "${work}/build" -G "${CMAKE_GENERATOR}"
                    "-DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}" "-DASCII_CHART_CPU=${ASCII_CHART_CPU}"
                    ${flags}
            COMMAND_ECHO NONE OUTPUT_FILE "${work}/build.log" ERROR_FILE "${work}/build.log"
            RESULT_VARIABLE configured)
        if(configured EQUAL 0)
            # cmake --build takes the caller's CMAKE_BUILD_PARALLEL_LEVEL.
            execute_process(COMMAND ${CMAKE_COMMAND} --build "${work}/build"
                            OUTPUT_FILE "${work}/make.log" ERROR_FILE "${work}/make.log"
                            RESULT_VARIABLE made)
        endif()
        if(made EQUAL 0)
            execute_process(COMMAND ${CMAKE_COMMAND} --install "${work}/build" --prefix "${work}/root"
                            OUTPUT_QUIET RESULT_VARIABLE installed)
        endif()
        user_cache_put("GoogleTest for ${ASCII_CHART_CPU}" "${work}" "${prefix}" lib/libgtest.a
                       "${configured}" "${made}" "${installed}")
    endif()
    find_package(GTest CONFIG REQUIRED PATHS "${prefix}" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
endfunction()
