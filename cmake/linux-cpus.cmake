# SPDX-License-Identifier: MIT
# The Linux CPUs that ascii-chart is built and released for, one row each:
#   cpu        the CPU's name in the release's file names (the kernel's,
#              or Debian's where it tells ARM's float ABIs apart)
#   deb        Debian's name for the architecture, in a package's name
#   triple     Debian's GNU triple for it: the cross compiler is
#              g++-<triple>, the target's libraries are under /usr/<triple>
#   qemu       the qemu-user program that runs its programs here; "-" where
#              this machine's kernel runs them itself (i686 on x86-64),
#              through the target's own loader and libraries
#   model      the CPU model qemu is told to be, "-" for qemu's own default
#   elf        what `file` says of a program built for it (a regular
#              expression)
#   unit       "unit" where its build also runs the unit tests, else "-"
# Adding a CPU is adding a row; CPU=<cpu> cmake --workflow --preset linux
# builds and checks it. The build on a machine of that CPU uses the native
# compiler and no qemu.
#
# The unit tests run for the 32-bit word (i686, powerpc), both byte orders
# (s390x and powerpc are big-endian) and both word sizes; the other CPUs add
# nothing to them, and their program checks are enough. ARMv6 boards (the
# Raspberry Pi 1 and Zero) take armel: Debian's armhf is ARMv7, so its
# programs are checked on an ARMv7 model, and armel's on the ARMv6 core of
# those boards.
set(linux_cpus
    # cpu     | deb      | triple                  | qemu          | model     | elf                         | unit
    "x86_64   | amd64    | x86_64-linux-gnu        | qemu-x86_64   | -         | 64-bit LSB .*x86-64         | -"
    "i686     | i386     | i686-linux-gnu          | -             | -         | 32-bit LSB .*Intel 80386    | unit"
    "aarch64  | arm64    | aarch64-linux-gnu       | qemu-aarch64  | -         | 64-bit LSB .*ARM aarch64    | -"
    "armhf    | armhf    | arm-linux-gnueabihf     | qemu-arm      | cortex-a7 | 32-bit LSB .*ARM, EABI5     | -"
    "armel    | armel    | arm-linux-gnueabi       | qemu-arm      | arm1176   | 32-bit LSB .*ARM, EABI5     | -"
    "ppc64le  | ppc64el  | powerpc64le-linux-gnu   | qemu-ppc64le  | -         | 64-bit LSB .*64-bit PowerPC | -"
    "ppc64    | ppc64    | powerpc64-linux-gnu     | qemu-ppc64    | -         | 64-bit MSB .*64-bit PowerPC | -"
    "powerpc  | powerpc  | powerpc-linux-gnu       | qemu-ppc      | -         | 32-bit MSB .*PowerPC        | unit"
    "s390x    | s390x    | s390x-linux-gnu         | qemu-s390x    | -         | 64-bit MSB .*IBM S/390      | unit"
    "riscv64  | riscv64  | riscv64-linux-gnu       | qemu-riscv64  | -         | 64-bit LSB .*RISC-V         | -"
    "mips64el | mips64el | mips64el-linux-gnuabi64 | qemu-mips64el | -         | 64-bit LSB .*MIPS           | -"
    "mipsel   | mipsel   | mipsel-linux-gnu        | qemu-mipsel   | -         | 32-bit LSB .*MIPS           | -"
    "mips     | mips     | mips-linux-gnu          | qemu-mips     | -         | 32-bit MSB .*MIPS           | -"
    "sparc64  | sparc64  | sparc64-linux-gnu       | qemu-sparc64  | -         | 64-bit MSB .*SPARC V9       | -"
    "m68k     | m68k     | m68k-linux-gnu          | qemu-m68k     | -         | 32-bit MSB .*Motorola m68k  | -"
    "hppa     | hppa     | hppa-linux-gnu          | qemu-hppa     | -         | 32-bit MSB .*PA-RISC        | -")

# The CPUs whose builds also make an RPM of their static program.
set(linux_rpm_cpus x86_64 aarch64)

# The names of the CPUs, in the table's order.
function(linux_cpu_names result)
    set(names "")
    foreach(row IN LISTS linux_cpus)
        string(REGEX REPLACE " *\\|.*" "" name "${row}")
        list(APPEND names ${name})
    endforeach()
    set(${result} ${names} PARENT_SCOPE)
endfunction()

# Sets cpu_deb, cpu_triple, cpu_qemu, cpu_model ("" for the default), cpu_elf
# and cpu_unit_tests (ON or OFF) from the row of the CPU named; stops, naming
# every CPU, when there is none.
macro(linux_cpu cpu)
    unset(cpu_triple)
    foreach(row IN LISTS linux_cpus)
        string(REGEX REPLACE " *\\| *" ";" fields "${row}")
        list(TRANSFORM fields STRIP)
        list(GET fields 0 name)
        if(name STREQUAL "${cpu}")
            list(GET fields 1 cpu_deb)
            list(GET fields 2 cpu_triple)
            list(GET fields 3 cpu_qemu)
            list(GET fields 4 cpu_model)
            list(GET fields 5 cpu_elf)
            list(GET fields 6 unit_field)
            set(cpu_unit_tests OFF)
            if(unit_field STREQUAL "unit")
                set(cpu_unit_tests ON)
            endif()
            if(cpu_model STREQUAL "-")
                set(cpu_model "")
            endif()
        endif()
    endforeach()
    if(NOT DEFINED cpu_triple)
        linux_cpu_names(names)
        string(JOIN ", " names ${names})
        message(FATAL_ERROR "No Linux CPU '${cpu}': set CPU to one of ${names}")
    endif()
endmacro()
