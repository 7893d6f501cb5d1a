# SPDX-License-Identifier: MIT
# DOS, as a .COM program for any 386 or later, with no DOS compiler: Debian's
# i686 cross compiler (g++-i686-linux-gnu) in its 16-bit mode (-m16), which
# emits 386 code that runs in real mode, freestanding, with no C library.
# chart/start_dos.cpp is the program's start-up, cmake/dos/com.ld lays out
# the image, and DOSBox runs it for the tests (dosbox-run, beside this file).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(ASCII_CHART_DOS ON)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
# Debian's compiler makes position-independent code unless told not to;
# --param=min-pagesize=0 as low addresses, the PSP's, are memory like any
# other here.
set(CMAKE_CXX_FLAGS_INIT
    "-Os -m16 -march=i386 -ffreestanding -fno-rtti -fno-asynchronous-unwind-tables -fno-pic -fno-stack-protector --param=min-pagesize=0")
# Optimised for size, by the -Os above alone, whatever the build type, or
# none: the .COM must stay within 4 KiB (cmake/dos/com.ld), which -O0 and
# -O2's inlining pass. The build types' own flags, which the compiler's
# defaults would put after these, are set here first, empty.
foreach(config IN ITEMS DEBUG RELEASE RELWITHDEBINFO MINSIZEREL)
    set(CMAKE_CXX_FLAGS_${config} "" CACHE STRING "The DOS build's flags for ${config}: none")
endforeach()
# The linker script is given with the program's target (CMakeLists.txt).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m16 -nostdlib -no-pie -static -Wl,--build-id=none")
# The compiler checks build libraries only: a program needs the start-up.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(dosbox_run ${CMAKE_CURRENT_LIST_DIR}/dosbox-run)
set(CMAKE_CROSSCOMPILING_EMULATOR bash ${dosbox_run})
