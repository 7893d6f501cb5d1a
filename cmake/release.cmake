# SPDX-License-Identifier: MIT
# Makes the release in RELEASE_DIR: every download, each from its preset's
# workflow in a build tree made afresh, which builds the program, runs its
# checks (under qemu, Wine or DOSBox where it needs one), packs it and checks
# what was packed; a build whose checks fail stops the release. The release
# is then a function of the commit and the installed packages alone: nothing
# left in a build tree, or changed there, reaches it. Then SHA256SUMS, one
# line for every other file.
#
#   cmake -DSOURCE=<source tree> -DVERSION=<version> -DRELEASE_DIR=<dir> -P release.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cpus.cmake)
set(v ${VERSION})
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE deb_architecture
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
# preset | CPU, for the linux preset | the build tree | what it makes there
set(downloads
    "source||source|ascii-chart-${v}.tar.gz"
    "package||package|ascii-chart_${v}_${deb_architecture}.deb"
    "package-i386||package-i386|ascii-chart_${v}_i386.deb"
    "package-arm64||package-arm64|ascii-chart_${v}_arm64.deb"
    "package-armhf||package-armhf|ascii-chart_${v}_armhf.deb"
    "win64||win64|ascii-chart-${v}-win64.zip"
    "win32||win32|ascii-chart-${v}-win32.zip"
    "dos||dos|ascii-chart-${v}-dos.zip")
linux_cpu_names(cpus)
foreach(cpu IN LISTS cpus)
    set(made ascii-chart-${v}-${cpu}-linux.tar.gz)
    if(cpu IN_LIST linux_rpm_cpus)
        string(APPEND made " ascii-chart-${v}-1.${cpu}.rpm")
    endif()
    list(APPEND downloads "linux|${cpu}|linux-${cpu}|${made}")
endforeach()

file(REMOVE_RECURSE "${RELEASE_DIR}")
file(MAKE_DIRECTORY "${RELEASE_DIR}")
foreach(download IN LISTS downloads)
    string(REPLACE "|" ";" download "${download}")
    list(GET download 0 preset)
    list(GET download 1 cpu)
    list(GET download 2 tree)
    list(GET download 3 made)
    message(STATUS "release: ${tree}")
    file(REMOVE_RECURSE "${SOURCE}/build/${tree}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env CPU=${cpu}
                            ${CMAKE_COMMAND} --workflow --preset ${preset} --fresh
                    WORKING_DIRECTORY "${SOURCE}" COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE " " ";" made "${made}")
    foreach(file IN LISTS made)
        file(COPY_FILE "${SOURCE}/build/${tree}/${file}" "${RELEASE_DIR}/${file}")
    endforeach()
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
