// SPDX-License-Identifier: MIT
// The DOS start-up's reading of the command tail, on the host: what it takes
// for the argument, and that it writes nothing outside the tail's 128 bytes,
// whatever the length byte says.
#include "command_tail.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

struct TailCase {
    const char* name;
    unsigned char length; // the length byte, as DOS gave it or not
    std::string text;     // what follows it, with a carriage return after
    std::string argument; // "" for none
};

const std::string longest(command_tail_text_max, 'x');

const TailCase tail_cases[] = {
    {"Empty", 0, "", ""},
    {"OnlyBlanks", 3, " \t ", ""},
    {"OneArgument", 4, " /? ", "/?"},
    {"TabsAroundTheArgument", 8, "\t--help\t", "--help"},
    {"TwoWordsAreOne", 4, " a b", "a b"},
    {"Longest", command_tail_text_max, longest, longest},
    // Length bytes past the 126 characters that fit, over a text with no
    // carriage return where DOS would put one.
    {"LengthPastTheText", 127, std::string(127, 'y'), std::string(command_tail_text_max, 'y')},
    {"LengthByteAtItsMost", 255, std::string(127, 'z'), std::string(command_tail_text_max, 'z')},
};

void PrintTo(const TailCase& tail, std::ostream* out)
{
    *out << tail.name;
}

class CommandTail : public testing::TestWithParam<TailCase> {};

TEST_P(CommandTail, TakesTheArgumentAndWritesOnlyInTheTail)
{
    const TailCase& given = GetParam();
    constexpr unsigned char guard = 0xA5;
    struct {
        unsigned char before[16];
        unsigned char tail[command_tail_size];
        unsigned char after[16];
    } memory;
    std::memset(&memory, guard, sizeof memory);
    memory.tail[0] = given.length;
    std::copy(given.text.begin(), given.text.end(), memory.tail + 1);
    if (given.text.size() < command_tail_size - 1)
        memory.tail[1 + given.text.size()] = '\r';

    const char* argument = command_tail_argument(memory.tail);
    EXPECT_EQ(argument == nullptr ? "" : std::string(argument), given.argument);
    EXPECT_TRUE(std::all_of(std::begin(memory.before), std::end(memory.before),
                            [](unsigned char byte) { return byte == guard; }))
        << "a byte before the tail was written";
    EXPECT_TRUE(std::all_of(std::begin(memory.after), std::end(memory.after),
                            [](unsigned char byte) { return byte == guard; }))
        << "a byte after the tail was written";
}

INSTANTIATE_TEST_SUITE_P(Dos, CommandTail, testing::ValuesIn(tail_cases),
                         [](const testing::TestParamInfo<TailCase>& info) {
                             return info.param.name;
                         });

} // namespace
