# SPDX-License-Identifier: MIT
# The release's checksums and signatures: SHA256SUMS, one line for every
# other file; and, with the publisher's key, each RPM signed by rpm's own
# signature (rpm -K verifies it once the key is imported), SHA256SUMS made
# again over them, and SHA256SUMS.asc, an ASCII-armoured detached signature
# of SHA256SUMS, made after every other file. The key is a key id or
# fingerprint in the caller's GnuPG keyring (GNUPGHOME as usual), with no
# passphrase to ask for.
#
# release.cmake includes this file. Run as a script, it signs a release
# already made:
#   cmake -DRELEASE_DIR=<dir> -DKEY=<key> -P sign-release.cmake
cmake_minimum_required(VERSION 3.25)

# Writes dir/SHA256SUMS, a line for each other file of dir, in name order,
# and checks it as a user does, with sha256sum.
function(release_write_sums dir)
    file(GLOB files RELATIVE "${dir}" "${dir}/*")
    list(REMOVE_ITEM files SHA256SUMS SHA256SUMS.asc)
    list(SORT files)
    set(sums "")
    foreach(name IN LISTS files)
        file(SHA256 "${dir}/${name}" sum)
        string(APPEND sums "${sum}  ${name}\n")
    endforeach()
    file(WRITE "${dir}/SHA256SUMS" "${sums}")
    execute_process(COMMAND sha256sum --check --quiet --strict SHA256SUMS WORKING_DIRECTORY "${dir}"
                    RESULT_VARIABLE checked)
    if(NOT checked EQUAL 0)
        message(FATAL_ERROR "sha256sum --check does not accept ${dir}/SHA256SUMS")
    endif()
endfunction()

# Stops, saying why, unless key names a secret key in the keyring that can
# sign now: one that is there, not expired and not revoked.
function(release_check_key key)
    execute_process(COMMAND gpg --batch --with-colons --list-secret-keys -- "${key}"
                    RESULT_VARIABLE listed OUTPUT_VARIABLE keys ERROR_QUIET)
    if(NOT listed EQUAL 0)
        message(FATAL_ERROR "ASCII_CHART_GPG_KEY is ${key}, which names no secret key in the "
                            "GnuPG keyring (GNUPGHOME): the release is not made")
    endif()
    if(keys MATCHES "(^|\n)sec:e:")
        message(FATAL_ERROR "ASCII_CHART_GPG_KEY is ${key}, which has expired: the release is not made")
    endif()
    if(keys MATCHES "(^|\n)sec:r:")
        message(FATAL_ERROR "ASCII_CHART_GPG_KEY is ${key}, which is revoked: the release is not made")
    endif()
    execute_process(COMMAND gpg --batch --local-user "${key}" --detach-sign --output -
                    INPUT_FILE "${CMAKE_CURRENT_FUNCTION_LIST_FILE}" OUTPUT_QUIET
                    RESULT_VARIABLE signed ERROR_VARIABLE why)
    if(NOT signed EQUAL 0)
        string(STRIP "${why}" why)
        message(FATAL_ERROR "ASCII_CHART_GPG_KEY is ${key}, which cannot sign (${why}): the "
                            "release is not made")
    endif()
endfunction()

# Signs the release in dir with key: the RPMs, then SHA256SUMS afresh, then
# SHA256SUMS.asc. rpmsign is told which gpg to run: Debian's rpm macros
# name gpg2, which Debian's GnuPG does not install.
function(release_sign dir key)
    file(GLOB rpms "${dir}/*.rpm")
    foreach(rpm IN LISTS rpms)
        execute_process(COMMAND rpmsign --addsign --define "_gpg_name ${key}"
                                --define "__gpg /usr/bin/gpg" "${rpm}"
                        RESULT_VARIABLE signed OUTPUT_VARIABLE output ERROR_VARIABLE output)
        if(NOT signed EQUAL 0)
            message(FATAL_ERROR "rpmsign could not sign ${rpm}:\n${output}")
        endif()
    endforeach()
    release_write_sums("${dir}")
    execute_process(COMMAND gpg --batch --yes --local-user "${key}" --armor --detach-sign
                            --output "${dir}/SHA256SUMS.asc" "${dir}/SHA256SUMS"
                    COMMAND_ERROR_IS_FATAL ANY)
    message(STATUS "release: signed with ${key}: the RPMs and SHA256SUMS.asc")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    release_check_key("${KEY}")
    release_sign("${RELEASE_DIR}" "${KEY}")
endif()
