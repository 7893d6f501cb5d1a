// SPDX-License-Identifier: MIT
// A buffered, text-mode output stream on one file, in the DOS convention:
// every newline is stored as CR LF, every other byte as it is.
//
// Errors are sticky. The first transfer to the file that fails sets the
// failure mark; from then on every byte given to the stream is dropped, and
// close() reports -1. Callers write freely and look only at close().
#ifndef ASCII_CHART_TEXT_STREAM_H
#define ASCII_CHART_TEXT_STREAM_H

#include <algorithm>
#include <cstddef>
#include <string_view>

class TextStream {
public:
    // Large enough to hold the whole chart, so a run transfers it in one
    // write when the file is closed.
    static constexpr std::size_t buffer_size = 8192;

    // Creates the file, or truncates it, as an ordinary file writable by its
    // owner (on POSIX systems mode 0666 less the umask).
    // A stream whose file could not be opened carries the failure mark from
    // the start: it drops every byte, and close() yields -1.
    explicit TextStream(const char* path);
    // Closes the file, if close() has not, transferring what is buffered.
    ~TextStream();
    TextStream(const TextStream&) = delete;
    TextStream& operator=(const TextStream&) = delete;

    // The chart is written a few bytes at a time, so the common case (room
    // in the buffer, no newline) is kept in line and free of calls.
    void write(std::string_view bytes)
    {
        bool newline = false;
        for (char byte : bytes)
            newline |= byte == '\n';
        if (newline || bytes.size() > room()) {
            append_text(bytes);
            return;
        }
        std::copy(bytes.begin(), bytes.end(), buffer_ + used_);
        used_ += bytes.size();
    }

    void put(char byte)
    {
        if (room() < 2) {
            append_text(std::string_view(&byte, 1));
            return;
        }
        if (byte == '\n')
            buffer_[used_++] = '\r';
        buffer_[used_++] = byte;
    }

    // Transfers what is buffered and releases the file. Yields 0 when every
    // transfer stored all its bytes and the file was released cleanly, -1
    // otherwise, and -1 for a stream that never opened or is already closed.
    int close();

private:
    // The failure mark is a buffer of no size: once it is set, the buffer is
    // empty and has no room, so every byte takes the slow path, where
    // append_bytes drops it. fail() is the one place that sets it.
    void fail()
    {
        capacity_ = 0;
        used_ = 0;
    }
    bool failed() const { return capacity_ == 0; }
    std::size_t room() const { return capacity_ - used_; }

    // Splits text at each newline and appends the pieces with CR LF between.
    void append_text(std::string_view text);
    // Appends bytes as they are, transferring the buffer whenever it fills.
    void append_bytes(std::string_view bytes);
    void flush();

    int fd_;
    std::size_t capacity_ = buffer_size;
    std::size_t used_ = 0;
    char buffer_[buffer_size];
};

#endif
