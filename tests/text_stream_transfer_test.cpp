// SPDX-License-Identifier: MIT
// The stream's transfer rules, against a scripted file layer: how partial
// writes, writes that store nothing, errors and a failing close end, and
// that the stream closes the descriptor it opened, once.
#include "text_stream.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_file.h"

namespace {

using fake_file::store_all;

constexpr std::size_t buffer = TextStream::buffer_size;

// Bytes without a newline, so that the stream stores them as they are.
std::string text_of(std::size_t size)
{
    std::string text;
    for (std::size_t i = 0; i < size; ++i)
        text += static_cast<char>('a' + i % 26);
    return text;
}

struct TransferCase {
    const char* name;
    std::size_t given; // bytes given to the stream, in one write
    fake_file::Script script;
    int closed;              // what close() yields
    std::size_t stored;      // how many of the bytes the file gets
    std::size_t write_calls; // how many writes the stream makes
};

const TransferCase transfer_cases[] = {
    {"AllInOneWriteAtClose", 100, {}, 0, 100, 1},
    {"NothingGivenNothingWritten", 0, {}, 0, 0, 0},
    {"FullBufferWrittenWhenMoreComes", buffer + 100, {}, 0, buffer + 100, 2},
    {"PartialWritesContinued", 100, {7, {40, 25}}, 0, 100, 3},
    {"WriteStoringNothingFailsAtOnce", 100, {7, {0}}, -1, 0, 1},
    {"ErrorFails", 100, {7, {-1}}, -1, 0, 1},
    {"ErrorAfterPartialKeepsThePart", 100, {7, {40, -1}}, -1, 40, 2},
    {"ScriptedFailureDropsEveryLaterByte", 3 * buffer, {7, {-1}}, -1, 0, 1},
    {"FailureInSecondBufferKeepsTheFirst", 3 * buffer, {7, {store_all, -1}}, -1, buffer, 2},
    {"FailingCloseFails", 100, {7, {}, true}, -1, 100, 1},
    // More than a buffer's worth, which would otherwise be written out to
    // the descriptor the open did not give.
    {"FailedOpenWritesNothing", 3 * buffer, {-1, {}}, -1, 0, 0},
    // Started with standard input closed, the program gets descriptor 0.
    {"DescriptorZeroIsAFile", 100, {0, {}}, 0, 100, 1},
};

void PrintTo(const TransferCase& transfer, std::ostream* out)
{
    *out << transfer.name;
}

class TextStreamTransfer : public testing::TestWithParam<TransferCase> {};

// Each stream is closed, given more than a buffer's worth, closed again and
// destroyed: what follows the first close must call nothing at all, whatever
// descriptor the open gave.
TEST_P(TextStreamTransfer, EndsAsScripted)
{
    const TransferCase& transfer = GetParam();
    fake_file::start(transfer.script);
    const std::string text = text_of(transfer.given);
    {
        TextStream out("ASCII.TXT");
        out.write(text);
        EXPECT_EQ(out.close(), transfer.closed);
        out.write(text_of(3 * buffer));
        EXPECT_EQ(out.close(), -1) << "a second close";
    }
    const fake_file::Record& record = fake_file::record();
    EXPECT_EQ(record.opened, std::vector<std::string>{"ASCII.TXT"});
    EXPECT_EQ(record.written_to.size(), transfer.write_calls);
    for (int fd : record.written_to)
        EXPECT_EQ(fd, transfer.script.descriptor) << "a write to another descriptor";
    EXPECT_TRUE(record.stored == text.substr(0, transfer.stored))
        << "stored " << record.stored.size() << " bytes, not the first " << transfer.stored;
    const std::vector<int> opened_once = transfer.script.descriptor < 0
                                             ? std::vector<int>{}
                                             : std::vector{transfer.script.descriptor};
    EXPECT_EQ(record.closed, opened_once);
}

INSTANTIATE_TEST_SUITE_P(Script, TextStreamTransfer, testing::ValuesIn(transfer_cases),
                         [](const testing::TestParamInfo<TransferCase>& info) {
                             return info.param.name;
                         });

TEST(TextStreamTransfer, DestroyedUnclosedTransfersAndClosesOnce)
{
    fake_file::start({});
    {
        TextStream out("ASCII.TXT");
        out.write("kept\n");
    }
    EXPECT_EQ(fake_file::record().stored, "kept\r\n");
    EXPECT_EQ(fake_file::record().closed, std::vector{7});
}

TEST(TextStreamTransfer, SecondCloseFailsAndCallsNothing)
{
    fake_file::start({});
    TextStream out("ASCII.TXT");
    out.write("x");
    ASSERT_EQ(out.close(), 0);
    out.write(text_of(3 * buffer));
    EXPECT_EQ(out.close(), -1);
    EXPECT_EQ(fake_file::record().stored, "x");
    EXPECT_EQ(fake_file::record().written_to.size(), 1u);
    EXPECT_EQ(fake_file::record().closed, std::vector{7});
}

} // namespace
