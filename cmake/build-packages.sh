# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# shellcheck disable=SC2034 # its lists are for the scripts that source it
# The Debian packages that the builds, their checks, bench/run and the CI
# steps use, beside those that the CPU table names (linux-cpus-query.cmake
# packages): what .ci/install installs where it is missing. Sourced by
# .ci/install and cmake/release-record.
#
# build_packages shape the downloads' bytes, and are the roots of what the
# release's record names as the build's (cmake/buildinfo.py): CMake with
# make and ninja; the compilers, linkers and binutils, MinGW-w64 for both
# Windows builds, and clang's WebAssembly libraries (wasi-libc, libc++,
# compiler-rt) with lld and binaryen for WASI; git and gzip, which make the
# source tarball; libc-bin's iconv, whose code page 437 sets the chart in
# the manual page; dpkg's tools, rpm and zip, which pack; GnuPG, which
# signs; Node.js and python3, which make the web page and the record, with
# the page's font, DejaVu Sans Mono, and fontTools, with brotli, which
# subsets it to WOFF2.
build_packages=(cmake make ninja-build gcc g++ clang git gzip libc-bin python3 dpkg dpkg-dev binutils zip
                g++-mingw-w64-x86-64 g++-mingw-w64-i686 rpm gnupg
                wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32 lld-14
                binaryen nodejs fonts-dejavu-core python3-fonttools python3-brotli)
# check_packages only check, vary or measure what was built: GoogleTest;
# strace, groff, lintian, rpmlint, dnf, file, unzip and cpio, which look at
# the program and the downloads; util-linux's setpriv, taskset and unshare,
# and disorderfs, which the second build is varied with; the emulators
# (qemu-user, Wine with 32-bit Wine, DOSBox with the tools of its floppy);
# the browsers that the web page is checked in (Chromium, Firefox,
# WebKitGTK's MiniBrowser with its WebDriver and Xvfb, w3m and lynx), each
# in a session bus of its own (dbus-daemon's dbus-run-session), with
# at-spi2-core's accessibility bus and python3-pyatspi, which read the
# page as a screen reader does, and poppler's tools, which read what they
# print; shellcheck and devscripts; the
# benchmark's valgrind, hyperfine and time; and debootstrap, for the bare
# system that README's Quick start is tried on.
check_packages=(libgtest-dev strace groff-base lintian rpmlint dnf file unzip cpio util-linux disorderfs
                qemu-user wine wine64 wine32:i386 dosbox dosfstools mtools
                chromium firefox-esr webkit2gtk-driver xvfb w3m lynx dbus-daemon at-spi2-core python3-pyatspi
                poppler-utils
                shellcheck devscripts valgrind hyperfine time debootstrap)
# wine32:i386's; the CPU table adds those of the cross-built programs.
build_architectures=(i386)
