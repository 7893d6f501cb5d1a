# SPDX-License-Identifier: MIT
# Writes CHANGELOG.md (Keep a Changelog) as a Debian changelog, which is what
# a Debian package's usr/share/doc/<package>/changelog must be: one entry per
# release, its items as the entry's bullets, dated at midnight UTC of the
# release's date, in plain text: Markdown's code marks go, and a link
# keeps its text. The unreleased section is left out. The newest release's
# version is left in the variable that latest names.
function(write_debian_changelog markdown output package maintainer latest)
    file(STRINGS "${markdown}" lines)
    set(newest "")
    set(text "")
    set(entry "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^## ")
            string(APPEND text "${entry}")
            set(entry "")
            if(line MATCHES "^## \\[([0-9][^]]*)\\] - ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
                set(version "${CMAKE_MATCH_1}")
                if(NOT newest)
                    set(newest "${version}")
                endif()
                debian_date(date "${CMAKE_MATCH_2}" "${CMAKE_MATCH_3}" "${CMAKE_MATCH_4}")
                string(APPEND text "${package} (${version}) unstable; urgency=medium\n\n")
                set(entry "\n -- ${maintainer}  ${date}\n\n")
            endif()
        elseif(entry AND line MATCHES "^- (.*)")
            string(APPEND text "  * ${CMAKE_MATCH_1}\n")
        elseif(entry AND line MATCHES "^  (.*)")
            string(APPEND text "    ${CMAKE_MATCH_1}\n")
        endif()
    endforeach()
    string(APPEND text "${entry}")
    string(REPLACE "`" "" text "${text}")
    string(REGEX REPLACE "\\[([^]]*)\\]\\([^)]*\\)" "\\1" text "${text}")
    string(STRIP "${text}" text)
    file(WRITE "${output}" "${text}\n")
    set(${latest} "${newest}" PARENT_SCOPE)
endfunction()

# "Tue, 22 Dec 2026 00:00:00 +0000" for the given year, month and day.
function(debian_date result year month day)
    execute_process(COMMAND date -u -R -d "${year}-${month}-${day}"
                    OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${result} "${date}" PARENT_SCOPE)
endfunction()
