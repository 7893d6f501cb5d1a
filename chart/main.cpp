// SPDX-License-Identifier: MIT
// ascii-chart: writes ASCII.TXT, the code page 437 chart, in the current
// directory. The exit status is the only report: 0 when the whole file was
// written and closed, 255 otherwise. An argument is never taken for a
// request to write the file: a mistyped option would replace a file of the
// user's own.
#include <string_view>

#include "chart_line.h"
#include "file.h"
#include "text_stream.h"

#if __STDC_HOSTED__
#include <csignal>
#endif

// The file reaches the disk in the one write that closing the stream makes.
static_assert(chart_codes * chart_line_size + 1 <= TextStream::buffer_size,
              "the stream's buffer must hold the whole chart");

namespace {

// DOS users ask for help with /?, and its console needs CR LF; the Windows C
// runtime makes CR LF of a console text's LF itself.
#ifdef ASCII_CHART_DOS
#define ASCII_CHART_NAME "ASCHART"
#define ASCII_CHART_HELP "/?"
#define ASCII_CHART_HELP_COLUMN "/?       "
#define NL "\r\n"
constexpr std::string_view help_options[] = {"/?", "--help"};
#else
#define ASCII_CHART_NAME "ascii-chart"
#define ASCII_CHART_HELP "--help"
#define ASCII_CHART_HELP_COLUMN "--help   "
#define NL "\n"
constexpr std::string_view help_options[] = {"--help"};
#endif

constexpr std::string_view usage =
    "usage: " ASCII_CHART_NAME " [" ASCII_CHART_HELP " | --version]" NL NL
    "Run with no argument, " ASCII_CHART_NAME " writes ASCII.TXT in the current directory," NL
    "replacing what it held: a chart of the 256 codes of code page 437, one line" NL
    "per code with its character and its value in decimal, hexadecimal and base 2." NL NL
    "  " ASCII_CHART_HELP_COLUMN "  show this text and write no file" NL
    "  --version  show the version and write no file" NL NL
    "Exit status: 0 when the chart was written, 255 when ASCII.TXT could not be" NL
    "written, 2 for any other argument." NL;
constexpr std::string_view version = "ascii-chart " ASCII_CHART_VERSION NL;
constexpr std::string_view refusal =
    ASCII_CHART_NAME ": takes no arguments (try '" ASCII_CHART_NAME " " ASCII_CHART_HELP "')" NL;
#undef NL

constexpr int standard_output = 1;
constexpr int standard_error = 2;

bool write_text(int fd, std::string_view text)
{
    return file::write_all(fd, text.data(), text.size());
}

// Answers the one argument a user may give, and refuses anything else. A
// text that cannot be written is a failure, as the chart's would be.
int answer(int argc, const char* const* argv)
{
    const std::string_view argument = argc == 2 ? argv[1] : "";
    if (argument == "--version")
        return write_text(standard_output, version) ? 0 : 255;
    for (std::string_view option : help_options)
        if (argument == option)
            return write_text(standard_output, usage) ? 0 : 255;
    write_text(standard_error, refusal);
    return 2;
}

// A failed write to a pipe without a reader, or past a file size limit, would
// end the process with these signals before the stream saw the error;
// ignored, they make it an error that ends in 255. Where the platform has
// them: POSIX does, Windows and DOS do not.
void ignore_failed_write_signals()
{
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        return answer(argc, argv);
    ignore_failed_write_signals();
    TextStream chart("ASCII.TXT");
    for (int code = 0; code < chart_codes; ++code)
        write_chart_line(chart, code);
    chart.put('\f');
    return chart.close() == 0 ? 0 : 255;
}
