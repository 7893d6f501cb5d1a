// SPDX-License-Identifier: MIT
// The DOS command tail: the text typed after a program's name, which DOS
// hands over in the program segment prefix, at offset 0x80, as 128 bytes: a
// length byte, up to 126 characters, and a carriage return after them.
#ifndef ASCII_CHART_COMMAND_TAIL_H
#define ASCII_CHART_COMMAND_TAIL_H

#include <cstddef>

constexpr std::size_t command_tail_size = 128;
// The length byte and the carriage return leave this many for the text.
constexpr std::size_t command_tail_text_max = command_tail_size - 2;

// The tail, less the blanks around it, is the one argument: ended in place by
// a NUL over the blank or carriage return after it. A tail of nothing but
// blanks is none (nullptr). DOS hands the tail over as one text, so "a b" is
// one argument. A length byte past 126 is taken as 126, so that nothing is
// read or written outside the tail's 128 bytes.
inline char* command_tail_argument(unsigned char (&tail)[command_tail_size])
{
    const std::size_t length = tail[0] < command_tail_text_max ? tail[0] : command_tail_text_max;
    char* first = reinterpret_cast<char*>(tail + 1);
    char* end = first + length;
    while (first < end && (*first == ' ' || *first == '\t'))
        ++first;
    while (end > first && (end[-1] == ' ' || end[-1] == '\t'))
        --end;
    if (first == end)
        return nullptr;
    *end = '\0';
    return first;
}

#endif
