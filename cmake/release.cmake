# SPDX-License-Identifier: MIT
# Makes the release in RELEASE_DIR: every download, each from its preset's
# workflow, which builds the program and runs its checks (under qemu, Wine or
# DOSBox where it needs one) before it is packed; a build whose checks fail
# stops the release. Then SHA256SUMS, one line for every other file.
#
#   cmake -DSOURCE=<source tree> -DVERSION=<version> -DRELEASE_DIR=<dir> -P release.cmake
cmake_minimum_required(VERSION 3.25)
set(v ${VERSION})
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE deb_architecture
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
# preset | target that packs its build, if its workflow does not | what it makes
set(downloads
    "source||build/ascii-chart-${v}.tar.gz"
    "package||build/ascii-chart_${v}_${deb_architecture}.deb"
    "windows||build/windows/ascii-chart-${v}-win64.zip"
    "dos||build/dos/ascii-chart-${v}-dos.zip")
foreach(cpu IN ITEMS x86_64 i686 aarch64 armhf ppc64le s390x riscv64)
    list(APPEND downloads
         "linux-${cpu}|tarball|build/linux-${cpu}/ascii-chart-${v}-${cpu}-linux.tar.gz")
endforeach()

file(REMOVE_RECURSE "${RELEASE_DIR}")
file(MAKE_DIRECTORY "${RELEASE_DIR}")
foreach(download IN LISTS downloads)
    string(REPLACE "|" ";" download "${download}")
    list(GET download 0 preset)
    list(GET download 1 pack)
    list(GET download 2 made)
    message(STATUS "release: ${preset}")
    # An archive left by an earlier build is never taken for this one's.
    file(REMOVE "${SOURCE}/${made}")
    execute_process(COMMAND ${CMAKE_COMMAND} --workflow --preset ${preset}
                    WORKING_DIRECTORY "${SOURCE}" COMMAND_ERROR_IS_FATAL ANY)
    if(pack)
        execute_process(COMMAND ${CMAKE_COMMAND} --build "${SOURCE}/build/${preset}" --target ${pack}
                        WORKING_DIRECTORY "${SOURCE}" COMMAND_ERROR_IS_FATAL ANY)
    endif()
    get_filename_component(name "${made}" NAME)
    file(COPY_FILE "${SOURCE}/${made}" "${RELEASE_DIR}/${name}")
endforeach()

file(GLOB files RELATIVE "${RELEASE_DIR}" "${RELEASE_DIR}/*")
list(SORT files)
set(sums "")
foreach(name IN LISTS files)
    file(SHA256 "${RELEASE_DIR}/${name}" sum)
    string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE "${RELEASE_DIR}/SHA256SUMS" "${sums}")
message(STATUS "release: ${RELEASE_DIR}")
