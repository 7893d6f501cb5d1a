# SPDX-License-Identifier: MIT
# Writes CHANGELOG.md (Keep a Changelog) as a package's changelog, in the
# style that style names:
#   DEBIAN  what usr/share/doc/<package>/changelog must be in a Debian
#           package: one entry per release, its items as the entry's
#           bullets, signed and dated at midnight UTC of the release's date;
#   RPM     an rpmbuild recipe's %changelog: one entry per release, headed
#           by its date, the packager and <version>-1, its items as "-"
#           lines.
# In plain text: Markdown's code marks go, and a link keeps its text. The
# unreleased section is left out. The newest release's version is left in
# the variable that latest names.
function(write_changelog markdown output style package maintainer latest)
    file(STRINGS "${markdown}" lines)
    set(newest "")
    set(text "")
    set(entry "")
    if(style STREQUAL DEBIAN)
        set(bullet "  * ")
        set(continued "    ")
    else()
        set(bullet "- ")
        set(continued "  ")
    endif()
    foreach(line IN LISTS lines)
        if(line MATCHES "^## ")
            string(APPEND text "${entry}")
            set(entry "")
            if(line MATCHES "^## \\[([0-9][^]]*)\\] - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
                set(version "${CMAKE_MATCH_1}")
                set(day "${CMAKE_MATCH_2}")
                if(NOT newest)
                    set(newest "${version}")
                endif()
                if(style STREQUAL DEBIAN)
                    changelog_date(date "${day}" -R)
                    string(APPEND text "${package} (${version}) unstable; urgency=medium\n\n")
                    set(entry "\n -- ${maintainer}  ${date}\n\n")
                else()
                    changelog_date(date "${day}" "+%a %b %d %Y")
                    string(APPEND text "* ${date} ${maintainer} - ${version}-1\n")
                    set(entry "\n")
                endif()
            endif()
        elseif(entry AND line MATCHES "^- (.*)")
            string(APPEND text "${bullet}${CMAKE_MATCH_1}\n")
        elseif(entry AND line MATCHES "^  (.*)")
            string(APPEND text "${continued}${CMAKE_MATCH_1}\n")
        endif()
    endforeach()
    string(APPEND text "${entry}")
    string(REPLACE "`" "" text "${text}")
    string(REGEX REPLACE "\\[([^]]*)\\]\\([^)]*\\)" "\\1" text "${text}")
    string(STRIP "${text}" text)
    file(WRITE "${output}" "${text}\n")
    set(${latest} "${newest}" PARENT_SCOPE)
endfunction()

# The day given (YYYY-MM-DD), at midnight UTC, in date's format given.
function(changelog_date result day format)
    execute_process(COMMAND date -u ${format} -d "${day}" OUTPUT_VARIABLE date
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${result} "${date}" PARENT_SCOPE)
endfunction()
