// SPDX-License-Identifier: MIT
// The tests' main: GoogleTest's, under a file size limit, so that a stream
// that keeps writing fails its test instead of filling the disk. SIGXFSZ is
// ignored, so that the write past the limit fails with EFBIG and the test
// goes on to report it and clean up, rather than the process ending.
#include <csignal>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "test_support.h"

int main(int argc, char** argv)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 1;
    if (limit.rlim_cur > test_file_size_limit) {
        limit.rlim_cur = test_file_size_limit;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 1;
    }
    if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR)
        return 1;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
