// SPDX-License-Identifier: MIT
// One line of the code page 437 chart: the glyph pair between box-drawing
// rules, then the code in decimal, hexadecimal and base 2.
#ifndef ASCII_CHART_CHART_LINE_H
#define ASCII_CHART_CHART_LINE_H

#include "text_stream.h"

// The chart has one line per single-byte code, 0 to 255 in order.
constexpr int chart_codes = 256;
// Each line's length in the file, CR LF included.
constexpr int chart_line_size = 23;

// Writes the line for code (0 to 255), newline included, to out.
void write_chart_line(TextStream& out, int code);

#endif
