// SPDX-License-Identifier: MIT
// Tests that end as a broken test would, each run alone through the tests'
// main (test_main.cpp) by tests/CMakeLists.txt, which expects the main to
// report each but Passes as failed, and Skips with 77, within its limit.
// Each leaves a file in its TMPDIR first, which the main must remove.
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

void leave_a_file()
{
    std::ofstream(std::string(std::getenv("TMPDIR")) + "/left") << "left behind\n";
}

TEST(Harness, Passes)
{
    leave_a_file();
}

TEST(Harness, Fails)
{
    leave_a_file();
    EXPECT_EQ(1, 2);
}

TEST(Harness, Crashes)
{
    leave_a_file();
    std::raise(SIGSEGV);
}

TEST(Harness, Hangs)
{
    leave_a_file();
    for (;;)
        pause();
}

TEST(Harness, Stops)
{
    leave_a_file();
    std::raise(SIGSTOP);
}

TEST(Harness, Skips)
{
    leave_a_file();
    GTEST_SKIP() << "as a test that cannot run here";
}

TEST(Harness, ExitsEarly)
{
    leave_a_file();
    std::_Exit(3);
}

} // namespace
