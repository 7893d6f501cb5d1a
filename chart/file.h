// SPDX-License-Identifier: MIT
// The operating system's side of the chart: one file, created or truncated,
// written and closed. Each platform has a source file of its own that the
// build picks: file_posix.cpp, file_win32.cpp, file_dos.cpp.
#ifndef ASCII_CHART_FILE_H
#define ASCII_CHART_FILE_H

#include <cstddef>

namespace file {

// Opens path for writing, creating it or truncating it, as an ordinary file
// writable by its owner; bytes are stored as they are given. Yields the
// file's descriptor, or -1.
int open_for_writing(const char* path);

// Stores up to count bytes, and yields how many it stored: all, some (a
// device near its end, a pipe), none, or -1 for an error. An interrupted call
// that stored nothing is made again, not reported.
long write_some(int fd, const char* bytes, std::size_t count);

// Stores all count bytes, continuing after a partial write; false at the
// first error or write that stores nothing, which would otherwise be made
// again for ever.
inline bool write_all(int fd, const char* bytes, std::size_t count)
{
    while (count > 0) {
        const long stored = write_some(fd, bytes, count);
        if (stored <= 0)
            return false;
        bytes += stored;
        count -= static_cast<std::size_t>(stored);
    }
    return true;
}

// Releases the descriptor, whatever the result; false when the system
// reports that the close failed, as data may have been lost.
bool close(int fd);

// Makes a write that fails for want of a reader (a pipe) or of room under a
// file size limit an error that the writer sees, where the system would
// otherwise end the process with a signal (SIGPIPE, SIGXFSZ) before the
// write could report it. Called once, before the first write.
void report_write_signals_as_errors();

} // namespace file

#endif
