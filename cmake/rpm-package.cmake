# SPDX-License-Identifier: MIT
# Makes an RPM of a static Linux build from its staged install, with
# rpmbuild (Debian's rpm package) and the recipe in packaging/rpm/: the
# program, its manual page (compressed, as RPM distributions keep them), the
# licence and the package's README where RPM distributions expect them. The RPM is the
# same byte for byte from any build of one commit: its build time and every
# file's time are SOURCE_DATE_EPOCH's (cmake/source-date.cmake), the build
# host is a fixed name, and the payload is gzip, which every rpm reads, RHEL
# 7's too. rpmbuild's own post-install steps are off: the program is already
# stripped, and a static program has no debug package or build-id links to
# make.
#
#   cmake -DSOURCE=<source tree> -DBUILD=<build tree> -DWORK=<dir> -DARCH=<rpm arch>
#         -DNAME=<name> -DVERSION=<version> -DRELEASE=<rpm release>
#         -DCHANGELOG=<%changelog's text> -DREADME=<the package's README>
#         -DOUTPUT=<file.rpm> -P rpm-package.cmake
#
# The changelog's text is CHANGELOG.md's, which the build's configure wrote
# (changelog.cmake).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/source-date.cmake)
set(stage "${WORK}/stage")
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${stage}
                        ${CMAKE_COMMAND} --install "${BUILD}" --prefix /usr
                COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
execute_process(COMMAND gzip -9n "${stage}/usr/share/man/man1/${NAME}.1" COMMAND_ERROR_IS_FATAL ANY)
file(MAKE_DIRECTORY "${stage}/usr/share/licenses/${NAME}" "${stage}/usr/share/doc/${NAME}")
file(COPY_FILE "${SOURCE}/LICENSE" "${stage}/usr/share/licenses/${NAME}/LICENSE")
file(COPY_FILE "${README}" "${stage}/usr/share/doc/${NAME}/README")
# Every file the source date's time, those that an earlier build made too;
# the recipe's %install keeps them (cp -a).
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${stage}/*")
execute_process(COMMAND touch -h -d @${source_date_epoch} ${staged} COMMAND_ERROR_IS_FATAL ANY)

file(READ "${CHANGELOG}" rpm_changelog)
string(STRIP "${rpm_changelog}" rpm_changelog)
set(PROJECT_NAME "${NAME}")
set(PROJECT_VERSION "${VERSION}")
set(RPM_RELEASE "${RELEASE}")
configure_file("${SOURCE}/packaging/rpm/${NAME}.rpmbuild.in" "${WORK}/${NAME}.rpmbuild" @ONLY)

execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${source_date_epoch} TZ=UTC
            rpmbuild -bb --quiet --target ${ARCH}-linux
            --define "_topdir ${WORK}/rpmbuild"
            --define "_rpmfilename package.rpm"
            --define "_buildhost reproducible"
            --define "use_source_date_epoch_as_buildtime 1"
            --define "clamp_mtime_to_source_date_epoch 1"
            --define "_binary_payload w9.gzdio"
            --define "__os_install_post %{nil}"
            --define "debug_package %{nil}"
            --define "_build_id_links none"
            "${WORK}/${NAME}.rpmbuild"
    COMMAND_ERROR_IS_FATAL ANY)
# Named as the build names it (OUTPUT), not as rpmbuild would.
file(COPY_FILE "${WORK}/rpmbuild/RPMS/package.rpm" "${OUTPUT}")
