// SPDX-License-Identifier: MIT
#include "text_stream.h"

#include <algorithm>
#include <cstring>

#include "file.h"

TextStream::TextStream(const char* path) : fd_(file::open_for_writing(path))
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
    // No substr, which checks its bounds by throwing: the program is built
    // without exceptions, and the DOS build has no runtime to throw with.
    for (;;) {
        const std::size_t newline = text.find('\n');
        if (newline == std::string_view::npos) {
            append_bytes(text);
            return;
        }
        append_bytes(std::string_view(text.data(), newline));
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
        std::memcpy(buffer_ + used_, bytes.data(), count);
        used_ += count;
        bytes.remove_prefix(count);
    }
}

// A write may store only part of its bytes (a signal, a pipe, a device near
// its end); the rest is written again. Only an error or a write that stores
// nothing sets the mark. A failed stream holds nothing, so writes nothing.
void TextStream::flush()
{
    if (!file::write_all(fd_, buffer_, used_)) {
        fail();
        return;
    }
    used_ = 0;
}

int TextStream::close()
{
    if (fd_ < 0)
        return -1;
    flush();
    const bool released = file::close(fd_);
    fd_ = -1;
    const int result = failed() || !released ? -1 : 0;
    // A closed stream drops what it is given, as a failed one does.
    fail();
    return result;
}
