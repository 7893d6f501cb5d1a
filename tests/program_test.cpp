// SPDX-License-Identifier: MIT
// The program as a user meets it: run in a scratch directory, judged by the
// file it leaves, its exit status and what it prints (nothing).
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status = -1; // the exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
};

struct RunOptions {
    std::vector<std::string> under; // a command that runs the program, such as strace
    std::vector<std::string> args;
    mode_t umask = 022;
    bool as_test_user = false;
    rlim_t file_size_limit = RLIM_INFINITY;
};

// Child-side exit codes that mean the run could not be set up.
constexpr int setup_failed = 120;
constexpr int no_mount_namespace = 121;

// The built program, copied where any user can run it: the build tree may sit
// in a directory that the test user cannot enter. The copy is made once, in
// the test process, so that its directory goes when the process ends; a
// child that execs would never remove it.
const std::string& program()
{
    static const TempDir bin;
    static const std::string path = [] {
        fs::copy_file(ASCII_CHART_BINARY, bin / "ascii-chart");
        return bin / "ascii-chart";
    }();
    return path;
}

std::string drain(int fd)
{
    std::string text;
    char chunk[4096];
    for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) != 0;)
        if (got > 0)
            text.append(chunk, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            break;
    close(fd);
    return text;
}

int exit_status(int wait_status)
{
    return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

[[noreturn]] void exec_program(const std::string& binary, const std::string& dir,
                               const RunOptions& options, int out, int err)
{
    std::vector<char*> argv;
    for (const auto& arg : options.under)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const auto& arg : options.args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const rlimit size_limit{options.file_size_limit, options.file_size_limit};
    const int null = open("/dev/null", O_RDONLY);
    umask(options.umask);
    if (null < 0 || dup2(null, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0
        || chdir(dir.c_str()) != 0)
        _exit(setup_failed);
    // The program meets the signals of failed writes as a shell leaves them:
    // at their default action, which ends the process.
    if (signal(SIGXFSZ, SIG_DFL) == SIG_ERR || signal(SIGPIPE, SIG_DFL) == SIG_ERR)
        _exit(setup_failed);
    if (options.file_size_limit != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &size_limit) != 0)
        _exit(setup_failed);
    const TestUser user = test_user();
    if (options.as_test_user && user.drops_privileges
        && (setgroups(0, nullptr) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0))
        _exit(setup_failed);
    execvp(argv[0], argv.data());
    _exit(setup_failed);
}

// Fills a fresh file at path with count bytes; false when it cannot.
bool fill_file(const std::string& path, std::size_t count)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::string bytes(count, 'f');
    const bool filled = fd >= 0 && write(fd, bytes.data(), count) == static_cast<ssize_t>(count);
    return close(fd) == 0 && filled;
}

// A tmpfs for a run that fills up part-way. Its space comes in pages, so it
// is sized in pages: one for a filler file, so that a host with pages larger
// than the chart gets a full device too, and then as many as hold less than
// the whole chart.
struct SmallDevice {
    std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::size_t free_pages = (reference_chart().size() - 1) / page;
    std::string options() const { return "size=" + std::to_string((free_pages + 1) * page); }
};

// Runs the program in dir. With a device, dir first gets that tmpfs in a
// mount namespace of the run's own; what the run leaves there is copied to
// kept before the namespace goes.
ProgramRun run_program(const std::string& dir, const RunOptions& options = {},
                       const SmallDevice* device = nullptr, const std::string& kept = {})
{
    const std::string& binary = program();
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        if (device == nullptr)
            exec_program(binary, dir, options, out[1], err[1]);
        if (unshare(CLONE_NEWNS) != 0
            || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || mount("tmpfs", dir.c_str(), "tmpfs", 0, device->options().c_str()) != 0)
            _exit(no_mount_namespace);
        if (!fill_file(dir + "/filler", device->page))
            _exit(setup_failed);
        const pid_t run = fork();
        if (run == 0)
            exec_program(binary, dir, options, out[1], err[1]);
        int status = 0;
        if (run < 0 || waitpid(run, &status, 0) != run)
            _exit(setup_failed);
        std::error_code failed;
        fs::copy_file(dir + "/ASCII.TXT", kept, failed);
        _exit(failed ? setup_failed : exit_status(status));
    }
    close(out[1]);
    close(err[1]);
    ProgramRun run;
    run.out = drain(out[0]);
    run.err = drain(err[0]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child)
        run.status = exit_status(status);
    return run;
}

// The program reports only through its exit status: it never prints.
void expect_quiet_exit(const ProgramRun& run, int status)
{
    EXPECT_EQ(run.status, status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

void expect_success(const ProgramRun& run, const std::string& chart_file)
{
    expect_quiet_exit(run, 0);
    EXPECT_TRUE(read_file(chart_file) == reference_chart()) << "ASCII.TXT differs from the chart";
}

void expect_failure(const ProgramRun& run)
{
    ASSERT_NE(run.status, setup_failed)
        << "the run could not be set up: the test user needs search permission on every "
           "directory above the scratch directory, TMPDIR included";
    expect_quiet_exit(run, 255);
}

// Makes path belong to the test user, so that only its mode stops that user.
void give_to_test_user(const std::string& path)
{
    const TestUser user = test_user();
    ASSERT_EQ(chown(path.c_str(), user.uid, user.gid), 0) << path;
}

TEST(Program, WritesTheChartWhateverTheArguments)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"--help"}, {"-o", "OTHER.TXT"}, {"", "ASCII.TXT", "x y"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        TempDir dir;
        RunOptions options;
        options.args = args;
        expect_success(run_program(dir.path(), options), dir / "ASCII.TXT");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
            << "ASCII.TXT is the only file made";
    }
}

TEST(Program, ReplacesALongerFileAndRepeatsItself)
{
    TempDir dir;
    write_file(dir / "ASCII.TXT", std::string(20000, 'x'));
    expect_success(run_program(dir.path()), dir / "ASCII.TXT");
    expect_success(run_program(dir.path()), dir / "ASCII.TXT");
}

TEST(Program, NewFileIsRegularWithModeLessUmask)
{
    for (const auto& [mask, mode] : {std::pair{022, 0644}, {077, 0600}, {0, 0666}}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        TempDir dir;
        RunOptions options;
        options.umask = static_cast<mode_t>(mask);
        expect_success(run_program(dir.path(), options), dir / "ASCII.TXT");
        struct stat file {};
        ASSERT_EQ(lstat((dir / "ASCII.TXT").c_str(), &file), 0);
        EXPECT_TRUE(S_ISREG(file.st_mode));
        EXPECT_EQ(file.st_mode & 07777, static_cast<mode_t>(mode));
    }
}

// Whether strace can trace here, not only whether it is installed: a
// container may forbid ptrace.
bool strace_works()
{
    static const bool works = system("strace -o /dev/null true >/dev/null 2>&1") == 0;
    return works;
}

// Runs the program under strace with the given options; its log goes to log.
ProgramRun run_traced(const std::string& dir, const std::vector<std::string>& strace_options,
                      const std::string& log)
{
    RunOptions traced;
    // LeakSanitizer cannot work under ptrace; sanitized builds check for
    // leaks in the other runs.
    traced.under = {"env", "ASAN_OPTIONS=detect_leaks=0", "strace", "-f", "-qq", "-o", log};
    traced.under.insert(traced.under.end(), strace_options.begin(), strace_options.end());
    return run_program(dir, traced);
}

// The buffer holds the whole chart, so the file gets it in a single write.
TEST(Program, WritesTheChartInOneWriteCall)
{
    if (!strace_works())
        GTEST_SKIP() << "strace cannot trace processes here";
    TempDir dir, trace;
    expect_success(run_traced(dir.path(), {"-e", "trace=write,writev,pwrite64,pwritev,pwritev2"},
                              trace / "log"),
                   dir / "ASCII.TXT");
    const std::string log = read_file(trace / "log");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(" write("), std::string::npos) << log;
    EXPECT_NE(log.find(", 5889) = 5889"), std::string::npos) << log;
}

// Faults that nothing on an ordinary machine produces on demand, made by
// strace failing the system call in place of the kernel.
TEST(Program, InjectedFaults)
{
    if (!strace_works())
        GTEST_SKIP() << "strace cannot trace processes here";
    const struct {
        const char* injection;
        int status;
        const char* why;
    } cases[] = {
        {"inject=write:error=EINTR:when=1..3", 0, "an interrupted write is made again"},
        {"inject=close:error=EIO", 255,
         "a failed close is a failure, though every byte was written"},
    };
    for (const auto& fault : cases) {
        SCOPED_TRACE(fault.why);
        TempDir dir, trace;
        // Only the calls on ASCII.TXT: strace knows a descriptor by the file's
        // real path, and the loader's own closes must not fail.
        const std::string chart_path = fs::canonical(dir.path()) / "ASCII.TXT";
        const ProgramRun run =
            run_traced(dir.path(), {"-P", chart_path, "-e", fault.injection}, trace / "log");
        EXPECT_NE(read_file(trace / "log").find("(INJECTED)"), std::string::npos)
            << "no fault was injected";
        expect_quiet_exit(run, fault.status);
        EXPECT_TRUE(read_file(dir / "ASCII.TXT") == reference_chart())
            << "ASCII.TXT holds less than the whole chart";
    }
}

TEST(Program, FullDeviceBehindASymlinkFails)
{
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no writable /dev/full on this machine";
    TempDir dir;
    fs::create_symlink("/dev/full", dir / "ASCII.TXT");
    expect_failure(run_program(dir.path()));
}

// The size limit's signal is left at its default, which would end the
// program; it must report the failure as 255 like any other.
TEST(Program, FileSizeLimitLeavesAPrefix)
{
    TempDir dir;
    RunOptions limited;
    limited.file_size_limit = 1000;
    expect_failure(run_program(dir.path(), limited));
    EXPECT_TRUE(read_file(dir / "ASCII.TXT") == reference_chart().substr(0, 1000));
}

// ASCII.TXT is a FIFO whose only reader goes away once the program has opened
// it. The pipe is full, so the program's write cannot be done before then;
// SIGPIPE is at its default, which would end the program.
TEST(Program, ReaderThatGoesAwayFails)
{
    TempDir dir;
    const std::string fifo = dir / "ASCII.TXT";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const int reader = open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const std::string filler(4096, 'f');
    while (write(reader, filler.data(), filler.size()) > 0) {
    }
    ASSERT_EQ(errno, EAGAIN) << "the pipe is full";
    const int opens = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(opens, 0);
    ASSERT_GE(inotify_add_watch(opens, fifo.c_str(), IN_OPEN), 0);

    std::thread leaving([&] {
        pollfd opened{opens, POLLIN, 0};
        poll(&opened, 1, 10000);
        close(reader);
    });
    const ProgramRun run = run_program(dir.path());
    leaving.join();
    close(opens);
    expect_failure(run);
}

TEST(Program, DeviceFillingUpLeavesAPrefix)
{
    TempDir dir;
    fs::create_directory(dir / "small");
    const SmallDevice device;
    const ProgramRun run = run_program(dir / "small", {}, &device, dir / "kept");
    if (run.status == no_mount_namespace)
        GTEST_SKIP() << "cannot mount a small tmpfs in a private mount namespace (needs root)";
    expect_failure(run);
    const std::string kept = read_file(dir / "kept");
    EXPECT_TRUE(kept == reference_chart().substr(0, device.free_pages * device.page))
        << kept.size() << " bytes kept; the device had room for "
        << device.free_pages * device.page;
}

TEST(Program, UnopenableFileFailsAndChangesNothing)
{
    TempDir dir;
    // A directory the test user may enter but not write in.
    fs::create_directory(dir / "unwritable");
    fs::permissions(dir / "unwritable", fs::perms(0555));
    // A read-only file in a directory the test user may write in.
    fs::create_directory(dir / "read-only");
    give_to_test_user(dir / "read-only");
    write_file(dir / "read-only/ASCII.TXT", "old");
    give_to_test_user(dir / "read-only/ASCII.TXT");
    fs::permissions(dir / "read-only/ASCII.TXT", fs::perms(0444));
    // A directory in the file's place.
    fs::create_directories(dir / "directory/ASCII.TXT");

    RunOptions unprivileged;
    unprivileged.as_test_user = true;
    expect_failure(run_program(dir / "unwritable", unprivileged));
    EXPECT_FALSE(fs::exists(dir / "unwritable/ASCII.TXT"));
    expect_failure(run_program(dir / "read-only", unprivileged));
    EXPECT_EQ(read_file(dir / "read-only/ASCII.TXT"), "old");
    expect_failure(run_program(dir / "directory"));
    EXPECT_TRUE(fs::is_empty(dir / "directory/ASCII.TXT"));
}

} // namespace
