# SPDX-License-Identifier: MIT
# Prints where .ci/install installs the page checks' npm packages
# (page-driver.cmake):
#   cmake -P cmake/page-driver-query.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/page-driver.cmake)
page_driver_dir(dir)
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${dir}")
