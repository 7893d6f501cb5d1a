# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The Debian packages that the builds, their checks, bench/run and the CI
# steps use, beside those that the CPU table names (linux-cpus-query.cmake
# packages): what .ci/install installs where it is missing, and the roots of
# what the release's record names as the build's (cmake/buildinfo.py).
# Sourced by .ci/install and cmake/release.
#
# The compilers and tools; MinGW-w64 for both Windows builds; qemu-user;
# Wine with 32-bit Wine; DOSBox; rpm and dnf; debootstrap for the bare
# system that README's Quick start is tried on; clang's WebAssembly
# libraries (wasi-libc, libc++, compiler-rt) and binaryen for the WASI
# build; Node.js, whose WASI runs it in the checks; the browsers that its
# web page is checked in (Chromium, Firefox, WebKitGTK's MiniBrowser with
# its WebDriver and Xvfb, w3m) and poppler's tools, which read what they
# print; disorderfs, which the release's second build reads its source
# through; cpio, which unpacks an RPM in its checks; and the web page's font,
# DejaVu Sans Mono, and fontTools, with brotli, which subsets it to WOFF2.
build_packages=(cmake make gcc g++ clang libgtest-dev clang-format git groff-base gzip strace python3
                util-linux dpkg dpkg-dev binutils lintian devscripts zip unzip file shellcheck
                g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine wine64 wine32:i386 qemu-user
                dosbox dosfstools mtools rpm rpmlint dnf gnupg valgrind hyperfine time debootstrap
                wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32 lld-14
                binaryen nodejs chromium firefox-esr webkit2gtk-driver xvfb w3m poppler-utils disorderfs
                cpio fonts-dejavu-core python3-fonttools python3-brotli)
# wine32:i386's; the CPU table adds those of the cross-built programs.
build_architectures=(i386)
