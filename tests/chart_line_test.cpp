// SPDX-License-Identifier: MIT
#include "chart_line.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

// The lines for the given codes, as the renderer writes them to a file.
std::string render(const std::vector<int>& codes)
{
    TempDir dir;
    // The path is a temporary that lasts only for this statement, which is enough, as the
    // constructor opens the file at once.
    TextStream out((dir / "lines").c_str());
    for (int code : codes)
        write_chart_line(out, code);
    // Closing must come before reading: up to 8192 bytes wait in the stream's buffer, so even all
    // 256 lines reach the file only here.
    EXPECT_EQ(out.close(), 0);
    return read_file(dir / "lines");
}

std::string all_lines()
{
    std::vector<int> codes;
    for (int code = 0; code < chart_codes; ++code)
        codes.push_back(code);
    return render(codes);
}

// A code and its line's 23 expected bytes, as upper-case hexadecimal pairs with a space between.
struct SampleLine {
    int code;
    const char* bytes;
};

// GoogleTest finds this by argument-dependent lookup and names the code in its messages, where it
// would otherwise dump the struct's raw bytes.
void PrintTo(const SampleLine& sample, std::ostream* out)
{
    *out << "code " << sample.code;
}

class ChartLineSample : public testing::TestWithParam<SampleLine> {};

TEST_P(ChartLineSample, HasTheDocumentedBytes)
{
    EXPECT_EQ(hex_bytes(render({GetParam().code})), GetParam().bytes);
}

// Codes 31 and 32 stand on either side of the control range: 31 shows 0x3F and a blank, 32 shows
// itself twice. Code 10 would gain a CR if its glyph were written raw, and 171 (AB) needs
// hexadecimal letters.
INSTANTIATE_TEST_SUITE_P(
    DocumentedLines, ChartLineSample,
    testing::Values(
        SampleLine{0, "BA 20 20 20 B3 30 30 30 20 30 30 20 30 30 30 30 30 30 30 30 BA 0D 0A"},
        SampleLine{10, "BA 2A 20 20 B3 30 31 30 20 30 41 20 30 30 30 30 31 30 31 30 BA 0D 0A"},
        SampleLine{13, "BA 2D 20 20 B3 30 31 33 20 30 44 20 30 30 30 30 31 31 30 31 BA 0D 0A"},
        SampleLine{26, "BA 3A 20 20 B3 30 32 36 20 31 41 20 30 30 30 31 31 30 31 30 BA 0D 0A"},
        SampleLine{31, "BA 3F 20 20 B3 30 33 31 20 31 46 20 30 30 30 31 31 31 31 31 BA 0D 0A"},
        SampleLine{32, "BA 20 20 20 B3 30 33 32 20 32 30 20 30 30 31 30 30 30 30 30 BA 0D 0A"},
        SampleLine{65, "BA 41 20 41 B3 30 36 35 20 34 31 20 30 31 30 30 30 30 30 31 BA 0D 0A"},
        SampleLine{127, "BA 7F 20 7F B3 31 32 37 20 37 46 20 30 31 31 31 31 31 31 31 BA 0D 0A"},
        SampleLine{171, "BA AB 20 AB B3 31 37 31 20 41 42 20 31 30 31 30 31 30 31 31 BA 0D 0A"},
        SampleLine{255, "BA FF 20 FF B3 32 35 35 20 46 46 20 31 31 31 31 31 31 31 31 BA 0D 0A"}),
    [](const testing::TestParamInfo<SampleLine>& info) {
        // A test name may hold only letters, digits and underscores, and must be unique, as in
        // Code65.
        return "Code" + std::to_string(info.param.code);
    });

// Reads the columns of every line back with strtol rather than comparing to a
// second rendering, so a fault shared by two renderings cannot hide.
TEST(ChartLine, EveryCodeReadsBackFromItsColumns)
{
    const std::string lines = all_lines();
    // Fatal, since the slices below rely on it: with a line missing, substr would throw or the
    // columns would shift.
    ASSERT_EQ(lines.size(), 256u * 23);
    for (int code = 0; code < chart_codes; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        // Code 65, for example, starts at offset 23 * 65 = 1495.
        const std::string line = lines.substr(23 * static_cast<std::size_t>(code), 23);
        EXPECT_EQ(line[0], '\xBA');
        EXPECT_EQ(line[4], '\xB3');
        EXPECT_EQ(line[8], ' ');
        EXPECT_EQ(line[11], ' ');
        EXPECT_EQ(line.substr(20), "\xBA\r\n");

        const bool control = code < 32;
        // Where char is signed, 0xAB would compare as -85, not 171, without the cast.
        EXPECT_EQ(static_cast<unsigned char>(line[1]), control ? code + 32 : code);
        EXPECT_EQ(line[2], ' ');
        EXPECT_EQ(static_cast<unsigned char>(line[3]), control ? ' ' : code);

        const std::string decimal = line.substr(5, 3);
        const std::string hex = line.substr(9, 2);
        const std::string binary = line.substr(12, 8);
        // The digits are checked first because strtol also takes leading blanks, a sign or a 0x
        // prefix: "+65" would read back as 65.
        EXPECT_EQ(decimal.find_first_not_of("0123456789"), std::string::npos) << decimal;
        EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos) << hex;
        EXPECT_EQ(binary.find_first_not_of("01"), std::string::npos) << binary;
        EXPECT_EQ(std::strtol(decimal.c_str(), nullptr, 10), code);
        EXPECT_EQ(std::strtol(hex.c_str(), nullptr, 16), code);
        EXPECT_EQ(std::strtol(binary.c_str(), nullptr, 2), code);
    }
}

// A device would act on a control byte in a glyph cell. The only bytes below
// 0x20 must be the line ends; DEL (0x7F), code page 437's house, stands only
// as code 127's own glyphs.
TEST(ChartLine, NoControlByteOutsideTheLineEndsButCode127)
{
    const std::string lines = all_lines();
    // 127 * 23 = 2921, so the two DEL glyphs are at offsets 2922 and 2924.
    const std::size_t line_127 = 127u * chart_line_size;
    for (std::size_t offset = 0; offset < lines.size(); ++offset) {
        const auto byte = static_cast<unsigned char>(lines[offset]);
        if (offset % chart_line_size == 21)
            EXPECT_EQ(byte, '\r') << "at " << offset;
        else if (offset % chart_line_size == 22)
            EXPECT_EQ(byte, '\n') << "at " << offset;
        else if (offset == line_127 + 1 || offset == line_127 + 3)
            EXPECT_EQ(byte, 0x7F) << "at " << offset;
        else
            EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << "at " << offset;
    }
}

} // namespace
