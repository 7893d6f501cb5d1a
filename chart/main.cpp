// SPDX-License-Identifier: MIT
// ascii-chart: writes ASCII.TXT, the code page 437 chart, in the current
// directory, printing nothing: the exit status reports it, 0 when the whole
// file was written and closed, 255 otherwise. An argument is never taken
// for a request to write the file: a mistyped option would replace a file
// of the user's own; it is answered (--help, --version) or refused with the
// usage synopsis, and the file is left alone.
#include <string_view>

#include "chart_line.h"
#include "file.h"
#include "text_stream.h"
#include "usage.h"

// The file reaches the disk in the one write that closing the stream makes.
static_assert(chart_codes * chart_line_size + 1 <= TextStream::buffer_size,
              "the stream's buffer must hold the whole chart");

namespace {

constexpr int standard_output = 1;
constexpr int standard_error = 2;

bool write_text(int fd, std::string_view text)
{
    return file::write_all(fd, text.data(), text.size());
}

// Answers the one argument a user may give, and refuses anything else with
// the synopsis. A text that cannot be written is a failure, as the chart's
// would be.
int answer(int argc, const char* const* argv)
{
    const std::string_view argument = argc == 2 ? argv[1] : "";
    if (argument == "--version")
        return write_text(standard_output, usage::version) ? 0 : 255;
    if (usage::asks_for_help(argument))
        return write_text(standard_output, usage::help) ? 0 : 255;
    write_text(standard_error, usage::synopsis);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Before any write, the answers' too: a failed write is 255, never a
    // death by signal.
    file::report_write_signals_as_errors();
    if (argc > 1)
        return answer(argc, argv);
    TextStream chart("ASCII.TXT");
    for (int code = 0; code < chart_codes; ++code)
        write_chart_line(chart, code);
    chart.put('\f');
    return chart.close() == 0 ? 0 : 255;
}
