// SPDX-License-Identifier: MIT
// POSIX systems, and WASI, whose C library gives the same calls.
#include "file.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace file {

// Mode 0666, less the umask, as every program that writes a file makes it.
int open_for_writing(const char* path)
{
    return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

long write_some(int fd, const char* bytes, std::size_t count)
{
    for (;;) {
        const long stored = ::write(fd, bytes, count);
        if (stored >= 0 || errno != EINTR)
            return stored;
    }
}

// Linux releases the descriptor even when close fails, so it is never closed
// twice; EINTR is not retried for the same reason.
bool close(int fd)
{
    return ::close(fd) == 0;
}

} // namespace file
