// SPDX-License-Identifier: MIT
// WASI, which has no signals.
#include "file.h"

namespace file {

// A write that fails under WASI returns its error, whatever the runtime
// does underneath.
void report_write_signals_as_errors() {}

} // namespace file
