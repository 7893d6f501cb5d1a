# SPDX-License-Identifier: MIT
# What the two Windows toolchains share: Debian's MinGW-w64 cross compiler for
# the target that mingw_triple names, whose libraries and headers live under
# /usr/<triple>. The program is linked statically (the default), so that
# ascii-chart.exe needs no DLL but those Windows itself ships.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The program's checks run it under Wine, in a prefix of the build's own,
# made by the Wine of the program's word size (wine_arch), and with Wine's
# debugging messages off, so that what is printed is the program's alone.
# The server's socket goes in a TMPDIR of the build's own too, as Wine leaves
# its directory behind.
set(ASCII_CHART_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
set(ASCII_CHART_WINE_TMP ${CMAKE_BINARY_DIR}/wine-tmp)
set(CMAKE_CROSSCOMPILING_EMULATOR
    env WINEDEBUG=-all WINEARCH=${wine_arch} WINEPREFIX=${ASCII_CHART_WINE_PREFIX}
        TMPDIR=${ASCII_CHART_WINE_TMP} wine)
# The linker would stamp the .exe with the time of the link; without it, two
# builds of one commit give the same .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT -Wl,--no-insert-timestamp)
