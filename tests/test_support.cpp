// SPDX-License-Identifier: MIT
#include "test_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "chart_line.h"

// Compares a file's bytes with the start of the reference chart, and makes scratch directories
// that remove themselves. The chart is read from disk on each call through read_file, so an
// unreadable one fails the test there and then counts as empty. A mismatch becomes a non-fatal
// failure quoting both sides in hexadecimal.
std::string golden_chart()
{
    return read_file(ASCII_CHART_GOLDEN);
}

std::string hex_bytes(const std::string& bytes)
{
    std::string text;
    // Unsigned, since a negative char would index before the digits; 0xBA gives 11 and 10, hence
    // "BA".
    for (unsigned char byte : bytes) {
        if (!text.empty())
            text += ' ';
        text += "0123456789ABCDEF"[byte >> 4];
        text += "0123456789ABCDEF"[byte & 15];
    }
    return text;
}

namespace {

// Up to eight bytes from offset, in hexadecimal, or where there are none, so.
std::string bytes_at(const std::string& bytes, std::size_t offset)
{
    return offset < bytes.size() ? hex_bytes(bytes.substr(offset, 8)) : "nothing (the end)";
}

} // namespace

void expect_chart_prefix(const std::string& file, std::size_t size)
{
    const std::string chart = golden_chart().substr(0, size);
    // Stops at the shorter end, so a file cut off after 40 matching bytes differs at offset 40.
    const auto differ = std::mismatch(file.begin(), file.end(), chart.begin(), chart.end());
    if (differ.first == file.end() && differ.second == chart.end())
        return;
    const auto offset = static_cast<std::size_t>(differ.first - file.begin());
    ADD_FAILURE() << "the file (" << file.size() << " bytes) differs from the first " << size
                  << " bytes of the chart at offset " << offset << " (line "
                  << offset / chart_line_size << "): it has " << bytes_at(file, offset)
                  << " where the chart has " << bytes_at(chart, offset);
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TempDir::TempDir()
{
    std::string pattern = std::filesystem::temp_directory_path() / "ascii-chart-test.XXXXXX";
    // mkdtemp writes the chosen name over the X's in pattern.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::filesystem::filesystem_error("mkdtemp", pattern,
                                                std::error_code(errno, std::generic_category()));
    path_ = pattern;
}

TempDir::~TempDir()
{
    // Tests take write permission away; give it back so everything can go.
    namespace fs = std::filesystem;
    std::error_code ignored;
    // The top directory comes first, as the iterator must be able to list it.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    // The iterator enters a directory only when advanced, after the body has restored its
    // permissions. Links are passed over because permissions would change their targets.
    for (const auto& entry : fs::recursive_directory_iterator(path_, ignored))
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}
