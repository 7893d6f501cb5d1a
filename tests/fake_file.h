// SPDX-License-Identifier: MIT
// A file layer for the stream's tests, linked in place of the platform's
// (chart/file.h): each case scripts what the calls yield, and reads back
// what the stream asked of them. Deterministic, and the same on every
// platform and CPU.
#ifndef ASCII_CHART_FAKE_FILE_H
#define ASCII_CHART_FAKE_FILE_H

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace fake_file {

// A write's result in a script: stores every byte asked for.
constexpr long store_all = std::numeric_limits<long>::max();

struct Script {
    int descriptor = 7; // what the open yields: -1 for a failed open
    // What each write yields in turn: how many bytes it stores (no more
    // than were asked), or -1 for an error. Once they run out, every write
    // stores all it is asked for.
    std::vector<long> writes;
    bool close_fails = false;
};

struct Record {
    std::vector<std::string> opened; // the path of each open
    std::vector<int> written_to;     // the descriptor of each write
    std::string stored;              // what the writes stored, in order
    std::vector<int> closed;         // the descriptor of each close
};

// A stream that keeps writing fails its test at this many writes, each
// yielding -1, rather than looping for ever.
constexpr std::size_t write_limit = 1000;

// Starts a case: the calls that follow go by script, recorded afresh.
void start(Script script);
const Record& record();

} // namespace fake_file

#endif
