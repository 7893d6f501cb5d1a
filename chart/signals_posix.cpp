// SPDX-License-Identifier: MIT
// POSIX systems, whose kernel ends a process that writes to a pipe with no
// reader, or past its file size limit, unless it ignores the signal.
#include "file.h"

#include <csignal>

namespace file {

// Ignored, SIGPIPE and SIGXFSZ leave the failed write to return EPIPE or
// EFBIG, which the stream reports as any other failure.
void report_write_signals_as_errors()
{
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace file
