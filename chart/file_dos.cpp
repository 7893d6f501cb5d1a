// SPDX-License-Identifier: MIT
// DOS: the file through INT 21h, as DOS's own programs reach it. A call that
// fails returns with the carry flag set and an error code in AX.
#include "file.h"

namespace file {

// Function 3Ch: create, or truncate, with normal attributes (CX = 0).
int open_for_writing(const char* path)
{
    unsigned short handle;
    bool failed;
    asm volatile("int $0x21"
                 : "=a"(handle), "=@ccc"(failed)
                 : "a"(0x3C00), "c"(0), "d"(path)
                 : "memory");
    return failed ? -1 : handle;
}

// Function 40h: write CX bytes. A count below CX is a partial write (a full
// disk); a count of 0 would truncate the file there, and is never asked for
// by the stream. CX is 16 bits, so a longer request is cut short, a partial
// write like any other.
long write_some(int fd, const char* bytes, std::size_t count)
{
    const auto asked = static_cast<unsigned short>(count < 0xFFFF ? count : 0xFFFF);
    unsigned short stored;
    bool failed;
    asm volatile("int $0x21"
                 : "=a"(stored), "=@ccc"(failed)
                 : "a"(0x4000), "b"(fd), "c"(asked), "d"(bytes)
                 : "memory");
    return failed ? -1 : stored;
}

// Function 3Eh: close the handle, which writes DOS's own buffers out.
bool close(int fd)
{
    unsigned short function_then_error = 0x3E00;
    bool failed;
    asm volatile("int $0x21" : "+a"(function_then_error), "=@ccc"(failed) : "b"(fd) : "memory");
    return !failed;
}

// DOS has no signals: a failed write is reported by the call.
void report_write_signals_as_errors() {}

} // namespace file
