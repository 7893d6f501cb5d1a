// SPDX-License-Identifier: MIT
// What the tests share: the chart as it must be, built independently of the
// program with printf, and scratch directories.
#ifndef ASCII_CHART_TEST_SUPPORT_H
#define ASCII_CHART_TEST_SUPPORT_H

#include <cstddef>
#include <string>

// The 23 bytes of the chart line for code, CR LF included.
std::string reference_line(int code);
// The whole 5,889-byte chart file.
std::string reference_chart();

// The bytes in hexadecimal, upper case, one blank apart: "BA 20 0D".
std::string hex_bytes(const std::string& bytes);

// Expects file to be the first size bytes of the chart; where it is not, the
// failure says at which offset and what the bytes there were.
void expect_chart_prefix(const std::string& file, std::size_t size);

// The most any test process writes to one file (RLIMIT_FSIZE, set in every
// test program's main and for every run of the program): a fault that keeps
// writing fails at this size, rather than filling the disk.
constexpr unsigned long test_file_size_limit = 4ul << 20;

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
