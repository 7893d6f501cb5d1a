// SPDX-License-Identifier: MIT
#include "chart_line.h"

namespace {

// Codes 0 to 31 would act on the device rather than show, so their line shows
// another character, the one 32 places higher (0x20..0x3F), once, and the
// second cell is left blank.
constexpr int control_range_end = 32;

// Writes value as exactly width digits of the given radix, zero-filled,
// most significant first, with upper-case letters above 9.
void put_digits(char* out, unsigned value, unsigned radix, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        const unsigned digit = value % radix;
        out[i] = static_cast<char>(digit < 10 ? '0' + digit : 'A' - 10 + digit);
        value /= radix;
    }
}

} // namespace

// 0xBA and 0xB3 are code page 437's double and single vertical lines.
void write_chart_line(TextStream& out, int code)
{
    const bool control = code < control_range_end;
    const char glyph = static_cast<char>(control ? code + 32 : code);
    const char glyphs[] = {'\xBA', glyph, ' ', control ? ' ' : glyph};
    out.write(std::string_view(glyphs, sizeof glyphs));

    char numbers[] = "\xB3"
                     "000 00 00000000"
                     "\xBA";
    const auto value = static_cast<unsigned>(code);
    put_digits(numbers + 1, value, 10, 3);
    put_digits(numbers + 5, value, 16, 2);
    put_digits(numbers + 8, value, 2, 8);
    out.write(std::string_view(numbers, sizeof numbers - 1));

    out.put('\n');
    // The newline is stored as CR LF: two bytes.
    static_assert(sizeof glyphs + (sizeof numbers - 1) + 2 == chart_line_size,
                  "a chart line is the glyph pair, the numbers and the line end");
}
