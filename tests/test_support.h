// SPDX-License-Identifier: MIT
// What the tests share: the chart as it must be, built independently of the
// program with printf, and scratch directories.
#ifndef ASCII_CHART_TEST_SUPPORT_H
#define ASCII_CHART_TEST_SUPPORT_H

#include <string>

#include <sys/types.h>

// The 23 bytes of the chart line for code, CR LF included.
std::string reference_line(int code);
// The whole 5,889-byte chart file.
std::string reference_chart();

// The contents of a file; fails the test when it cannot be read.
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

// The user that permission cases run as. Root passes every permission check,
// so a root test run drops to nobody; anyone else stays who they are.
struct TestUser {
    uid_t uid;
    gid_t gid;
    bool drops_privileges;
};
TestUser test_user();

// A fresh directory under the system's temporary directory, removed with all
// it holds when the object goes. It is world-searchable so that the test user
// can reach it.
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
