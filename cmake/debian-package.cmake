# SPDX-License-Identifier: MIT
# Makes the Debian package from a staged install, with Debian's own tools:
# dpkg-shlibdeps works out the dependencies, dpkg-gencontrol writes the
# control file (with Installed-Size), and dpkg-deb --root-owner-group builds
# the package, its members 0644 root/root and every time stamp clamped to
# SOURCE_DATE_EPOCH. Manual page and changelog go in compressed, and the
# program stripped, as Debian's helpers leave them.
#
#   cmake -DSOURCE=<source tree> -DBUILD=<build tree> -DWORK=<dir> -DPACKAGE=<name>
#         -DSTRIP=<strip> -DARCH=<Debian architecture> -DOUTPUT=<file.deb>
#         -P debian-package.cmake
#
# For another architecture than the machine's, Debian's tools are told it
# (DEB_HOST_ARCH), and dpkg-shlibdeps takes the dependencies from that
# architecture's own C library, installed beside the machine's (multiarch:
# libc6:<arch>).
#
# WORK holds debian/control and debian/changelog; the package's tree is
# staged in WORK/debian/<package>, where Debian's tools expect it.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/source-date.cmake)
set(root "${WORK}/debian/${PACKAGE}")
file(REMOVE_RECURSE "${root}")
file(MAKE_DIRECTORY "${root}/DEBIAN")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${root}
                        ${CMAKE_COMMAND} --install "${BUILD}" --prefix /usr
                COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)

file(GLOB programs "${root}/usr/bin/*")
foreach(program IN LISTS programs)
    # The compilers' identification goes too, as Debian's own tools remove it.
    execute_process(COMMAND "${STRIP}" --remove-section=.comment "${program}"
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# gzip -n: no name or time stamp in the header.
file(GLOB_RECURSE compressed "${root}/usr/share/man/*" "${root}/usr/share/doc/*/changelog")
foreach(file IN LISTS compressed)
    execute_process(COMMAND gzip -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# Run where they find debian/control, which dpkg-shlibdeps reads too.
execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_HOST_ARCH=${ARCH}
                        dpkg-shlibdeps -Tdebian/substvars ${programs}
                WORKING_DIRECTORY "${WORK}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_HOST_ARCH=${ARCH}
                        dpkg-gencontrol -Tdebian/substvars -fdebian/files "-P${root}"
                WORKING_DIRECTORY "${WORK}" COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE files RELATIVE "${root}" "${root}/usr/*")
list(SORT files)
execute_process(COMMAND md5sum ${files} WORKING_DIRECTORY "${root}"
                OUTPUT_FILE "${root}/DEBIAN/md5sums" COMMAND_ERROR_IS_FATAL ANY)

# Directories made by the install, and the control files, have the modes the
# builder's umask gave them; a package's are the same for every builder.
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${root}/*")
foreach(entry IN ITEMS "${root}" LISTS entries)
    if(IS_DIRECTORY "${entry}")
        file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
             GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    elseif(entry MATCHES "/DEBIAN/")
        file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
endforeach()
# dpkg-deb clamps later times to SOURCE_DATE_EPOCH, but leaves earlier ones,
# such as those of files that an earlier configure made: every entry gets it.
list(APPEND entries "${root}")
execute_process(COMMAND touch -h -d @${source_date_epoch} ${entries} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${source_date_epoch}
                        dpkg-deb --root-owner-group --build "${root}" "${OUTPUT}"
                COMMAND_ERROR_IS_FATAL ANY)
