# SPDX-License-Identifier: MIT
# What a build is installed and packed as: the install rules, and the
# downloads of the build's workflow, each a row of downloads.cmake, which
# names its file and its check, packed here as its check says: the Debian
# package (deb, target deb), the Linux or WASI archive (tarball and
# wasi-tarball, target tarball), the RPM (rpm, target rpm), the web page
# (page, target page), the Windows or DOS zip (windows-zip and dos-zip,
# target zip); and the source release (target source-release). Every
# archive is reproducible: see archive.cmake.
#
# Target pack packs every download of the build, and every build makes it: a
# workflow's test step then checks the program and what was packed
# (tests/check-download, tests labelled "download") alike.
set(ASCII_CHART_MAINTAINER "ascii-chart developers <ascii-chart@example.org>"
    CACHE STRING "Maintainer named in the Debian package")
option(ASCII_CHART_DEBIAN_PACKAGE
       "Install the Debian copyright file and changelog, and add the deb target" OFF)
# Where the downloads go: the cache's ASCII_CHART_PACKAGE_DIR, which the
# environment's sets at any configure that has one (the release and
# bench/run set it for every workflow that they run), and which the tree
# keeps through a configure without it; the build tree when it is empty.
set(ASCII_CHART_PACKAGE_DIR "" CACHE PATH "Where target pack puts the downloads (empty: the build tree)")
if(DEFINED ENV{ASCII_CHART_PACKAGE_DIR})
    set_property(CACHE ASCII_CHART_PACKAGE_DIR PROPERTY VALUE "$ENV{ASCII_CHART_PACKAGE_DIR}")
endif()
if(ASCII_CHART_PACKAGE_DIR)
    set(package_dir "${ASCII_CHART_PACKAGE_DIR}")
else()
    set(package_dir "${PROJECT_BINARY_DIR}")
endif()
file(MAKE_DIRECTORY "${package_dir}")
set(cmake_dir ${PROJECT_SOURCE_DIR}/cmake)
set(check_download ${PROJECT_SOURCE_DIR}/tests/check-download)
set(golden ${PROJECT_SOURCE_DIR}/tests/ASCII.TXT)
add_custom_target(pack ALL)

# The files of the build's downloads (download_<check>): those of the
# workflow that its preset names. A build of no workflow packs none, but
# for the .deb of the machine's architecture in a plain build with the
# Debian package's option (below).
set(ASCII_CHART_WORKFLOW "" CACHE STRING
    "The workflow whose downloads the build packs (cmake/downloads.cmake), as its preset names it")
include(${cmake_dir}/downloads.cmake)
download_files("${ASCII_CHART_WORKFLOW}" ${PROJECT_VERSION})

# The release that this build is of: CHANGELOG.md's newest, which must be the
# project's version (changelog.cmake), read again when the file changes.
include(${cmake_dir}/changelog.cmake)
changelog_read(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_VERSION})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)

# The checks of a download that this build packs as file: the case of
# tests/check-download, given the file and the arguments that follow.
# A check whose processes could outlive it (its browsers) runs as the first
# process of a PID namespace of its own (tests/in-pid-namespace), which ends
# them all as it ends.
function(add_download_test case file)
    if(BUILD_TESTING)
        set(own_pids "")
        if(case MATCHES "^page-")
            set(own_pids bash ${PROJECT_SOURCE_DIR}/tests/in-pid-namespace)
        endif()
        add_test(NAME download/${case} COMMAND ${own_pids} bash ${check_download} ${case} ${file} ${ARGN})
        set_tests_properties(download/${case} PROPERTIES LABELS download TIMEOUT ${long_test_timeout}
                             ENVIRONMENT "${run_limits_environment}")
        skippable(download/${case})
    endif()
endfunction()

# Adds target, which packs the program, as program_name, and the files that
# follow, each given as its name in the archive and then its path, into
# file, under the directory top ("" for none); pack makes it.
function(add_archive_target target file top program_name)
    set(files $<TARGET_FILE:ascii-chart>)
    set(names ${program_name})
    while(ARGN)
        list(POP_FRONT ARGN name path)
        list(APPEND names ${name})
        list(APPEND files ${path})
    endwhile()
    add_custom_target(${target}
        COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}
                -DWORK=${PROJECT_BINARY_DIR}/${target} -DTOP=${top}
                -DOUTPUT=${file} "-DFILES=${files}"
                "-DNAMES=${names}" -DPROGRAMS=${program_name} -P ${cmake_dir}/archive.cmake
        DEPENDS ascii-chart VERBATIM)
    add_dependencies(pack ${target})
    if(TARGET manual)
        add_dependencies(${target} manual)
    endif()
endfunction()

if(ASCII_CHART_DOS)
    # What a DOS user downloads: the program, a README and the licence, in
    # 8.3 names at the top of the zip, with CR LF line ends.
    if(DEFINED download_dos-zip)
        configure_file(${PROJECT_SOURCE_DIR}/packaging/dos/README.TXT.in README.TXT @ONLY
                       NEWLINE_STYLE CRLF)
        configure_file(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.TXT @ONLY NEWLINE_STYLE CRLF)
        set(zip ${package_dir}/${download_dos-zip})
        add_archive_target(zip ${zip} "" ASCHART.COM
                           README.TXT ${PROJECT_BINARY_DIR}/README.TXT
                           LICENSE.TXT ${PROJECT_BINARY_DIR}/LICENSE.TXT)
        add_download_test(dos-zip ${zip} ${PROJECT_BINARY_DIR}/README.TXT)
    endif()
    return()
endif()

if(WIN32)
    # What a Windows user downloads: the program, the licence and a
    # plain-text README, with the CR LF line ends that every Windows editor
    # shows as lines.
    # Windows on Arm runs x86 programs: Windows 10 the 32-bit ones only.
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(windows_kind "64-bit Windows")
        set(windows_arm "Windows 11 on Arm")
    else()
        set(windows_kind "32-bit Windows")
        set(windows_arm "Windows 10 on Arm")
    endif()
    if(DEFINED download_windows-zip)
        get_filename_component(zip_name ${download_windows-zip} NAME_WLE)
        configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in README.txt @ONLY
                       NEWLINE_STYLE CRLF)
        configure_file(${PROJECT_SOURCE_DIR}/LICENSE LICENSE @ONLY NEWLINE_STYLE CRLF)
        set(zip ${package_dir}/${download_windows-zip})
        add_archive_target(zip ${zip} ${zip_name} ascii-chart.exe
                           README.txt ${PROJECT_BINARY_DIR}/README.txt
                           LICENSE ${PROJECT_BINARY_DIR}/LICENSE)
        add_download_test(windows-zip ${zip} ${zip_name} ${PROJECT_BINARY_DIR}/README.txt)
    endif()
    if(BUILD_TESTING)
        if(CMAKE_SIZEOF_VOID_P EQUAL 8)
            set(exe_format pei-x86-64)
        else()
            set(exe_format pei-i386)
        endif()
        add_test(NAME program/exe
                 COMMAND bash ${check_download} exe $<TARGET_FILE:ascii-chart> ${PROJECT_VERSION}
                         ${CMAKE_OBJDUMP} ${exe_format})
        set_tests_properties(program/exe PROPERTIES TIMEOUT ${test_timeout}
                             ENVIRONMENT "${run_limits_environment}")
        skippable(program/exe)
    endif()
    return()
endif()

include(GNUInstallDirs)
# An install writes the list of what it installed in the build tree
# (install_manifest.txt); one as root leaves that file root's, and a later
# install by the tree's owner, into a prefix of their own, could not write
# it again. Each install starts by removing it, which the owner of the tree
# may do whoever made it.
install(CODE "file(REMOVE \"${PROJECT_BINARY_DIR}/install_manifest.txt\")")
# The manual page is dated with the release, and holds the chart that the
# program writes, run here as the checks run it (under the build's
# emulator), which manual-page.cmake takes only if it is the chart.
set(ASCII_CHART_RELEASE_DATE ${changelog_date})
set(CHART_ROFF "@CHART_ROFF@")
configure_file(${PROJECT_SOURCE_DIR}/doc/ascii-chart.1.in ascii-chart.1.in @ONLY)
set(manual_work ${PROJECT_BINARY_DIR}/manual)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/ascii-chart.1
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${manual_work}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${manual_work}
    COMMAND ${CMAKE_COMMAND} -E chdir ${manual_work} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:ascii-chart>
    COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${PROJECT_BINARY_DIR}/ascii-chart.1.in -DCHART=${manual_work}/ASCII.TXT
            -DGOLDEN=${golden} -DOUTPUT=${PROJECT_BINARY_DIR}/ascii-chart.1 -P ${cmake_dir}/manual-page.cmake
    DEPENDS ascii-chart ${PROJECT_BINARY_DIR}/ascii-chart.1.in ${cmake_dir}/manual-page.cmake ${golden}
    VERBATIM)
add_custom_target(manual ALL DEPENDS ${PROJECT_BINARY_DIR}/ascii-chart.1)
install(TARGETS ascii-chart RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/ascii-chart.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(BUILD_TESTING)
    add_test(NAME program/manual COMMAND bash ${check_download} manual ${PROJECT_BINARY_DIR}/ascii-chart.1
                                         ${golden})
    set_tests_properties(program/manual PROPERTIES TIMEOUT ${test_timeout}
                         ENVIRONMENT "${run_limits_environment}")
    skippable(program/manual)
    # The installed program runs here only in a native build; the tarball's
    # checks look at the cross builds' files.
    if(NOT CMAKE_CROSSCOMPILING AND NOT ASCII_CHART_DEBIAN_PACKAGE)
        add_test(NAME program/install COMMAND bash ${check_download} install ${PROJECT_BINARY_DIR}
                                              ${golden})
        set_tests_properties(program/install PROPERTIES TIMEOUT ${test_timeout}
                             ENVIRONMENT "${run_limits_environment}")
    endif()
endif()

# What a user of a WASI runtime downloads, laid out as a Linux tarball is:
# the program, its manual page, the licence and a README on running it.
if(DEFINED download_wasi-tarball)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/wasi/README.in README @ONLY)
    string(REGEX REPLACE "\\.tar\\.gz$" "" tarball_name ${download_wasi-tarball})
    set(tarball ${package_dir}/${download_wasi-tarball})
    add_archive_target(tarball ${tarball} ${tarball_name} ascii-chart.wasm
                       ascii-chart.1 ${PROJECT_BINARY_DIR}/ascii-chart.1
                       LICENSE ${PROJECT_SOURCE_DIR}/LICENSE
                       README ${PROJECT_BINARY_DIR}/README)
    add_download_test(wasi-tarball ${tarball} ${tarball_name} ${golden} ${PROJECT_BINARY_DIR}/README)
endif()

# The web page, which shows the chart that the WASI program writes.
if(DEFINED download_page)
    # The page shows, and its link saves, what the program writes, run here
    # as the checks run it; make-page.js takes it only if it is the chart.
    # The chart's font travels in the page: DejaVu Sans Mono, from Debian's
    # fonts-dejavu-core, subset by Debian's fontTools (python3-fonttools,
    # with python3-brotli for WOFF2) to the characters that the chart
    # shows, without hinting, which the same font and fontTools make the
    # same byte for byte.
    find_file(ASCII_CHART_PAGE_FONT DejaVuSansMono.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH)
    find_program(ASCII_CHART_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
    if(ASCII_CHART_PYTHON)
        execute_process(COMMAND ${ASCII_CHART_PYTHON} -c "import fontTools.subset, brotli"
                        RESULT_VARIABLE no_fonttools OUTPUT_QUIET ERROR_QUIET)
    endif()
    if(NOT ASCII_CHART_PAGE_FONT OR NOT ASCII_CHART_PYTHON OR no_fonttools)
        message(FATAL_ERROR "the web page needs DejaVu Sans Mono and a python3 with fontTools and brotli "
                            "(Debian: fonts-dejavu-core python3-fonttools python3-brotli; .ci/install "
                            "installs them; ASCII_CHART_PAGE_FONT and ASCII_CHART_PYTHON name others)")
    endif()
    set(page ${package_dir}/${download_page})
    set(page_template ${PROJECT_SOURCE_DIR}/packaging/web/ascii-chart.html.in)
    set(make_page ${PROJECT_SOURCE_DIR}/packaging/web/make-page.js)
    set(character_names ${PROJECT_SOURCE_DIR}/packaging/web/character-names.py)
    set(page_work ${PROJECT_BINARY_DIR}/page)
    add_custom_target(page
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${page_work}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${page_work}
        COMMAND ${CMAKE_COMMAND} -E chdir ${page_work}
                ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:ascii-chart>
        COMMAND node ${make_page} --text ${page_work}/ASCII.TXT ${page_work}/shown.txt
        COMMAND ${ASCII_CHART_PYTHON} -m fontTools.subset ${ASCII_CHART_PAGE_FONT}
                --text-file=${page_work}/shown.txt --flavor=woff2 --no-hinting --layout-features=
                --drop-tables+=FFTM --output-file=${page_work}/chart.woff2
        COMMAND ${ASCII_CHART_PYTHON} ${character_names} ${page_work}/shown.txt ${page_work}/names.txt
        COMMAND node ${make_page} ${page_template} ${page_work}/ASCII.TXT ${golden} ${PROJECT_VERSION}
                ${page_work}/chart.woff2 ${page_work}/names.txt ${page}
        DEPENDS ascii-chart ${page_template} ${make_page} ${character_names} VERBATIM)
    add_dependencies(pack page)
    # The page as a file and in w3m; then in each browser engine, driven by
    # the npm packages that .ci/install puts in the user's cache. The
    # screenshot that Chromium's check takes must be README's picture where
    # a release is judged.
    add_download_test(page ${page} ${golden} ${PROJECT_VERSION})
    if(BUILD_TESTING)
        include(${cmake_dir}/page-driver.cmake)
        page_driver_dir(page_driver)
        # The check's own limit, inside CTest's, so that it still ends its
        # browsers and removes what they wrote.
        math(EXPR check_time_limit "${long_test_timeout} - 20")
        foreach(engine chromium firefox webkit)
            set(screenshot "")
            if(engine STREQUAL "chromium")
                set(screenshot ${PROJECT_BINARY_DIR}/ascii-chart-page.png)
                release_judged(judged)
                if(judged)
                    list(APPEND screenshot ${PROJECT_SOURCE_DIR}/doc/ascii-chart-page.png)
                endif()
            endif()
            add_download_test(page-${engine} ${page} ${golden} ${screenshot})
        endforeach()
        # As a screen reader reads it, through the platform's interface.
        foreach(engine chromium firefox)
            add_download_test(page-reader-${engine} ${page} ${golden})
        endforeach()
        foreach(case page-chromium page-firefox page-webkit page-reader-chromium page-reader-firefox)
            set_property(TEST download/${case} APPEND PROPERTY ENVIRONMENT
                         NODE_PATH=${page_driver}/node_modules ASCII_CHART_CHECK_TIME_LIMIT=${check_time_limit}
                         ASCII_CHART_PYTHON=${ASCII_CHART_PYTHON} ASCII_CHART_PAGE_FONT=${ASCII_CHART_PAGE_FONT})
        endforeach()
    endif()
endif()

# The Linux release archive, in the builds of the linux preset: the program
# (static and stripped), its manual page, the licence and a README on
# installing from the archive, under one top directory.
if(DEFINED download_tarball)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/README.in README @ONLY)
    string(REGEX REPLACE "\\.tar\\.gz$" "" tarball_name ${download_tarball})
    set(tarball ${package_dir}/${download_tarball})
    add_archive_target(tarball ${tarball} ${tarball_name} ascii-chart
                       ascii-chart.1 ${PROJECT_BINARY_DIR}/ascii-chart.1
                       LICENSE ${PROJECT_SOURCE_DIR}/LICENSE
                       README ${PROJECT_BINARY_DIR}/README)
    add_download_test(tarball ${tarball} ${tarball_name} "${cpu_elf}" ${cpu_libc}
                      ${PROJECT_BINARY_DIR}/README)

    # The RPM, of the same static program, where the workflow makes one.
    if(DEFINED download_rpm)
        # The package's own release number, as its file name says: 1 for
        # each version's first.
        string(REGEX REPLACE "^.*-([0-9]+)\\.[^.]+\\.rpm$" "\\1" rpm_release ${download_rpm})
        set(rpm ${package_dir}/${download_rpm})
        set(rpm_changelog ${PROJECT_BINARY_DIR}/rpm-changelog)
        changelog_write(${rpm_changelog} RPM ${PROJECT_NAME} "${ASCII_CHART_MAINTAINER}" ${rpm_release})
        # Its README, for whom rpm installed it: no install from an archive.
        configure_file(${PROJECT_SOURCE_DIR}/packaging/rpm/README.in rpm-README @ONLY)
        set(rpm_readme ${PROJECT_BINARY_DIR}/rpm-README)
        add_custom_target(rpm
            COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DBUILD=${PROJECT_BINARY_DIR}
                    -DWORK=${PROJECT_BINARY_DIR}/rpm -DARCH=${ASCII_CHART_CPU} -DNAME=${PROJECT_NAME}
                    -DVERSION=${PROJECT_VERSION} -DRELEASE=${rpm_release} -DCHANGELOG=${rpm_changelog}
                    -DREADME=${rpm_readme} -DOUTPUT=${rpm} -P ${cmake_dir}/rpm-package.cmake
            DEPENDS ascii-chart ${rpm_readme} VERBATIM)
        add_dependencies(pack rpm)
        add_dependencies(rpm manual)
        add_download_test(rpm ${rpm} ${PROJECT_VERSION}-${rpm_release} ${rpm_readme})
        add_download_test(rpm-install ${rpm} ${golden} ${CMAKE_CROSSCOMPILING_EMULATOR})
        add_download_test(dnf-install ${rpm} ${golden} ${CMAKE_CROSSCOMPILING_EMULATOR})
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
    changelog_write(${debian}/changelog DEBIAN ${PROJECT_NAME} "${ASCII_CHART_MAINTAINER}")
    set(docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${PROJECT_NAME})
    install(FILES ${debian}/copyright ${debian}/changelog DESTINATION ${docdir})

    # The target's Debian architecture: the CPU's row's, in the package
    # preset's builds, native ones too; else, in a plain build, the machine's.
    if(DEFINED ASCII_CHART_CPU)
        set(architecture ${cpu_deb})
    else()
        execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture
                        OUTPUT_STRIP_TRAILING_WHITESPACE)
    endif()
    if(DEFINED download_deb)
        set(deb ${package_dir}/${download_deb})
    else()
        set(deb ${package_dir}/${PROJECT_NAME}_${PROJECT_VERSION}_${architecture}.deb)
    endif()
    add_custom_target(deb
        COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DBUILD=${PROJECT_BINARY_DIR}
                -DWORK=${PROJECT_BINARY_DIR}/deb -DPACKAGE=${PROJECT_NAME} -DSTRIP=${CMAKE_STRIP}
                -DOUTPUT=${deb} -DARCH=${architecture}
                -P ${cmake_dir}/debian-package.cmake
        DEPENDS ascii-chart VERBATIM)
    add_dependencies(pack deb)
    add_dependencies(deb manual)
    add_download_test(deb ${deb} ${PROJECT_VERSION} ${golden} ${CMAKE_CROSSCOMPILING_EMULATOR})
    add_download_test(deb-install ${deb} ${architecture} ${golden} ${CMAKE_CROSSCOMPILING_EMULATOR})
endif()

# The source release, from the tracked files of the commit checked out.
add_custom_target(source-release
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DNAME=${PROJECT_NAME}
            -DVERSION=${PROJECT_VERSION}
            -DOUTPUT=${package_dir}/${PROJECT_NAME}-${PROJECT_VERSION}.tar.gz
            -P ${cmake_dir}/source-release.cmake
    VERBATIM)
