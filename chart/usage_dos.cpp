// SPDX-License-Identifier: MIT
// DOS. The program is ASCHART, help is asked for with /? as with DOS's own
// commands (--help is answered too), and the console needs CR LF.
#include "usage.h"

namespace usage {

#define ASCII_CHART_SYNOPSIS "usage: ASCHART [/? | --help | --version]\r\n"

constinit const std::string_view synopsis = ASCII_CHART_SYNOPSIS;

constinit const std::string_view help = ASCII_CHART_SYNOPSIS
    "\r\n"
    "Run with no argument, ASCHART writes ASCII.TXT in the current directory,\r\n"
    "replacing what it held: a chart of the 256 codes of code page 437, one line\r\n"
    "per code with its character and its value in decimal, hexadecimal and base 2.\r\n"
    "\r\n"
    "  /?, --help  show this text and write no file\r\n"
    "  --version   show the version and write no file\r\n"
    "\r\n"
    "ERRORLEVEL: 0 when the chart was written, 255 when ASCII.TXT could not be\r\n"
    "written, 2 for any other argument.\r\n";

constinit const std::string_view version = "ascii-chart " ASCII_CHART_VERSION "\r\n";

bool asks_for_help(std::string_view argument)
{
    return argument == "/?" || argument == "--help";
}

} // namespace usage
