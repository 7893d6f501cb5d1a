# SPDX-License-Identifier: MIT
# Writes the manual page with the chart in it, as code page 437 shows it:
# the lines of the file that the program wrote, which must be the chart
# (tests/ASCII.TXT), read through iconv's code page 437 (code 127 as the
# house that code page 437 draws), each character that roff would change
# escaped, and a fallback of "?" for each one that a device other than
# UTF-8's cannot show (the POSIX locale's ASCII), so that man renders the
# page without a warning anywhere.
#
#   cmake -DTEMPLATE=<page with @CHART_ROFF@> -DCHART=<the program's ASCII.TXT>
#         -DGOLDEN=<tests/ASCII.TXT> -DOUTPUT=<page> -P manual-page.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${CHART}" "${GOLDEN}" RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "the program wrote ${CHART}, which is not the chart (${GOLDEN})")
endif()
# Each character as its code point, eight hexadecimal digits.
execute_process(COMMAND iconv -f CP437 -t UTF-32BE "${CHART}" OUTPUT_FILE "${CHART}.utf32"
                COMMAND_ERROR_IS_FATAL ANY)
file(READ "${CHART}.utf32" code_points HEX)
string(REGEX MATCHALL "........" code_points "${code_points}")
# The ASCII characters that roff takes for requests or changes as it sets
# them, and what stands for each.
set(escapes "\\=\\e" "-=\\-" "'=\\(aq" "`=\\(ga" "^=\\(ha" "~=\\(ti" ".=\\&.")
set(roff "")
set(line "")
set(others "")
foreach(code_point IN LISTS code_points)
    math(EXPR value "0x${code_point}")
    if(value EQUAL 10)
        string(APPEND roff "${line}\n")
        set(line "")
        continue()
    elseif(value EQUAL 13 OR value EQUAL 12)
        # The CR of each line end and the closing form feed show nothing.
        continue()
    elseif(value EQUAL 127)
        # iconv's DEL, which code page 437 draws as a house.
        set(value 8962)
    endif()
    if(value LESS 128)
        string(ASCII ${value} character)
        foreach(escape IN LISTS escapes)
            string(FIND "${escape}" "=" at)
            string(SUBSTRING "${escape}" 0 ${at} plain)
            if(character STREQUAL plain)
                math(EXPR at "${at} + 1")
                string(SUBSTRING "${escape}" ${at} -1 character)
                break()
            endif()
        endforeach()
        string(APPEND line "${character}")
    else()
        math(EXPR name "${value}" OUTPUT_FORMAT HEXADECIMAL)
        string(SUBSTRING "${name}" 2 -1 name)
        string(TOUPPER "${name}" name)
        string(LENGTH "${name}" digits)
        while(digits LESS 4)
            string(PREPEND name "0")
            math(EXPR digits "${digits} + 1")
        endwhile()
        string(APPEND line "\\[u${name}]")
        list(APPEND others ${name})
    endif()
endforeach()
list(REMOVE_DUPLICATES others)
set(fallbacks "")
foreach(name IN LISTS others)
    string(APPEND fallbacks ".if !c\\[u${name}] .fchar \\[u${name}] ?\n")
endforeach()
set(CHART_ROFF ".if !'\\*[.T]'utf8' \\{\\\n${fallbacks}.\\}\n.RS\n.nf\n${roff}.fi\n.RE")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
