#include "text_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

TextStream::TextStream(const char* path)
    : fd_(::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)), failed_(fd_ < 0)
{
}

TextStream::~TextStream()
{
    // The result is lost here; callers who care call close() themselves.
    close();
}

void TextStream::write_through(std::string_view bytes)
{
    while (!failed_ && !bytes.empty()) {
        const auto* newline =
            static_cast<const char*>(std::memchr(bytes.data(), '\n', bytes.size()));
        if (newline == nullptr) {
            append(bytes);
            return;
        }
        const auto length = static_cast<std::size_t>(newline - bytes.data());
        append(bytes.substr(0, length));
        append("\r\n");
        bytes.remove_prefix(length + 1);
    }
}

void TextStream::append(std::string_view bytes)
{
    while (!failed_ && !bytes.empty()) {
        if (used_ == buffer_size)
            flush();
        const std::size_t count = std::min(bytes.size(), buffer_size - used_);
        std::memcpy(buffer_ + used_, bytes.data(), count);
        used_ += count;
        bytes.remove_prefix(count);
    }
}

// A write may store only part of its bytes (a signal, a pipe, a device near
// its end); the rest is written again. Only an error or a write that stores
// nothing marks the stream as failed.
void TextStream::flush()
{
    const char* next = buffer_;
    std::size_t left = failed_ ? 0 : used_;
    while (left > 0) {
        const ssize_t stored = ::write(fd_, next, left);
        if (stored < 0 && errno == EINTR)
            continue;
        if (stored <= 0) {
            failed_ = true;
            break;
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
    // Linux releases the descriptor even when close fails, so it is never
    // closed twice; the failure still counts, as data may have been lost.
    const bool released = ::close(fd_) == 0;
    fd_ = -1;
    const int result = failed_ || !released ? -1 : 0;
    // A closed stream drops what it is given, as a failed one does.
    failed_ = true;
    return result;
}
