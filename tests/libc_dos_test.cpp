// SPDX-License-Identifier: MIT
// The DOS build's own C functions (chart/libc_dos.cpp), on the host, built
// under names of their own and judged against the host's C library: moves
// that overlap either way, counts of nothing, a byte not found, the sign of a
// comparison, bytes above 0x7F.
#include <cstddef>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

// The DOS functions, built here under names of their own beside the host's.
// Where the host's compiler turns one of their loops into a call of the
// host's function, it keeps what the loop does, faults and all.
#define ASCII_CHART_DOS_C_NAME(name) dos_##name
#include "libc_dos.cpp"

namespace {

// Bytes, each different, with room around every move.
std::string pattern()
{
    std::string bytes;
    for (int i = 0; i < 48; ++i)
        bytes += static_cast<char>(0x41 + i * 3);
    return bytes;
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

struct MoveCase {
    const char* name;
    std::size_t to, from, count;
};

const MoveCase move_cases[] = {
    {"Apart", 30, 2, 12},
    {"OverlapWithTheTargetAfter", 5, 2, 20},
    {"OverlapWithTheTargetBefore", 2, 5, 20},
    {"SamePlace", 7, 7, 9},
    {"OneByte", 40, 3, 1},
    {"Nothing", 10, 20, 0},
};

class DosMove : public testing::TestWithParam<MoveCase> {};

TEST_P(DosMove, MovesAsTheCLibraryDoes)
{
    const MoveCase& move = GetParam();
    std::string expected = pattern();
    std::memmove(expected.data() + move.to, expected.data() + move.from, move.count);
    std::string moved = pattern();
    EXPECT_EQ(dos_memmove(moved.data() + move.to, moved.data() + move.from, move.count),
              moved.data() + move.to);
    EXPECT_EQ(moved, expected) << "memmove";

    // memcpy is for bytes that do not overlap.
    if (move.to + move.count <= move.from || move.from + move.count <= move.to) {
        std::string copied = pattern();
        EXPECT_EQ(dos_memcpy(copied.data() + move.to, copied.data() + move.from, move.count),
                  copied.data() + move.to);
        EXPECT_EQ(copied, expected) << "memcpy";
    }
}

INSTANTIATE_TEST_SUITE_P(Dos, DosMove, testing::ValuesIn(move_cases),
                         [](const testing::TestParamInfo<MoveCase>& info) {
                             return info.param.name;
                         });

struct SearchCase {
    const char* name;
    std::string bytes;
    int byte;
    std::size_t count;
};

const SearchCase search_cases[] = {
    {"FindsTheFirst", "abcabc", 'b', 6},
    {"FindsTheLast", "abcdef", 'f', 6},
    {"NotFound", "abcdef", 'z', 6},
    {"NotWithinTheCount", "abcdef", 'f', 5},
    {"InNothing", "abc", 'a', 0},
    {"ByteAbove0x7F",
     "a\xFF"
     "b",
     0xFF, 3},
    {"ByteAsANegativeInt",
     "a\xFF"
     "b",
     -1, 3},
};

class DosSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(DosSearch, FindsAsTheCLibraryDoes)
{
    const SearchCase& search = GetParam();
    const char* bytes = search.bytes.data();
    EXPECT_EQ(dos_memchr(bytes, search.byte, search.count),
              std::memchr(bytes, search.byte, search.count));
}

INSTANTIATE_TEST_SUITE_P(Dos, DosSearch, testing::ValuesIn(search_cases),
                         [](const testing::TestParamInfo<SearchCase>& info) {
                             return info.param.name;
                         });

struct CompareCase {
    const char* name;
    std::string left, right;
    std::size_t count;
};

const CompareCase compare_cases[] = {
    {"Equal", "abcd", "abcd", 4},
    {"LessAtTheFirstByte", "abcd", "bbcd", 4},
    {"GreaterAtTheFirstByte", "bbcd", "abcd", 4},
    {"LessAtTheLastByte", "abcd", "abce", 4},
    {"GreaterAtTheLastByte", "abce", "abcd", 4},
    {"DifferenceBeyondTheCount", "abcd", "abce", 3},
    {"Nothing", "a", "b", 0},
    {"BytesAbove0x7FAreGreater", "\x80", "\x7F", 1},
};

class DosCompare : public testing::TestWithParam<CompareCase> {};

TEST_P(DosCompare, OrdersAsTheCLibraryDoes)
{
    const CompareCase& compare = GetParam();
    EXPECT_EQ(sign(dos_memcmp(compare.left.data(), compare.right.data(), compare.count)),
              sign(std::memcmp(compare.left.data(), compare.right.data(), compare.count)));
}

INSTANTIATE_TEST_SUITE_P(Dos, DosCompare, testing::ValuesIn(compare_cases),
                         [](const testing::TestParamInfo<CompareCase>& info) {
                             return info.param.name;
                         });

TEST(DosLength, CountsUpToTheFirstNul)
{
    for (const char* text : {"", "a", "ASCHART", "ab\0cd"})
        EXPECT_EQ(dos_strlen(text), std::strlen(text)) << text;
}

} // namespace
