// SPDX-License-Identifier: MIT
#include "text_stream.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <thread>
#include <tuple>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "test_support.h"

namespace {

using namespace std::string_literals;

// What the stream must store for the given text: CR LF for each newline.
std::string with_crlf(const std::string& text)
{
    std::string stored;
    for (char byte : text)
        stored += byte == '\n' ? "\r\n"s : std::string(1, byte);
    return stored;
}

// A text of many lines that crosses the buffer's end several times, with line
// ends falling on and around the boundaries.
std::string long_text()
{
    std::string text;
    for (int line = 0; text.size() < 3 * TextStream::buffer_size + 5; ++line)
        text += std::string(static_cast<std::size_t>(line % 97), static_cast<char>('!' + line % 90))
                + '\n';
    return text;
}

struct NewlineCase {
    const char* name;
    std::string given;
    std::string stored;
};

void PrintTo(const NewlineCase& newline_case, std::ostream* out)
{
    *out << newline_case.name;
}

class TextStreamNewline : public testing::TestWithParam<NewlineCase> {};

TEST_P(TextStreamNewline, StoresOnlyNewlineAsCrLf)
{
    TempDir dir;
    TextStream out((dir / "f").c_str());
    out.write(GetParam().given);
    ASSERT_EQ(out.close(), 0);
    EXPECT_EQ(read_file(dir / "f"), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, TextStreamNewline,
    testing::Values(NewlineCase{"Nothing", "", ""}, NewlineCase{"LoneNewline", "\n", "\r\n"},
                    NewlineCase{"NewlinesInText", "a\nb\n\nc", "a\r\nb\r\n\r\nc"},
                    NewlineCase{"CarriageReturnKept", "\r\n\r", "\r\r\n\r"},
                    NewlineCase{"OtherBytesKept", "\f\x1A\x80\xB3\xFF\0 "s,
                                "\f\x1A\x80\xB3\xFF\0 "s}),
    [](const testing::TestParamInfo<NewlineCase>& info) { return info.param.name; });

TEST(TextStream, TextLongerThanTheBufferArrivesWhole)
{
    TempDir dir;
    const std::string text = long_text();
    TextStream out((dir / "f").c_str());
    // Pieces of changing size, single bytes among them, so that writes and
    // line ends meet the buffer's end in every way.
    for (std::size_t at = 0, piece = 0; at < text.size(); at += piece) {
        piece = std::min(text.size() - at, at % 7 == 0 ? 1 : at % 1500);
        if (piece == 1)
            out.put(text[at]);
        else
            out.write(std::string_view(text).substr(at, piece));
    }
    ASSERT_EQ(out.close(), 0);
    EXPECT_EQ(read_file(dir / "f"), with_crlf(text));
}

// The stream placed in memory with guard bytes straight after it: the buffer
// is its last member, so a byte stored past the buffer's end lands in the
// guard, where it shows even in a build without sanitizers.
class GuardedStream {
public:
    explicit GuardedStream(const char* path)
    {
        std::fill(std::begin(storage_), std::end(storage_), guard_byte);
        stream_ = new (storage_) TextStream(path);
    }
    ~GuardedStream() { stream_->~TextStream(); }
    GuardedStream(const GuardedStream&) = delete;
    GuardedStream& operator=(const GuardedStream&) = delete;

    TextStream& operator*() { return *stream_; }
    bool guard_intact() const
    {
        return std::all_of(std::begin(storage_) + sizeof(TextStream), std::end(storage_),
                           [](unsigned char byte) { return byte == guard_byte; });
    }

private:
    static constexpr unsigned char guard_byte = 0xA5;
    alignas(TextStream) unsigned char storage_[sizeof(TextStream) + 64];
    TextStream* stream_;
};

// One operation on a stream whose buffer is filled to some point.
struct BoundaryStep {
    const char* name;
    bool is_put;
    std::string_view bytes; // for put, its one byte
};

const BoundaryStep boundary_steps[] = {
    {"PutNewline", true, "\n"},
    {"PutByte", true, "x"},
    {"WriteNothing", false, std::string_view{}},
    {"WriteTwoBytes", false, "ab"},
    {"WriteNewlineBetween", false, "a\nb"},
    {"WriteNewlineLast", false, "ab\n"},
    {"WritePastTheEnd", false, "abcdefgh"},
    {"WriteNewlinesPastTheEnd", false, "\n\nabc\nde"},
};

void PrintTo(const BoundaryStep& step, std::ostream* out)
{
    *out << step.name;
}

// Bytes short of a full buffer before the step.
const std::size_t boundary_gaps[] = {2, 1, 0};

class TextStreamBoundary : public testing::TestWithParam<std::tuple<std::size_t, BoundaryStep>> {};

TEST_P(TextStreamBoundary, StoresEachByteOnce)
{
    const auto& [gap, step] = GetParam();
    std::string fill;
    for (std::size_t i = 0; i < TextStream::buffer_size - gap; ++i)
        fill += static_cast<char>('A' + i % 26);
    TempDir dir;
    GuardedStream out((dir / "f").c_str());
    (*out).write(fill);
    if (step.is_put)
        (*out).put(step.bytes[0]);
    else
        (*out).write(step.bytes);
    EXPECT_TRUE(out.guard_intact()) << "a byte was stored past the buffer";
    ASSERT_EQ((*out).close(), 0);
    EXPECT_TRUE(read_file(dir / "f") == with_crlf(fill + std::string(step.bytes)));
}

INSTANTIATE_TEST_SUITE_P(BufferEnd, TextStreamBoundary,
                         testing::Combine(testing::ValuesIn(boundary_gaps),
                                          testing::ValuesIn(boundary_steps)),
                         [](const testing::TestParamInfo<TextStreamBoundary::ParamType>& info) {
                             return "Gap" + std::to_string(std::get<0>(info.param))
                                    + std::get<1>(info.param).name;
                         });

TEST(TextStream, CloseReportsEachStateOnce)
{
    TempDir dir;
    TextStream opened((dir / "f").c_str());
    opened.write("x\n");
    EXPECT_EQ(opened.close(), 0);
    EXPECT_EQ(opened.close(), -1) << "a stream is closed only once";

    TextStream never_opened((dir / "missing/f").c_str());
    never_opened.write("dropped\n");
    EXPECT_EQ(never_opened.close(), -1);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// The lowest descriptor free now: the one the next open gets.
int lowest_free_descriptor()
{
    const int fd = dup(0);
    close(fd);
    return fd;
}

TEST(TextStream, DestroyedUnclosedTransfersAndReleasesTheFile)
{
    TempDir dir;
    const int free_before = lowest_free_descriptor();
    {
        TextStream out((dir / "f").c_str());
        out.write("kept\n");
    }
    EXPECT_EQ(read_file(dir / "f"), "kept\r\n");
    EXPECT_EQ(lowest_free_descriptor(), free_before) << "the file's descriptor is still open";
}

// A descriptor that the stream's number is given to after close() belongs to
// someone else: the destructor must not close it again.
TEST(TextStream, ClosedStreamClosesItsDescriptorOnce)
{
    TempDir dir;
    int reused = -1;
    {
        const int number = lowest_free_descriptor();
        TextStream out((dir / "f").c_str());
        ASSERT_EQ(out.close(), 0);
        reused = open((dir / "f").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(reused, number) << "the test needs the stream's old number";
    }
    EXPECT_NE(fcntl(reused, F_GETFD), -1) << "the destructor closed a descriptor not its own";
    close(reused);
}

TEST(TextStream, FullDeviceFailsTheClose)
{
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no writable /dev/full on this machine";
    TextStream out("/dev/full");
    out.write("a line\n");
    EXPECT_EQ(out.close(), -1);
}

// A file-size limit is a real fault that can be lifted again: once it has
// failed one transfer, bytes given to the stream must go nowhere, even after
// the file could take them. SIGXFSZ is ignored by the tests' main, so the
// write past the limit fails with EFBIG. The 64-bit interface, as the
// tests' main uses: a 32-bit one cannot give back a hard limit past 4 GiB.
class TextStreamSizeLimit : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(getrlimit64(RLIMIT_FSIZE, &saved_limit_), 0); }
    void TearDown() override { setrlimit64(RLIMIT_FSIZE, &saved_limit_); }
    void limit_file_size(rlim64_t bytes)
    {
        rlimit64 limit = saved_limit_;
        limit.rlim_cur = bytes;
        ASSERT_EQ(setrlimit64(RLIMIT_FSIZE, &limit), 0);
    }

    rlimit64 saved_limit_{};
};

TEST_F(TextStreamSizeLimit, WriteOverTheLimitDropsEveryLaterByte)
{
    TempDir dir;
    const std::string text = long_text();
    TextStream out((dir / "f").c_str());
    limit_file_size(1000);
    out.write(text);
    limit_file_size(saved_limit_.rlim_cur);
    out.write(text);
    EXPECT_EQ(out.close(), -1);
    EXPECT_EQ(read_file(dir / "f"), with_crlf(text).substr(0, 1000))
        << "only the bytes stored before the failure stay";
}

void ignore_signal(int) {}

// The write system calls this process has made, as the kernel counts them
// (interrupted ones too); -1 where it keeps no count.
long write_calls()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long value = 0;
    while (io >> key >> value)
        if (key == "syscw:")
            return value;
    return -1;
}

// A reader that drains a small pipe slowly while signals keep arriving makes
// the kernel store part of a write, or none of it (EINTR): neither is a
// failure, and every byte must still arrive in order.
TEST(TextStream, InterruptedAndPartialWritesAreContinued)
{
    TempDir dir;
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening both ends here lets the pipe be shrunk before the stream opens.
    const int keeper = open(fifo.c_str(), O_RDWR);
    ASSERT_GE(keeper, 0);
    fcntl(keeper, F_SETPIPE_SZ, 4096);
    const int reader = open(fifo.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);

    struct sigaction interrupt = {}, saved = {};
    interrupt.sa_handler = ignore_signal; // no SA_RESTART: writes return early
    sigemptyset(&interrupt.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &interrupt, &saved), 0);
    // Should the reader stop early, the write fails with EPIPE, not the test.
    const auto saved_pipe_handler = std::signal(SIGPIPE, SIG_IGN);

    std::string text;
    while (text.size() < 256 * 1024)
        text += long_text();
    std::string received;
    std::atomic<bool> done = false;
    const pthread_t writer = pthread_self();
    std::thread signaller([&] {
        while (!done) {
            pthread_kill(writer, SIGUSR1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    // A stream that kept writing would keep this reader busy for ever; it
    // stops at more than the text, and the writer's next write then fails.
    const std::size_t enough = with_crlf(text).size() + 1;
    std::thread draining([&] {
        char chunk[1000];
        for (ssize_t got;
             received.size() < enough && (got = read(reader, chunk, sizeof chunk)) != 0;) {
            if (got > 0)
                received.append(chunk, static_cast<std::size_t>(got));
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
        close(reader);
    });

    const long calls_before = write_calls();
    TextStream out(fifo.c_str());
    close(keeper);
    out.write(text);
    const int closed = out.close();
    const long calls = write_calls() - calls_before;
    done = true;
    signaller.join();
    draining.join();
    sigaction(SIGUSR1, &saved, nullptr);
    std::signal(SIGPIPE, saved_pipe_handler);

    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(received == with_crlf(text))
        << "received " << received.size() << " of " << with_crlf(text).size() << " bytes";
    if (calls_before < 0)
        GTEST_SKIP() << "the kernel keeps no count of write calls (/proc/self/io), so whether "
                        "a write was cut short is unknown";
    // One write per full buffer would mean none was cut short or interrupted.
    const auto full_buffers = static_cast<long>(
        (with_crlf(text).size() + TextStream::buffer_size - 1) / TextStream::buffer_size);
    EXPECT_GT(calls, full_buffers) << "no write was cut short or interrupted: nothing was tested";
}

} // namespace
