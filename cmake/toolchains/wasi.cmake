# SPDX-License-Identifier: MIT
# WebAssembly, for WASI runtimes and the web page: ascii-chart.wasm, with
# Debian's clang for wasm32-wasi, against Debian's wasi-libc (wasi-libc),
# libc++ (libc++-14-dev-wasm32, libc++abi-14-dev-wasm32) and compiler-rt
# (libclang-rt-14-dev-wasm32), which clang finds in their multiarch
# directories. The program's checks run it under Node's WASI (wasi-run.js,
# beside this file).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(ASCII_CHART_WASI ON)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# Optimised for size, at -Oz alone: CMake's defaults for the build types,
# which it would put after these, are set here first, so that they are
# these. clang, linking with -Oz, runs binaryen's wasm-opt -Oz on the module
# (CMakeLists.txt requires it).
foreach(config IN ITEMS RELEASE MINSIZEREL)
    set(CMAKE_CXX_FLAGS_${config} "-Oz -DNDEBUG" CACHE STRING "The WASI build's flags for ${config}")
endforeach()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# node by name, not by its path: the checks copy every file that the command
# names into a place that the test user can reach, which the runner needs
# and node does not.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-warnings ${CMAKE_CURRENT_LIST_DIR}/wasi-run.js)
