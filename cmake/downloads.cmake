# SPDX-License-Identifier: MIT
# The downloads, one row each:
#   preset  the workflow that makes it, cmake --workflow --preset <preset>
#   cpu     the CPU that the environment's CPU names for it, "-" for none: a
#           row of linux-cpus.cmake for linux and package, x86_64 or i686
#           for windows
#   file    its name, as README.md's table of downloads names it, <version>
#           for the version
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
    "linux   | i686     | ascii-chart-<version>-i686-linux.tar.gz    | tarball"
    "linux   | powerpc  | ascii-chart-<version>-powerpc-linux.tar.gz | tarball"
    "linux   | s390x    | ascii-chart-<version>-s390x-linux.tar.gz   | tarball"
    "windows | x86_64   | ascii-chart-<version>-win64.zip            | windows-zip"
    "windows | i686     | ascii-chart-<version>-win32.zip            | windows-zip"
    "dos     | -        | ascii-chart-<version>-dos.zip              | dos-zip"
    "linux   | x86_64   | ascii-chart-<version>-x86_64-linux.tar.gz  | tarball"
    "linux   | x86_64   | ascii-chart-<version>-1.x86_64.rpm         | rpm"
    "package | x86_64   | ascii-chart_<version>_amd64.deb            | deb"
    "package | i686     | ascii-chart_<version>_i386.deb             | deb"
    "linux   | aarch64  | ascii-chart-<version>-aarch64-linux.tar.gz | tarball"
    "linux   | aarch64  | ascii-chart-<version>-1.aarch64.rpm        | rpm"
    "package | aarch64  | ascii-chart_<version>_arm64.deb            | deb"
    "linux   | armhf    | ascii-chart-<version>-armhf-linux.tar.gz   | tarball"
    "package | armhf    | ascii-chart_<version>_armhf.deb            | deb"
    "linux   | armel    | ascii-chart-<version>-armel-linux.tar.gz   | tarball"
    "linux   | ppc64le  | ascii-chart-<version>-ppc64le-linux.tar.gz | tarball"
    "linux   | ppc64    | ascii-chart-<version>-ppc64-linux.tar.gz   | tarball"
    "linux   | riscv64  | ascii-chart-<version>-riscv64-linux.tar.gz | tarball"
    "linux   | mips64el | ascii-chart-<version>-mips64el-linux.tar.gz | tarball"
    "linux   | mipsel   | ascii-chart-<version>-mipsel-linux.tar.gz  | tarball"
    "linux   | mips     | ascii-chart-<version>-mips-linux.tar.gz    | tarball"
    "linux   | sparc64  | ascii-chart-<version>-sparc64-linux.tar.gz | tarball"
    "linux   | m68k     | ascii-chart-<version>-m68k-linux.tar.gz    | tarball"
    "linux   | hppa     | ascii-chart-<version>-hppa-linux.tar.gz    | tarball")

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

# The workflows, in the order of their first rows.
function(download_workflows result)
    set(workflows "")
    foreach(row IN LISTS downloads)
        download_row("${row}")
        if(NOT row_workflow IN_LIST workflows)
            list(APPEND workflows ${row_workflow})
        endif()
    endforeach()
    set(${result} ${workflows} PARENT_SCOPE)
endfunction()

# Sets download_<check> to the file that workflow packs for each of its
# rows, version in place of <version>, and download_checks to those checks.
macro(download_files workflow version)
    set(download_checks "")
    foreach(row IN LISTS downloads)
        download_row("${row}")
        if(row_workflow STREQUAL "${workflow}")
            string(REPLACE "<version>" "${version}" download_${row_check} "${row_file}")
            list(APPEND download_checks ${row_check})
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
