# SPDX-License-Identifier: MIT
# The downloads, one row each:
#   preset  the workflow that makes it, cmake --workflow --preset <preset>
#   cpu     the CPU that the environment's CPU names for it, "-" for none: a
#           row of linux-cpus.cmake for linux and package, x86_64 or i686
#           for windows
#   file    its name, as README.md's table of downloads names it, <version>
#           for the version, <cpu> for the row's CPU and <deb> for its
#           Debian architecture (linux-cpus.cmake)
#   check   the case of tests/check-download that judges it, which also
#           says what packs it (packaging.cmake)
# A workflow is named as its build directory is: <preset>-<cpu>, or
# <preset> alone where there is no CPU; it makes the files of its rows.
# The release runs the workflows in the order of their first rows, each
# kind of step after the one before (release.cmake): the longest checks
# first, so that no core waits at the end: the page's browsers (wasi), the
# CPUs whose unit tests run, Windows and DOS under their emulators, then the
# rest. The source tarball is the release's own (release-source), not a
# workflow's.
set(downloads
    # preset | cpu      | file                                       | check
    "wasi    | -        | ascii-chart-<version>-wasm32-wasi.tar.gz   | wasi-tarball"
    "wasi    | -        | ascii-chart-<version>.html                 | page"
    "linux   | i686     | ascii-chart-<version>-<cpu>-linux.tar.gz   | tarball"
    "linux   | powerpc  | ascii-chart-<version>-<cpu>-linux.tar.gz   | tarball"
    "linux   | s390x    | ascii-chart-<version>-<cpu>-linux.tar.gz   | tarball"
    "windows | x86_64   | ascii-chart-<version>-win64.zip            | windows-zip"
    "windows | i686     | ascii-chart-<version>-win32.zip            | windows-zip"
    "dos     | -        | ascii-chart-<version>-dos.zip              | dos-zip"
    "linux   | x86_64   | ascii-chart-<version>-<cpu>-linux.tar.gz   | tarball"
    "linux   | x86_64   | ascii-chart-<version>-1.<cpu>.rpm          | rpm"
    "package | x86_64   | ascii-chart_<version>_<deb>.deb            | deb"
    "package | i686     | ascii-chart_<version>_<deb>.deb            | deb"
    "linux   | aarch64  | ascii-chart-<version>-<cpu>-linux.tar.gz   | tarball"
    "linux   | aarch64  | ascii-chart-<version>-1.<cpu>.rpm          | rpm"
    "package | aarch64  | ascii-chart_<version>_<deb>.deb            | deb"
    "linux   | armhf    | ascii-chart-<version>-<cpu>-linux.tar.gz   | tarball"
    "package | armhf    | ascii-chart_<version>_<deb>.deb            | deb"
    "linux   | armel    | ascii-chart-<version>-<cpu>-linux.tar.gz   | tarball"
    "linux   | ppc64le  | ascii-chart-<version>-<cpu>-linux.tar.gz   | tarball"
    "linux   | ppc64    | ascii-chart-<version>-<cpu>-linux.tar.gz   | tarball"
    "linux   | riscv64  | ascii-chart-<version>-<cpu>-linux.tar.gz   | tarball"
    "linux   | mips64el | ascii-chart-<version>-<cpu>-linux.tar.gz   | tarball"
    "linux   | mipsel   | ascii-chart-<version>-<cpu>-linux.tar.gz   | tarball"
    "linux   | mips     | ascii-chart-<version>-<cpu>-linux.tar.gz   | tarball"
    "linux   | sparc64  | ascii-chart-<version>-<cpu>-linux.tar.gz   | tarball"
    "linux   | m68k     | ascii-chart-<version>-<cpu>-linux.tar.gz   | tarball"
    "linux   | hppa     | ascii-chart-<version>-<cpu>-linux.tar.gz   | tarball")

# Sets row_preset, row_cpu ("" for none), row_workflow, row_file and
# row_check to the fields of a row of the table.
macro(download_row row)
    string(REGEX REPLACE " *\\| *" ";" row_fields "${row}")
    list(TRANSFORM row_fields STRIP)
    list(GET row_fields 0 row_preset)
    list(GET row_fields 1 row_cpu)
    list(GET row_fields 2 row_file)
    list(GET row_fields 3 row_check)
    if(row_cpu STREQUAL "-")
        set(row_cpu "")
        set(row_workflow ${row_preset})
    else()
        set(row_workflow ${row_preset}-${row_cpu})
    endif()
endmacro()

# Sets download_<check> to the file that workflow packs for each of its
# rows, the version, the CPU and its Debian architecture (cpu_deb, which
# linux_cpu sets) in place of <version>, <cpu> and <deb>.
macro(download_files workflow version)
    foreach(row IN LISTS downloads)
        download_row("${row}")
        if(row_workflow STREQUAL "${workflow}")
            string(REPLACE "<version>" "${version}" row_file "${row_file}")
            string(REPLACE "<cpu>" "${row_cpu}" row_file "${row_file}")
            string(REPLACE "<deb>" "${cpu_deb}" download_${row_check} "${row_file}")
        endif()
    endforeach()
endmacro()

# The CPUs with a row of that check (deb, rpm), in the table's order.
function(download_cpus result check)
    set(cpus "")
    foreach(row IN LISTS downloads)
        download_row("${row}")
        if(row_check STREQUAL check)
            list(APPEND cpus ${row_cpu})
        endif()
    endforeach()
    set(${result} ${cpus} PARENT_SCOPE)
endfunction()
