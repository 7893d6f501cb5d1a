// SPDX-License-Identifier: MIT
#include "file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace file {

// Binary mode, as the stream makes the CR LF itself and the C runtime's text
// mode would turn each LF of it into another CR LF. Not inherited by child
// processes; created as an ordinary, writable file.
int open_for_writing(const char* path)
{
    return ::_open(path, _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                   _S_IREAD | _S_IWRITE);
}

// Windows has no signals that interrupt a write.
long write_some(int fd, const char* bytes, std::size_t count)
{
    return ::_write(fd, bytes, static_cast<unsigned>(count));
}

bool close(int fd)
{
    return ::_close(fd) == 0;
}

// Windows raises no signal for a failed write: the call reports it.
void report_write_signals_as_errors() {}

} // namespace file
