# SPDX-License-Identifier: MIT
# CHANGELOG.md (Keep a Changelog): changelog_read is the one reader of it,
# for everything that needs it (the manual page's date, the .deb's and the
# RPM's changelogs, the release's refusals); changelog_write writes what it
# read as a package's changelog.

# changelog_read(<file> <version>): reads the changelog, whose headings are
# "## [Unreleased]" and "## [<version>] - <YYYY-MM-DD>", and stops, saying
# why, at any other "## " heading, or when its newest release is not the
# version given (the project's). Sets, in the caller's scope:
#   changelog_date        the newest release's date
#   changelog_unreleased  TRUE when Unreleased holds an entry, else FALSE
#   changelog_releases    every release's version, newest first
#   changelog_day_<version>, changelog_entries_<version>
#                         each release's date, and its entries' lines (the
#                         "- " lines and the lines that go on from them)
function(changelog_read file version)
    file(STRINGS "${file}" lines)
    set(section "")
    set(releases "")
    set(unreleased FALSE)
    foreach(line IN LISTS lines)
        if(line MATCHES "^## ")
            if(line STREQUAL "## [Unreleased]")
                set(section Unreleased)
            elseif(line MATCHES "^## \\[([0-9]+\\.[0-9]+\\.[0-9]+)\\] - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
                set(section "${CMAKE_MATCH_1}")
                list(APPEND releases "${section}")
                set(day_${section} "${CMAKE_MATCH_2}")
                set(entries_${section} "")
            else()
                message(FATAL_ERROR "CHANGELOG.md cannot be read: the heading '${line}' is neither "
                                    "'## [Unreleased]' nor '## [<version>] - <YYYY-MM-DD>'")
            endif()
        elseif(line MATCHES "^(- |  )")
            if(section STREQUAL Unreleased)
                set(unreleased TRUE)
            elseif(section)
                string(APPEND entries_${section} "${line}\n")
            endif()
        endif()
    endforeach()
    set(newest none)
    if(releases)
        list(GET releases 0 newest)
    endif()
    if(NOT newest STREQUAL version)
        message(FATAL_ERROR "CHANGELOG.md's newest release is ${newest}, not the project's version "
                            "${version}: record the release there first")
    endif()
    foreach(release IN LISTS releases)
        set(changelog_day_${release} "${day_${release}}" PARENT_SCOPE)
        set(changelog_entries_${release} "${entries_${release}}" PARENT_SCOPE)
    endforeach()
    set(changelog_date "${day_${newest}}" PARENT_SCOPE)
    set(changelog_unreleased ${unreleased} PARENT_SCOPE)
    set(changelog_releases ${releases} PARENT_SCOPE)
endfunction()

# changelog_write(<output> <style> <package> <maintainer> [<rpm release>]):
# writes what changelog_read read, every release newest first, in the style
# named:
#   DEBIAN  what usr/share/doc/<package>/changelog must be in a Debian
#           package: one entry per release, its items as the entry's
#           bullets, signed and dated at midnight UTC of the release's date,
#           a minute later for each earlier release of that day;
#   RPM     an rpmbuild recipe's %changelog: one entry per release, headed
#           by its date, the packager and <version>-<rpm release>, its
#           items as "-" lines.
# In plain text: Markdown's code marks go, and a link keeps its text.
function(changelog_write output style package maintainer)
    set(rpm_release "${ARGN}")
    # Each Debian entry must be later than the one before it: a release on
    # the day of an earlier one is dated a minute after it.
    set(oldest_first ${changelog_releases})
    list(REVERSE oldest_first)
    set(day "")
    foreach(release IN LISTS oldest_first)
        if(changelog_day_${release} STREQUAL day)
            math(EXPR minute "${minute} + 1")
        else()
            set(day "${changelog_day_${release}}")
            set(minute 0)
        endif()
        set(minute_${release} ${minute})
    endforeach()
    set(text "")
    foreach(release IN LISTS changelog_releases)
        set(entries "${changelog_entries_${release}}")
        if(style STREQUAL DEBIAN)
            changelog_date(date "${changelog_day_${release}} 00:00 UTC + ${minute_${release}} minutes" -R)
            string(REGEX REPLACE "(^|\n)  " "\\1    " entries "${entries}")
            string(REGEX REPLACE "(^|\n)- " "\\1  * " entries "${entries}")
            string(APPEND text "${package} (${release}) unstable; urgency=medium\n\n"
                               "${entries}\n -- ${maintainer}  ${date}\n\n")
        else()
            changelog_date(date "${changelog_day_${release}}" "+%a %b %d %Y")
            string(APPEND text "* ${date} ${maintainer} - ${release}-${rpm_release}\n${entries}\n")
        endif()
    endforeach()
    string(REPLACE "`" "" text "${text}")
    string(REGEX REPLACE "\\[([^]]*)\\]\\([^)]*\\)" "\\1" text "${text}")
    string(STRIP "${text}" text)
    file(WRITE "${output}" "${text}\n")
endfunction()

# The day given (YYYY-MM-DD: its midnight UTC), or a time that date -d takes,
# in date's format given.
function(changelog_date result day format)
    execute_process(COMMAND date -u ${format} -d "${day}" OUTPUT_VARIABLE date
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${result} "${date}" PARENT_SCOPE)
endfunction()
