# SPDX-License-Identifier: MIT
# What a build is installed and packed as: the install rules, the Debian
# package (target deb), the Linux archive (target tarball) and RPM (target
# rpm), the Windows or DOS zip (target zip) and the source release (target
# source-release). Every archive is reproducible: see archive.cmake.
#
# Each download is checked by tests of the build that makes it
# (tests/check-download): a test packs it, once the program's checks have
# passed, and the download's checks then look at what was packed.
set(ASCII_CHART_MAINTAINER "ascii-chart developers <ascii-chart@example.org>"
    CACHE STRING "Maintainer named in the Debian package")
set(ASCII_CHART_PACKAGE_DIR "${PROJECT_BINARY_DIR}"
    CACHE PATH "Where this build's packages and archives go")
option(ASCII_CHART_DEBIAN_PACKAGE
       "Install the Debian copyright file and changelog, and add the deb target" OFF)
set(cmake_dir ${PROJECT_SOURCE_DIR}/cmake)
set(check_download ${PROJECT_SOURCE_DIR}/tests/check-download)
set(golden ${PROJECT_SOURCE_DIR}/tests/ASCII.TXT)

# A test of the download that target makes. A test packs it first, once,
# and only when the program's checks (tests/, fixture program) have passed.
function(add_download_test name target)
    if(NOT BUILD_TESTING)
        return()
    endif()
    if(NOT TEST pack/${target})
        add_test(NAME pack/${target} COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR}
                                             --target ${target})
        set_tests_properties(pack/${target} PROPERTIES FIXTURES_SETUP ${target} TIMEOUT 120
                             FIXTURES_REQUIRED program)
    endif()
    add_test(NAME download/${name} COMMAND bash ${check_download} ${ARGN})
    set_tests_properties(download/${name} PROPERTIES FIXTURES_REQUIRED ${target} TIMEOUT 120
                         SKIP_RETURN_CODE 77)
endfunction()

# Adds target, which packs the program, as program_name, and the files that
# follow, each given as its name in the archive and then its path, into
# ASCII_CHART_PACKAGE_DIR/archive, under the directory top ("" for none).
function(add_archive_target target archive top program_name)
    set(files $<TARGET_FILE:ascii-chart>)
    set(names ${program_name})
    while(ARGN)
        list(POP_FRONT ARGN name file)
        list(APPEND names ${name})
        list(APPEND files ${file})
    endwhile()
    add_custom_target(${target}
        COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}
                -DWORK=${PROJECT_BINARY_DIR}/${target} -DTOP=${top}
                -DOUTPUT=${ASCII_CHART_PACKAGE_DIR}/${archive} "-DFILES=${files}"
                "-DNAMES=${names}" -DPROGRAMS=${program_name} -P ${cmake_dir}/archive.cmake
        DEPENDS ascii-chart VERBATIM)
endfunction()

if(ASCII_CHART_DOS)
    # What a DOS user downloads: the program, a README and the licence, in
    # 8.3 names at the top of the zip, with CR LF line ends.
    configure_file(${PROJECT_SOURCE_DIR}/packaging/dos/README.TXT.in README.TXT @ONLY
                   NEWLINE_STYLE CRLF)
    configure_file(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.TXT @ONLY NEWLINE_STYLE CRLF)
    set(zip ${PROJECT_NAME}-${PROJECT_VERSION}-dos.zip)
    add_archive_target(zip ${zip} "" ASCHART.COM
                       README.TXT ${PROJECT_BINARY_DIR}/README.TXT
                       LICENSE.TXT ${PROJECT_BINARY_DIR}/LICENSE.TXT)
    add_download_test(zip zip dos-zip ${ASCII_CHART_PACKAGE_DIR}/${zip})
    return()
endif()

if(WIN32)
    # What a Windows user downloads: the program, the licence and a
    # plain-text README, with the CR LF line ends that every Windows editor
    # shows as lines.
    # Windows on Arm runs x86 programs: Windows 10 the 32-bit ones only.
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(zip_name ${PROJECT_NAME}-${PROJECT_VERSION}-win64)
        set(windows_kind "64-bit Windows")
        set(windows_arm "Windows 11 on Arm")
    else()
        set(zip_name ${PROJECT_NAME}-${PROJECT_VERSION}-win32)
        set(windows_kind "32-bit Windows")
        set(windows_arm "Windows 10 on Arm")
    endif()
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in README.txt @ONLY
                   NEWLINE_STYLE CRLF)
    configure_file(${PROJECT_SOURCE_DIR}/LICENSE LICENSE @ONLY NEWLINE_STYLE CRLF)
    add_archive_target(zip ${zip_name}.zip ${zip_name} ascii-chart.exe
                       README.txt ${PROJECT_BINARY_DIR}/README.txt
                       LICENSE ${PROJECT_BINARY_DIR}/LICENSE)
    add_download_test(zip zip windows-zip ${ASCII_CHART_PACKAGE_DIR}/${zip_name}.zip ${zip_name})
    if(BUILD_TESTING)
        if(CMAKE_SIZEOF_VOID_P EQUAL 8)
            set(exe_format pei-x86-64)
        else()
            set(exe_format pei-i386)
        endif()
        add_test(NAME program/exe
                 COMMAND bash ${check_download} exe $<TARGET_FILE:ascii-chart> ${PROJECT_VERSION}
                         ${CMAKE_OBJDUMP} ${exe_format})
        set_tests_properties(program/exe PROPERTIES TIMEOUT 60 SKIP_RETURN_CODE 77)
    endif()
    return()
endif()

include(GNUInstallDirs)
# The manual page is dated with the release: the newest in CHANGELOG.md.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md releases
     REGEX "^## \\[[0-9][^]]*\\] - [0-9]+-[0-9]+-[0-9]+$")
list(GET releases 0 newest_release)
string(REGEX REPLACE ".* - " "" ASCII_CHART_RELEASE_DATE "${newest_release}")
configure_file(${PROJECT_SOURCE_DIR}/doc/ascii-chart.1.in ascii-chart.1 @ONLY)
install(TARGETS ascii-chart RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/ascii-chart.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(BUILD_TESTING)
    add_test(NAME program/manual COMMAND bash ${check_download} manual ${PROJECT_BINARY_DIR}/ascii-chart.1)
    set_tests_properties(program/manual PROPERTIES TIMEOUT 60 SKIP_RETURN_CODE 77)
    # The installed program runs here only in a native build; the tarball's
    # checks look at the cross builds' files.
    if(NOT CMAKE_CROSSCOMPILING AND NOT ASCII_CHART_DEBIAN_PACKAGE)
        add_test(NAME program/install COMMAND bash ${check_download} install ${PROJECT_BINARY_DIR}
                                              ${golden})
        set_tests_properties(program/install PROPERTIES TIMEOUT 60)
    endif()
endif()

# The Linux release archive, in the builds of the linux preset: the program
# (static and stripped), its manual page, the licence and a README on
# installing from the archive, under one top directory.
if(DEFINED ASCII_CHART_CPU AND NOT ASCII_CHART_DEBIAN_PACKAGE)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/README.in README @ONLY)
    set(tarball_name ${PROJECT_NAME}-${PROJECT_VERSION}-${ASCII_CHART_CPU}-linux)
    add_archive_target(tarball ${tarball_name}.tar.gz ${tarball_name} ascii-chart
                       ascii-chart.1 ${PROJECT_BINARY_DIR}/ascii-chart.1
                       LICENSE ${PROJECT_SOURCE_DIR}/LICENSE
                       README ${PROJECT_BINARY_DIR}/README)
    add_download_test(tarball tarball tarball ${ASCII_CHART_PACKAGE_DIR}/${tarball_name}.tar.gz
                      ${tarball_name} "${ASCII_CHART_CPU_ELF}")

    # The RPM, of the same static program, for the CPUs whose row ships one
    # (cmake/linux-cpus.cmake).
    if("rpm" IN_LIST ASCII_CHART_CPU_PACKAGES)
        set(rpm ${ASCII_CHART_PACKAGE_DIR}/${PROJECT_NAME}-${PROJECT_VERSION}-1.${ASCII_CHART_CPU}.rpm)
        add_custom_target(rpm
            COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DBUILD=${PROJECT_BINARY_DIR}
                    -DWORK=${PROJECT_BINARY_DIR}/rpm -DARCH=${ASCII_CHART_CPU} -DNAME=${PROJECT_NAME}
                    -DVERSION=${PROJECT_VERSION} "-DMAINTAINER=${ASCII_CHART_MAINTAINER}"
                    -DOUTPUT=${rpm} -P ${cmake_dir}/rpm-package.cmake
            DEPENDS ascii-chart VERBATIM)
        add_download_test(rpm rpm rpm ${rpm} ${PROJECT_VERSION})
        add_download_test(rpm-install rpm rpm-install ${rpm} ${golden}
                          ${CMAKE_CROSSCOMPILING_EMULATOR})
    endif()
endif()

# The Debian package carries, beside the program and its manual page, the
# licence as a machine-readable copyright file and a Debian changelog made
# from CHANGELOG.md.
if(ASCII_CHART_DEBIAN_PACKAGE)
    set(debian ${PROJECT_BINARY_DIR}/deb/debian)
    file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
    # DEP-5 indents the licence text one blank and marks blank lines with a dot.
    string(STRIP "${license_text}" license_text)
    string(REGEX REPLACE "\n\n" "\n.\n" license_text "${license_text}")
    string(REGEX REPLACE "\n" "\n " license_text " ${license_text}")
    configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/copyright.in ${debian}/copyright @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/control.in ${debian}/control @ONLY)
    include(${cmake_dir}/changelog.cmake)
    write_changelog(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${debian}/changelog DEBIAN ${PROJECT_NAME}
                    "${ASCII_CHART_MAINTAINER}" latest)
    if(NOT latest STREQUAL PROJECT_VERSION)
        message(FATAL_ERROR "CHANGELOG.md's latest release is ${latest}, not "
                            "${PROJECT_VERSION}: record the release there first")
    endif()
    set(docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${PROJECT_NAME})
    install(FILES ${debian}/copyright ${debian}/changelog DESTINATION ${docdir})

    # The target's Debian architecture: the CPU table's, in a cross build.
    if(DEFINED ASCII_CHART_DEB_ARCH)
        set(architecture ${ASCII_CHART_DEB_ARCH})
    else()
        execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture
                        OUTPUT_STRIP_TRAILING_WHITESPACE)
    endif()
    set(deb ${ASCII_CHART_PACKAGE_DIR}/${PROJECT_NAME}_${PROJECT_VERSION}_${architecture}.deb)
    add_custom_target(deb
        COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DBUILD=${PROJECT_BINARY_DIR}
                -DWORK=${PROJECT_BINARY_DIR}/deb -DPACKAGE=${PROJECT_NAME} -DSTRIP=${CMAKE_STRIP}
                -DOUTPUT=${deb} -DARCH=${architecture}
                -P ${cmake_dir}/debian-package.cmake
        DEPENDS ascii-chart VERBATIM)
    add_download_test(deb deb deb ${deb} ${PROJECT_VERSION} ${golden}
                      ${CMAKE_CROSSCOMPILING_EMULATOR})
    add_download_test(deb-install deb deb-install ${deb} ${architecture} ${golden}
                      ${CMAKE_CROSSCOMPILING_EMULATOR})
endif()

# The source release, from the tracked files of the commit checked out.
add_custom_target(source-release
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DNAME=${PROJECT_NAME}
            -DVERSION=${PROJECT_VERSION}
            -DOUTPUT=${ASCII_CHART_PACKAGE_DIR}/${PROJECT_NAME}-${PROJECT_VERSION}.tar.gz
            -P ${cmake_dir}/source-release.cmake
    VERBATIM)
