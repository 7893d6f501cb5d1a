// SPDX-License-Identifier: MIT
// The program's answers to its arguments, in the words and the line ends of
// the platform it runs on: usage.cpp for Linux, usage_win32.cpp for Windows,
// usage_dos.cpp for DOS.
#ifndef ASCII_CHART_USAGE_H
#define ASCII_CHART_USAGE_H

#include <string_view>

namespace usage {

// The usage text, for a request for help; standard output.
extern const std::string_view help;
// The program's name and version; standard output.
extern const std::string_view version;
// The usage text's first line, for any other argument; standard error.
extern const std::string_view synopsis;

// Whether the one argument given asks for the usage text.
bool asks_for_help(std::string_view argument);

} // namespace usage

#endif
