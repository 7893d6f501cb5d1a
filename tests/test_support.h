// SPDX-License-Identifier: MIT
// What the tests share: the chart as it must be, the limits of a run, and
// scratch directories.
#ifndef ASCII_CHART_TEST_SUPPORT_H
#define ASCII_CHART_TEST_SUPPORT_H

#include <cstddef>
#include <string>

// The chart as it must be: tests/ASCII.TXT, which every build's checks of
// the program compare with too.
std::string golden_chart();

// The bytes in hexadecimal, upper case, one blank apart: "BA 20 0D".
std::string hex_bytes(const std::string& bytes);

// Expects file to be the first size bytes of the chart; where it is not, the
// failure says at which offset and what the bytes there were.
void expect_chart_prefix(const std::string& file, std::size_t size);

// The most any test process writes to one file (RLIMIT_FSIZE, set in every
// test program's main and for every run of the program): a fault that keeps
// writing fails at this size, rather than filling the disk.
// The scripts' runs are under the same limits (tests/CMakeLists.txt).
constexpr unsigned long test_file_size_limit = ASCII_CHART_RUN_FILE_SIZE_LIMIT;
// The longest a run of the program may take, in seconds, before it is taken
// to have hung, and is killed and fails.
constexpr int test_run_time_limit = ASCII_CHART_RUN_TIME_LIMIT;

// The contents of a file; fails the test when it cannot be read.
std::string read_file(const std::string& path);

// A fresh directory under the system's temporary directory, removed with all
// it holds when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

#endif
