# SPDX-License-Identifier: MIT
# Makes the release of the commit checked out in SOURCE, in RELEASE_DIR:
#   1. the source tarball, the commit's tracked files (source-release.cmake);
#   2. every other download, built from that tarball unpacked in WORK, each
#      by its preset's workflow in a build tree there (release-step.cmake),
#      which builds the program, runs its checks (under qemu, Wine or DOSBox
#      where it needs one), packs it and checks what was packed. A build
#      whose checks fail stops the release, and its log is shown;
#   3. SHA256SUMS, and with ASCII_CHART_GPG_KEY set, the signatures
#      (sign-release.cmake).
# Every binary is so built from exactly the sources that the tarball holds:
# an uncommitted change reaches no download, and nothing in the developer's
# own build trees is read or changed. Each build's log is kept in WORK/logs.
# The files it makes are those of its list, which README's table of
# downloads must name before anything is built, and RELEASE_DIR holds
# exactly them at the end.
#
#   cmake -DSOURCE=<checkout> -DVERSION=<version> -DRELEASE_DIR=<dir> -DWORK=<dir>
#         -P release.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cpus.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/sign-release.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/release-step.cmake)
set(v ${VERSION})

# preset | CPU, for the presets that take one | build tree | what it makes there
set(downloads
    "win64||win64|ascii-chart-${v}-win64.zip"
    "win32||win32|ascii-chart-${v}-win32.zip"
    "dos||dos|ascii-chart-${v}-dos.zip")
linux_cpu_names(cpus)
foreach(cpu IN LISTS cpus)
    linux_cpu(${cpu})
    set(made ascii-chart-${v}-${cpu}-linux.tar.gz)
    if("rpm" IN_LIST cpu_packages)
        string(APPEND made " ascii-chart-${v}-1.${cpu}.rpm")
    endif()
    list(APPEND downloads "linux|${cpu}|linux-${cpu}|${made}")
    if("deb" IN_LIST cpu_packages)
        list(APPEND downloads "package|${cpu}|package-${cpu}|ascii-chart_${v}_${cpu_deb}.deb")
    endif()
endforeach()
set(source_tarball ascii-chart-${v}.tar.gz)
# Every download's name, in name order.
set(names ${source_tarball})
foreach(download IN LISTS downloads)
    string(REGEX REPLACE ".*\\|" "" made "${download}")
    string(REPLACE " " ";" made "${made}")
    list(APPEND names ${made})
endforeach()
list(SORT names)

# Stops, naming what differs, unless the lists named by expected and found
# hold the same names; what says where the second list comes from.
function(release_expect_names expected found what)
    set(missing ${${expected}})
    set(extra ${${found}})
    list(REMOVE_ITEM missing ${${found}})
    list(REMOVE_ITEM extra ${${expected}})
    if(missing OR extra)
        string(JOIN " " missing ${missing})
        string(JOIN " " extra ${extra})
        message(FATAL_ERROR "${what} other files than the release makes: without ${missing}; "
                            "with ${extra}")
    endif()
endfunction()

# A version is one set of downloads: the release is CHANGELOG.md's newest,
# and nothing waits under Unreleased.
file(STRINGS "${SOURCE}/CHANGELOG.md" changelog)
set(section "")
set(newest "")
foreach(line IN LISTS changelog)
    if(line MATCHES "^## \\[([^]]*)\\]")
        set(section "${CMAKE_MATCH_1}")
        if(NOT section STREQUAL "Unreleased" AND NOT newest)
            set(newest "${section}")
        endif()
    elseif(section STREQUAL "Unreleased" AND line MATCHES "^[-*] ")
        message(FATAL_ERROR "CHANGELOG.md has entries under Unreleased: release them as a version "
                            "of their own (HACKING.md) before making downloads")
    endif()
endforeach()
if(NOT newest STREQUAL VERSION)
    message(FATAL_ERROR "CHANGELOG.md's newest release is ${newest}, not the project's version "
                        "${VERSION}: record the release there first")
endif()
# What the README offers users is what the release makes.
file(STRINGS "${SOURCE}/README.md" offered REGEX "^\\| `ascii-chart[^`]*` \\|")
list(TRANSFORM offered REPLACE "^\\| `([^`]*)`.*" "\\1")
release_expect_names(names offered "README.md's table of downloads names")

if(DEFINED ENV{ASCII_CHART_GPG_KEY})
    release_check_key("$ENV{ASCII_CHART_GPG_KEY}")
else()
    message(STATUS "release: unsigned, as ASCII_CHART_GPG_KEY is not set")
endif()

execute_process(COMMAND git -C "${SOURCE}" status --porcelain --untracked-files=no
                OUTPUT_VARIABLE changes COMMAND_ERROR_IS_FATAL ANY)
if(changes)
    message(STATUS "release: the tree holds uncommitted changes, which the release leaves out")
endif()
execute_process(COMMAND git -C "${SOURCE}" log -1 --format=%ct
                OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

file(REMOVE_RECURSE "${RELEASE_DIR}" "${WORK}")
file(MAKE_DIRECTORY "${RELEASE_DIR}" "${WORK}/logs")

release_step(source ${CMAKE_COMMAND} -DSOURCE=${SOURCE} -DNAME=ascii-chart -DVERSION=${v}
             -DOUTPUT=${RELEASE_DIR}/${source_tarball} -P ${CMAKE_CURRENT_LIST_DIR}/source-release.cmake)
file(ARCHIVE_EXTRACT INPUT "${RELEASE_DIR}/${source_tarball}" DESTINATION "${WORK}")
set(tree "${WORK}/ascii-chart-${v}")

# The workflows run as many at once as the machine has cores: each is a
# process of its own, and most of each run is one test after another.
set(steps "")
foreach(download IN LISTS downloads)
    string(REGEX REPLACE "\\|[^|]*$" "" step "${download}")
    string(APPEND steps "${step}\n")
endforeach()
file(WRITE "${WORK}/steps" "${steps}")
# nproc: the cores that this process may use, not those of the machine.
execute_process(COMMAND nproc OUTPUT_VARIABLE cores OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND xargs -d "\n" -P ${cores} -I {}
                        ${CMAKE_COMMAND} -DSTEP={} -DWORK=${WORK} -DTREE=${tree} -DEPOCH=${commit_time}
                        -P ${CMAKE_CURRENT_LIST_DIR}/release-step.cmake
                INPUT_FILE "${WORK}/steps" RESULT_VARIABLE built)
if(NOT built EQUAL 0)
    message(FATAL_ERROR "release: a build failed (above); the logs are in ${WORK}/logs")
endif()
foreach(download IN LISTS downloads)
    string(REPLACE "|" ";" download "${download}")
    list(GET download 2 build)
    list(GET download 3 made)
    string(REPLACE " " ";" made "${made}")
    foreach(file IN LISTS made)
        file(COPY_FILE "${tree}/build/${build}/${file}" "${RELEASE_DIR}/${file}")
    endforeach()
endforeach()

file(GLOB made RELATIVE "${RELEASE_DIR}" "${RELEASE_DIR}/*")
release_expect_names(names made "${RELEASE_DIR} holds")
release_write_sums("${RELEASE_DIR}")
if(DEFINED ENV{ASCII_CHART_GPG_KEY})
    release_sign("${RELEASE_DIR}" "$ENV{ASCII_CHART_GPG_KEY}")
endif()
message(STATUS "release: ${RELEASE_DIR}")
