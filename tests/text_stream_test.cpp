#include "text_stream.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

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
// the file could take them.
class TextStreamSizeLimit : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved_limit_), 0);
        saved_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    void TearDown() override
    {
        setrlimit(RLIMIT_FSIZE, &saved_limit_);
        std::signal(SIGXFSZ, saved_handler_);
    }
    void limit_file_size(rlim_t bytes)
    {
        rlimit limit = saved_limit_;
        limit.rlim_cur = bytes;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }

    rlimit saved_limit_{};
    void (*saved_handler_)(int) = nullptr;
};

TEST_F(TextStreamSizeLimit, FirstFailureDropsEveryLaterByte)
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
    std::thread draining([&] {
        char chunk[1000];
        for (ssize_t got; (got = read(reader, chunk, sizeof chunk)) != 0;) {
            if (got > 0)
                received.append(chunk, static_cast<std::size_t>(got));
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
    });

    TextStream out(fifo.c_str());
    close(keeper);
    out.write(text);
    const int closed = out.close();
    done = true;
    signaller.join();
    draining.join();
    close(reader);
    sigaction(SIGUSR1, &saved, nullptr);

    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(received == with_crlf(text))
        << "received " << received.size() << " of " << with_crlf(text).size() << " bytes";
}

} // namespace
