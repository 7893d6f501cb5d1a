# SPDX-License-Identifier: MIT
# The Linux CPUs that ascii-chart is built and released for, one row each:
#   cpu        the CPU's name in the release's file names (the kernel's,
#              or Debian's where it tells ARM's float ABIs apart)
#   deb        Debian's name for the architecture, in a package's name
#   triple     Debian's GNU triple for it: the compiler is g++-<triple>, the
#              target's glibc and headers are under /usr/<triple>
#   libc       the C library that the static program links: musl, where
#              musl has a port for the CPU, else glibc, the target's own
#   musl       where musl's files come from: the name of the directories of
#              Debian's musl-dev for the CPU (/usr/lib/<name>,
#              /usr/include/<name>), where Debian has one; else "source",
#              musl that the build makes from Debian's source package of it
#              (musl.cmake); "-" for glibc
#   flags      what musl needs of the compiler on the CPU, in musl's build and
#              the program's alike, "-" for nothing: powerpc's and ppc64's
#              -mlong-double-64, as Debian's gcc uses IBM's 128-bit long
#              double, which musl does not support (the program uses none);
#              ppc64's -mabi=elfv2, as musl's ppc64 port is for the ELFv2
#              ABI alone, which Linux runs on big-endian too; m68k's
#              -m68020-60, the models that Debian's port runs on, as gcc's
#              default 68020 code holds instructions that the 68060 lacks
#              (a 64-bit mulu.l)
#   start      what starts the static program on musl and frames it: "gcc",
#              GCC's crtbegin.o, crtend.o and libgcc beside musl's start
#              files; "musl", musl's alone, where Debian's GCC builds its
#              own for another ABI than musl's (ppc64: ELFv1), as the
#              program needs none of them; "-" for glibc
#   qemu       the qemu-user program that runs its programs here; "-" where
#              this machine's kernel runs them itself (i686 on x86-64),
#              through the target's own loader and libraries
#   model      the CPU models qemu is told to be, the program's checks run
#              on the first and the chart's on each other, "-" for qemu's
#              own default
#   elf        what `file` says of a program built for it (a regular
#              expression)
#   unit       "unit" where its build also runs the unit tests, else "-"
# Adding a CPU is adding a row; CPU=<cpu> cmake --workflow --preset linux
# builds and checks it, and a row of downloads.cmake releases its tarball
# (or its .deb, its RPM). The build on a machine of that CPU uses no qemu.
# Everything that needs the table reads it through the functions below:
# the toolchain (toolchains/linux.cmake), and what .ci/install asks of it
# (linux-cpus-query.cmake).
#
# The unit tests run for the 32-bit word (i686, powerpc), both byte orders
# (s390x and powerpc are big-endian) and both word sizes; the other CPUs add
# nothing to them, and their program checks are enough. ARMv6 boards (the
# Raspberry Pi 1 and Zero) take armel: Debian's armhf is ARMv7, so its
# programs are checked on an ARMv7 model, and armel's on the ARMv6 core of
# those boards.
set(linux_cpus
    # cpu      | deb      | triple                  | libc  | musl                   | flags                        | start | qemu          | model     | elf                         | unit
    "x86_64   | amd64    | x86_64-linux-gnu        | musl  | x86_64-linux-musl      | -                            | gcc   | qemu-x86_64   | -         | 64-bit LSB .*x86-64         | -"
    "i686     | i386     | i686-linux-gnu          | musl  | i386-linux-musl        | -                            | gcc   | -             | -         | 32-bit LSB .*Intel 80386    | unit"
    "aarch64  | arm64    | aarch64-linux-gnu       | musl  | aarch64-linux-musl     | -                            | gcc   | qemu-aarch64  | -         | 64-bit LSB .*ARM aarch64    | -"
    "armhf    | armhf    | arm-linux-gnueabihf     | musl  | arm-linux-musleabihf   | -                            | gcc   | qemu-arm      | cortex-a7 | 32-bit LSB .*ARM, EABI5     | -"
    "armel    | armel    | arm-linux-gnueabi       | musl  | arm-linux-musleabi     | -                            | gcc   | qemu-arm      | arm1176   | 32-bit LSB .*ARM, EABI5     | -"
    "ppc64le  | ppc64el  | powerpc64le-linux-gnu   | musl  | powerpc64le-linux-musl | -                            | gcc   | qemu-ppc64le  | -         | 64-bit LSB .*64-bit PowerPC | -"
    "ppc64    | ppc64    | powerpc64-linux-gnu     | musl  | source                 | -mabi=elfv2 -mlong-double-64 | musl  | qemu-ppc64    | -         | 64-bit MSB .*64-bit PowerPC | -"
    "powerpc  | powerpc  | powerpc-linux-gnu       | musl  | source                 | -mlong-double-64             | gcc   | qemu-ppc      | -         | 32-bit MSB .*PowerPC        | unit"
    "s390x    | s390x    | s390x-linux-gnu         | musl  | s390x-linux-musl       | -                            | gcc   | qemu-s390x    | -         | 64-bit MSB .*IBM S/390      | unit"
    "riscv64  | riscv64  | riscv64-linux-gnu       | musl  | source                 | -                            | gcc   | qemu-riscv64  | -         | 64-bit LSB .*RISC-V         | -"
    "mips64el | mips64el | mips64el-linux-gnuabi64 | musl  | mips64el-linux-musl    | -                            | gcc   | qemu-mips64el | -         | 64-bit LSB .*MIPS           | -"
    "mipsel   | mipsel   | mipsel-linux-gnu        | musl  | mipsel-linux-musl      | -                            | gcc   | qemu-mipsel   | -         | 32-bit LSB .*MIPS           | -"
    "mips     | mips     | mips-linux-gnu          | musl  | source                 | -                            | gcc   | qemu-mips     | -         | 32-bit MSB .*MIPS           | -"
    "sparc64  | sparc64  | sparc64-linux-gnu       | glibc | -                      | -                            | -     | qemu-sparc64  | -         | 64-bit MSB .*SPARC V9       | -"
    "m68k     | m68k     | m68k-linux-gnu          | musl  | source                 | -m68020-60                   | gcc   | qemu-m68k     | m68020 m68040 m68060 | 32-bit MSB .*Motorola m68k  | -"
    "hppa     | hppa     | hppa-linux-gnu          | glibc | -                      | -                            | -     | qemu-hppa     | -         | 32-bit MSB .*PA-RISC        | -")
set(linux_cpu_columns cpu deb triple libc musl flags start qemu model elf unit)

# The names of the CPUs, in the table's order.
function(linux_cpu_names result)
    set(names "")
    foreach(row IN LISTS linux_cpus)
        string(REGEX REPLACE " *\\|.*" "" name "${row}")
        list(APPEND names ${name})
    endforeach()
    set(${result} ${names} PARENT_SCOPE)
endfunction()

# Sets cpu_<column> for each column of the row of the CPU named: "" for a
# field of "-", a list for flags and model; stops, naming every CPU,
# when there is none.
macro(linux_cpu cpu)
    linux_cpu_names(cpu_names)
    if(NOT "${cpu}" IN_LIST cpu_names)
        string(JOIN ", " cpu_names ${cpu_names})
        message(FATAL_ERROR "No Linux CPU '${cpu}': set CPU to one of ${cpu_names}")
    endif()
    foreach(row IN LISTS linux_cpus)
        string(REGEX REPLACE " *\\| *" ";" fields "${row}")
        list(TRANSFORM fields STRIP)
        list(GET fields 0 cpu_row)
        if(cpu_row STREQUAL "${cpu}")
            foreach(column field IN ZIP_LISTS linux_cpu_columns fields)
                if(field STREQUAL "-")
                    set(field "")
                endif()
                set(cpu_${column} "${field}")
            endforeach()
            string(REPLACE " " ";" cpu_flags "${cpu_flags}")
            string(REPLACE " " ";" cpu_model "${cpu_model}")
        endif()
    endforeach()
endmacro()
