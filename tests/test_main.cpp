// SPDX-License-Identifier: MIT
// The tests' main: GoogleTest's, under a file size limit, so that a stream
// that keeps writing fails its test instead of filling the disk. SIGXFSZ is
// ignored, so that the write past the limit fails with EFBIG and the test
// goes on to report it and clean up, rather than the process ending.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "test_support.h"

int main(int argc, char** argv)
{
    // The 64-bit interface: on a 32-bit system the caller's limit may not fit
    // the 32-bit one, which then fails.
    rlimit64 limit{};
    if (getrlimit64(RLIMIT_FSIZE, &limit) != 0) {
        std::fprintf(stderr, "%s: getrlimit64(RLIMIT_FSIZE): %s\n", argv[0], std::strerror(errno));
        return 1;
    }
    if (limit.rlim_cur > test_file_size_limit) {
        limit.rlim_cur = test_file_size_limit;
        if (setrlimit64(RLIMIT_FSIZE, &limit) != 0) {
            std::fprintf(stderr, "%s: setrlimit64(RLIMIT_FSIZE, %lu): %s\n", argv[0],
                         test_file_size_limit, std::strerror(errno));
            return 1;
        }
    }
    if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR) {
        std::fprintf(stderr, "%s: cannot ignore SIGXFSZ: %s\n", argv[0], std::strerror(errno));
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
