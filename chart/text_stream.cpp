// SPDX-License-Identifier: MIT
#include "text_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

// The operating system's side of the stream: open, write and close one file.
// Everything the platforms do differently lives in this block.
#ifdef _WIN32

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace {

// Binary mode, as the stream makes the CR LF itself and the C runtime's text
// mode would turn each LF of it into another CR LF. Not inherited by child
// processes; created as an ordinary, writable file.
int open_for_writing(const char* path)
{
    return ::_open(path, _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                   _S_IREAD | _S_IWRITE);
}

long write_some(int fd, const char* bytes, std::size_t count)
{
    return ::_write(fd, bytes, static_cast<unsigned>(count));
}

bool close_file(int fd)
{
    return ::_close(fd) == 0;
}

} // namespace

#else

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

int open_for_writing(const char* path)
{
    // Both signals would end the process on a failed write (EPIPE, EFBIG)
    // before the stream could see the error.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

long write_some(int fd, const char* bytes, std::size_t count)
{
    return ::write(fd, bytes, count);
}

// Linux releases the descriptor even when close fails, so it is never
// closed twice; the failure still counts, as data may have been lost.
bool close_file(int fd)
{
    return ::close(fd) == 0;
}

} // namespace

#endif

namespace {

// Where the C library checks copies (_FORTIFY_SOURCE, as in the Debian
// package's build), the copy is checked against the room the buffer has left:
// a fault that would overrun it ends the program rather than corrupt memory.
void copy_within(char* to, std::size_t room, const char* from, std::size_t count)
{
#if defined(_FORTIFY_SOURCE) && defined(__GNUC__)
    __builtin___memcpy_chk(to, from, count, room);
#else
    static_cast<void>(room);
    std::memcpy(to, from, count);
#endif
}

} // namespace

TextStream::TextStream(const char* path) : fd_(open_for_writing(path))
{
    if (fd_ < 0)
        fail();
}

TextStream::~TextStream()
{
    // The result is lost here; callers who care call close() themselves.
    close();
}

void TextStream::append_text(std::string_view text)
{
    for (;;) {
        const std::size_t newline = text.find('\n');
        append_bytes(text.substr(0, newline));
        if (newline == std::string_view::npos)
            return;
        append_bytes("\r\n");
        text.remove_prefix(newline + 1);
    }
}

void TextStream::append_bytes(std::string_view bytes)
{
    while (!bytes.empty()) {
        if (room() == 0)
            flush();
        if (failed())
            return;
        const std::size_t count = std::min(bytes.size(), room());
        copy_within(buffer_ + used_, room(), bytes.data(), count);
        used_ += count;
        bytes.remove_prefix(count);
    }
}

// A write may store only part of its bytes (a signal, a pipe, a device near
// its end); the rest is written again. Only an error or a write that stores
// nothing sets the mark. A failed stream holds nothing, so writes nothing.
void TextStream::flush()
{
    const char* next = buffer_;
    std::size_t left = used_;
    while (left > 0) {
        const long stored = write_some(fd_, next, left);
        if (stored < 0 && errno == EINTR)
            continue;
        if (stored <= 0) {
            fail();
            return;
        }
        next += stored;
        left -= static_cast<std::size_t>(stored);
    }
    used_ = 0;
}

int TextStream::close()
{
    if (fd_ < 0)
        return -1;
    flush();
    const bool released = close_file(fd_);
    fd_ = -1;
    const int result = failed() || !released ? -1 : 0;
    // A closed stream drops what it is given, as a failed one does.
    fail();
    return result;
}
