# SPDX-License-Identifier: MIT
# Refuses the release of VERSION unless CHANGELOG.md allows it: its newest
# release is VERSION (changelog_read says why not, as every configure does)
# and nothing waits under Unreleased, as a version is one set of downloads.
#
#   cmake -DCHANGELOG=<CHANGELOG.md> -DVERSION=<version> -P release-changelog.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/changelog.cmake)
changelog_read("${CHANGELOG}" "${VERSION}")
if(changelog_unreleased)
    message(FATAL_ERROR "CHANGELOG.md has entries under Unreleased: release them as a version "
                        "of their own (HACKING.md) before making downloads")
endif()
