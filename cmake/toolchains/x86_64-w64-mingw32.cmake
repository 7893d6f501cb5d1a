# SPDX-License-Identifier: MIT
# 64-bit Windows, with Debian's MinGW-w64 cross compiler (g++-mingw-w64-x86-64).
# The program is linked statically (the default), so ascii-chart.exe needs
# no DLL but those Windows itself ships.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(cross_triple x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_RC_COMPILER ${cross_triple}-windres)
# The program's checks run it under Wine (Debian's wine and wine64), in a
# prefix of the build's own and with Wine's debugging messages off, so that
# what is printed is the program's alone. The server's socket goes in a
# TMPDIR of the build's own too, as Wine leaves its directory behind.
set(ASCII_CHART_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
set(ASCII_CHART_WINE_TMP ${CMAKE_BINARY_DIR}/wine-tmp)
set(CMAKE_CROSSCOMPILING_EMULATOR
    env WINEDEBUG=-all WINEPREFIX=${ASCII_CHART_WINE_PREFIX} TMPDIR=${ASCII_CHART_WINE_TMP} wine)
# The linker would stamp the .exe with the time of the link; without it, two
# builds of one commit give the same .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT -Wl,--no-insert-timestamp)
