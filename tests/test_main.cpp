// SPDX-License-Identifier: MIT
// The tests' main: GoogleTest's, under a file size limit, so that a stream
// that keeps writing fails its test instead of filling the disk, and in a
// process of its own, in a TMPDIR of its own, under a time limit
// (test_time_limit, in seconds, which each program of tests defines, from
// tests/CMakeLists.txt): this process waits for it to end, kills its
// process group once the limit is past (a test that starts the program in
// a group of its own ends that group itself), and removes that TMPDIR
// whatever happened in it, so that a test that hangs fails within the limit
// and leaves nothing behind. It reports failure unless the tests ran to
// their end and passed: a failed test, a crash, a kill, an early exit with
// a non-zero status. A run that skipped tests and failed none says so in
// one line and exits 77, as tests/lib.sh's skip does, which CTest takes as
// a skip but where a release is judged (cmake/judged.cmake). SIGXFSZ is
// ignored, so that the write past the
// limit fails with EFBIG and the test goes on to report it and clean up,
// rather than the process ending.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "test_support.h"

extern const int test_time_limit;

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
    std::string scratch = std::filesystem::temp_directory_path() / "ascii-chart-tests.XXXXXX";
    if (mkdtemp(scratch.data()) == nullptr) {
        std::fprintf(stderr, "%s: mkdtemp(%s): %s\n", argv[0], scratch.c_str(),
                     std::strerror(errno));
        return 1;
    }
    // The child's end is waited for as a signal, blocked from before it
    // starts, and sent: a caller may have left SIGCHLD ignored, which makes
    // the system reap the child unseen.
    std::signal(SIGCHLD, SIG_DFL);
    sigset_t child_ended;
    sigemptyset(&child_ended);
    sigaddset(&child_ended, SIGCHLD);
    sigprocmask(SIG_BLOCK, &child_ended, nullptr);
    const pid_t tests = fork();
    if (tests < 0) {
        std::fprintf(stderr, "%s: fork: %s\n", argv[0], std::strerror(errno));
        std::filesystem::remove(scratch);
        return 1;
    }
    if (tests == 0) {
        setpgid(0, 0);
        sigprocmask(SIG_UNBLOCK, &child_ended, nullptr);
        setenv("TMPDIR", scratch.c_str(), 1);
        if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR) {
            std::fprintf(stderr, "%s: cannot ignore SIGXFSZ: %s\n", argv[0], std::strerror(errno));
            std::exit(1);
        }
        testing::InitGoogleTest(&argc, argv);
        int result = RUN_ALL_TESTS();
        const int skipped = testing::UnitTest::GetInstance()->skipped_test_count();
        if (result == 0 && skipped > 0) {
            std::printf("%s: %d tests could not run here\n", argv[0], skipped);
            result = 77;
        }
        std::exit(result);
    }
    setpgid(tests, tests);
    // SIGCHLD also comes when the child stops: only its end ends the wait.
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += test_time_limit;
    bool killed = false;
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(tests, &status, WNOHANG)) == 0) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        timespec left{deadline.tv_sec - now.tv_sec, deadline.tv_nsec - now.tv_nsec};
        if (left.tv_nsec < 0) {
            left.tv_sec -= 1;
            left.tv_nsec += 1000000000L;
        }
        if (left.tv_sec < 0
            || (sigtimedwait(&child_ended, nullptr, &left) < 0 && errno == EAGAIN)) {
            // A stopped child ends by SIGKILL too.
            kill(-tests, SIGKILL);
            killed = true;
            while ((ended = waitpid(tests, &status, 0)) < 0 && errno == EINTR) {
            }
            break;
        }
    }
    const int wait_error = errno;
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    if (ended != tests) {
        std::fprintf(stderr, "%s: waitpid: %s\n", argv[0], std::strerror(wait_error));
        return 1;
    }
    if (killed) {
        std::fprintf(stderr, "%s: the tests took more than %d s, and were killed\n", argv[0],
                     test_time_limit);
        return 1;
    }
    if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "%s: the tests ended by signal %d\n", argv[0], WTERMSIG(status));
        return 1;
    }
    return WEXITSTATUS(status);
}
