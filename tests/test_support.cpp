// SPDX-License-Identifier: MIT
#include "test_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

std::string reference_line(int code)
{
    std::string bits;
    for (int bit = 7; bit >= 0; --bit)
        bits += (code >> bit & 1) != 0 ? '1' : '0';
    const bool control = code < 32;
    // Room for any int, so that a wrong code shows as a wrong line, not a cut one.
    char line[64];
    const int length =
        std::snprintf(line, sizeof line, "\xBA%c %c\xB3%03d %02X %s\xBA\r\n",
                      control ? code + 32 : code, control ? ' ' : code, code, code, bits.c_str());
    return {line, static_cast<std::size_t>(std::max(length, 0))};
}

std::string reference_chart()
{
    std::string chart;
    for (int code = 0; code < 256; ++code)
        chart += reference_line(code);
    return chart + '\f';
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

TestUser test_user()
{
    if (geteuid() == 0)
        return {65534, 65534, true};
    return {getuid(), getgid(), false};
}

TempDir::TempDir()
{
    std::string pattern = std::filesystem::temp_directory_path() / "ascii-chart-test.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::filesystem::filesystem_error("mkdtemp", pattern,
                                                std::error_code(errno, std::generic_category()));
    path_ = pattern;
    std::filesystem::permissions(path_, std::filesystem::perms(0755));
}

TempDir::~TempDir()
{
    // Tests take write permission away; give it back so everything can go.
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (const auto& entry : fs::recursive_directory_iterator(path_, ignored))
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}
