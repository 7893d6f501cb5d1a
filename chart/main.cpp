// SPDX-License-Identifier: MIT
// ascii-chart: writes ASCII.TXT, the code page 437 chart, in the current
// directory. The exit status is the only report: 0 when the whole file was
// written and closed, 255 otherwise.
#include "chart_line.h"
#include "text_stream.h"

// The file reaches the disk in the one write that closing the stream makes.
static_assert(chart_codes * chart_line_size + 1 <= TextStream::buffer_size,
              "the stream's buffer must hold the whole chart");

int main()
{
    TextStream chart("ASCII.TXT");
    for (int code = 0; code < chart_codes; ++code)
        write_chart_line(chart, code);
    chart.put('\f');
    return chart.close() == 0 ? 0 : 255;
}
