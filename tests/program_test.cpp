// SPDX-License-Identifier: MIT
// What only a test that controls the program's process can check: descriptors
// closed at the start, the umask, faults injected with strace, a file size
// limit, a FIFO whose reader goes away and a device that fills up part-way.
// Each run is judged by the file it leaves, its exit status and what it
// prints (nothing). What any user can see on any platform is checked by
// check-program, in every build.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct ProgramRun {
    int status = -1; // the exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
};

struct RunOptions {
    std::vector<std::string> under; // a command that runs the program, such as strace
    mode_t umask = 022;
    bool standard_descriptors_closed = false;
    // The program never writes more than the chart; a broken one that keeps
    // writing meets this limit instead of filling the disk.
    rlim_t file_size_limit = test_file_size_limit;
};

// Child-side exit codes that mean the run could not be set up.
constexpr int setup_failed = 120;
constexpr int no_mount_namespace = 121;
// A run that takes longer has hung; it is killed and fails. A run takes
// milliseconds, under strace and the sanitizers too; no case makes more runs
// than stay inside CTest's limit even if every one hangs, so that the test
// still ends itself and removes its scratch directories.
constexpr std::chrono::seconds run_time_limit{test_run_time_limit};

// Everything the child needs, made before the fork: between fork and exec
// the child makes only async-signal-safe calls, as the test process may have
// threads.
class Launch {
public:
    Launch(const std::string& dir, const RunOptions& options) : options_(options), dir_(dir)
    {
        for (const auto& arg : options.under)
            strings_.push_back(arg);
        strings_.emplace_back(ASCII_CHART_BINARY);
        for (auto& arg : strings_)
            argv_.push_back(arg.data());
        argv_.push_back(nullptr);
    }

    [[noreturn]] void exec(int out, int err) const
    {
        const rlimit size_limit{options_.file_size_limit, options_.file_size_limit};
        umask(options_.umask);
        const int null = open("/dev/null", O_RDONLY);
        if (null < 0 || dup2(null, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0
            || chdir(dir_.c_str()) != 0)
            _exit(setup_failed);
        // The program meets the signals of failed writes as a shell leaves
        // them: at their default action, which ends the process.
        if (signal(SIGXFSZ, SIG_DFL) == SIG_ERR || signal(SIGPIPE, SIG_DFL) == SIG_ERR
            || setrlimit(RLIMIT_FSIZE, &size_limit) != 0)
            _exit(setup_failed);
        if (options_.standard_descriptors_closed)
            for (int fd = 0; fd <= 2; ++fd)
                ::close(fd);
        execvp(argv_[0], argv_.data());
        _exit(setup_failed);
    }

private:
    RunOptions options_;
    std::string dir_;
    std::vector<std::string> strings_;
    std::vector<char*> argv_;
};

int exit_status(int wait_status)
{
    return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

// Forks a child that calls start(out, err) with the write ends of two pipes,
// gathers what it prints and its exit status, and kills it, with all it
// started, if it outlives run_time_limit.
template <typename Start>
ProgramRun run_child(Start start)
{
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        start(out[1], err[1]);
    }
    close(out[1]);
    close(err[1]);
    if (child < 0) {
        close(out[0]);
        close(err[0]);
        return {};
    }
    setpgid(child, child);
    // Readable once the child has ended: its end is waited for with the
    // pipes, against the same deadline, as the pipes close when the run
    // ends, or sooner when it closes them itself (a run with its standard
    // descriptors closed).
    const int exited = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    ProgramRun run;
    const auto deadline = std::chrono::steady_clock::now() + run_time_limit;
    const auto time_left = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
    };
    // Without the descriptor the run cannot be waited for: it is ended, as
    // a run that hangs is.
    bool end_it = exited < 0;
    if (end_it)
        ADD_FAILURE() << "pidfd_open: " << std::strerror(errno);
    pollfd events[] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {exited, POLLIN, 0}};
    std::string* texts[] = {&run.out, &run.err};
    for (int open = 3; open > 0 && !end_it;) {
        if (time_left() <= 0ms || poll(events, 3, static_cast<int>(time_left().count())) == 0) {
            end_it = true;
            ADD_FAILURE() << "the run took longer than " << run_time_limit.count()
                          << " s and was killed";
            break;
        }
        if (events[2].revents != 0) {
            events[2].fd = -1;
            --open;
        }
        for (int i = 0; i < 2; ++i) {
            if (events[i].revents == 0)
                continue;
            char chunk[4096];
            const ssize_t got = read(events[i].fd, chunk, sizeof chunk);
            if (got > 0) {
                texts[i]->append(chunk, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                events[i].fd = -1;
                --open;
            }
        }
    }
    if (end_it)
        kill(-child, SIGKILL);
    int status = 0;
    const pid_t ended = waitpid(child, &status, 0);
    close(exited);
    close(out[0]);
    close(err[0]);
    if (ended == child)
        run.status = exit_status(status);
    return run;
}

ProgramRun run_program(const std::string& dir, const RunOptions& options = {})
{
    const Launch launch(dir, options);
    return run_child([&](int out, int err) { launch.exec(out, err); });
}

// A tmpfs for a run that fills up part-way. Its space comes in pages, so it
// is sized in pages: one for a filler file, so that a host with pages larger
// than the chart gets a full device too, and then as many as hold less than
// the whole chart.
struct SmallDevice {
    std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::size_t free_pages = (golden_chart().size() - 1) / page;
    std::string options = "size=" + std::to_string((free_pages + 1) * page);
    std::string filler = std::string(page, 'f');
};

// Writes all of bytes to fd; async-signal-safe.
bool write_all(int fd, const char* bytes, std::size_t count)
{
    for (ssize_t stored = 0; count > 0; bytes += stored, count -= static_cast<std::size_t>(stored))
        if ((stored = write(fd, bytes, count)) <= 0)
            return false;
    return true;
}

// Copies the file from to a new file to; async-signal-safe.
bool copy_out(const char* from, const char* to)
{
    const int in = open(from, O_RDONLY | O_CLOEXEC);
    const int out = open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool copied = in >= 0 && out >= 0;
    char chunk[4096];
    for (ssize_t got; copied && (got = read(in, chunk, sizeof chunk)) != 0;)
        copied = got > 0 && write_all(out, chunk, static_cast<std::size_t>(got));
    close(in);
    return close(out) == 0 && copied;
}

// Runs the program in dir with a small device mounted there, in a mount
// namespace of the run's own; what the run leaves there is copied to kept
// before the namespace goes.
ProgramRun run_on_small_device(const std::string& dir, const SmallDevice& device,
                               const std::string& kept)
{
    const Launch launch(dir, {});
    const std::string filler = dir + "/filler";
    const std::string chart = dir + "/ASCII.TXT";
    return run_child([&](int out, int err) {
        // Which call failed, and why, on err: the reason that the case is
        // skipped (in a chroot, / is no mount point, and cannot be made
        // private).
        const auto cannot = [err](const char* call) {
            const char* why = strerrordesc_np(errno);
            write_all(err, call, strlen(call));
            write_all(err, ": ", 2);
            write_all(err, why, strlen(why));
            _exit(no_mount_namespace);
        };
        if (unshare(CLONE_NEWNS) != 0)
            cannot("unshare(CLONE_NEWNS)");
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            cannot("making / private");
        if (mount("tmpfs", dir.c_str(), "tmpfs", 0, device.options.c_str()) != 0)
            cannot("mount(tmpfs)");
        const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || !write_all(fd, device.filler.data(), device.filler.size()) || close(fd) != 0)
            _exit(setup_failed);
        const pid_t run = fork();
        if (run == 0)
            launch.exec(out, err);
        int status = 0;
        if (run < 0 || waitpid(run, &status, 0) != run || !copy_out(chart.c_str(), kept.c_str()))
            _exit(setup_failed);
        _exit(exit_status(status));
    });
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
    expect_chart_prefix(read_file(chart_file), golden_chart().size());
}

void expect_failure(const ProgramRun& run)
{
    ASSERT_NE(run.status, setup_failed) << "the run could not be set up";
    expect_quiet_exit(run, 255);
}

// Started with descriptors 0, 1 and 2 closed, as some service managers and
// cron set-ups start programs, the program gets descriptor 0 for the file.
TEST(Program, WorksWithStandardDescriptorsClosed)
{
    TempDir dir;
    RunOptions options;
    options.standard_descriptors_closed = true;
    expect_success(run_program(dir.path(), options), dir / "ASCII.TXT");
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

// Why strace cannot trace here, or "" when it can: it may be missing, or
// installed where a container forbids ptrace.
std::string strace_unusable()
{
    static const std::string why = system("command -v strace >/dev/null 2>&1") != 0
                                       ? "strace is not installed (Debian: strace)"
                                   : system("strace -o /dev/null true >/dev/null 2>&1") != 0
                                       ? "strace is installed, but cannot trace processes here"
                                       : "";
    return why;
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
    if (!strace_unusable().empty())
        GTEST_SKIP() << strace_unusable();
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
    if (!strace_unusable().empty())
        GTEST_SKIP() << strace_unusable();
    const struct {
        const char* injection;
        int status;
        std::size_t kept; // how much of the chart the file holds after
        const char* why;
    } cases[] = {
        {"inject=write:error=EINTR:when=1..3", 0, 5889, "an interrupted write is made again"},
        {"inject=close:error=EIO", 255, 5889,
         "a failed close is a failure, though every byte was written"},
        {"inject=write:retval=0", 255, 0,
         "a write that stores nothing and reports no error fails at once, not in a loop"},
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
        expect_chart_prefix(read_file(dir / "ASCII.TXT"), fault.kept);
    }
}

// The size limit's signal is left at its default, which would end the
// program; it must report the failure as 255 like any other.
TEST(Program, FileSizeLimitLeavesAPrefix)
{
    TempDir dir;
    RunOptions limited;
    limited.file_size_limit = 1000;
    expect_failure(run_program(dir.path(), limited));
    expect_chart_prefix(read_file(dir / "ASCII.TXT"), 1000);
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
        poll(&opened, 1, static_cast<int>(std::chrono::milliseconds(run_time_limit).count()));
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
    const ProgramRun run = run_on_small_device(dir / "small", device, dir / "kept");
    if (run.status == no_mount_namespace)
        GTEST_SKIP() << "cannot mount a small tmpfs in a private mount namespace: " << run.err;
    expect_failure(run);
    expect_chart_prefix(read_file(dir / "kept"), device.free_pages * device.page);
}

} // namespace
