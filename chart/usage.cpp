// SPDX-License-Identifier: MIT
// Linux, and WASI. Lines end in LF.
#include "usage.h"

namespace usage {

// A macro, not a constant, because only literals can be joined at compile time: synopsis and the
// first line of help are then one text.
#define ASCII_CHART_SYNOPSIS "usage: ascii-chart [--help | --version]\n"

// The extern declaration in usage.h gives this const external linkage; constinit has it set before
// any code runs.
constinit const std::string_view synopsis = ASCII_CHART_SYNOPSIS;

constinit const std::string_view help = ASCII_CHART_SYNOPSIS
    "\n"
    "Run with no argument, ascii-chart writes ASCII.TXT in the current directory,\n"
    "replacing what it held: a chart of the 256 codes of code page 437, one line\n"
    "per code with its character and its value in decimal, hexadecimal and base 2.\n"
    "\n"
    "  --help     show this text and write no file\n"
    "  --version  show the version and write no file\n"
    "\n"
    "Exit status: 0 when the chart was written, 255 when ASCII.TXT could not be\n"
    "written, 2 for any other argument or more than one.\n";

constinit const std::string_view version = "ascii-chart " ASCII_CHART_VERSION "\n";

bool asks_for_help(std::string_view argument)
{
    // The match is exact. The empty text that answer() passes for several arguments fails it, and
    // so gets the synopsis.
    return argument == "--help";
}

} // namespace usage
