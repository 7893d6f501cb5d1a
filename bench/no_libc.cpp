// SPDX-License-Identifier: MIT
// The least the job can cost: ascii-chart's own renderer, stream and main,
// with no C library at all, on x86-64 Linux. Its entry point and its file
// layer are here, in raw system calls, and its C functions are the DOS
// build's (chart/libc_dos.cpp): a run makes the four calls that the job
// needs, open, write, close and exit. It sets no signals, as it is only
// measured, never shipped: the benchmark compares ascii-chart with it.
#include <fcntl.h>

#include "file.h"

namespace {

constexpr long sys_write = 1;
constexpr long sys_open = 2;
constexpr long sys_close = 3;
constexpr long interrupted = -4; // -EINTR

long system_call(long number, long first, long second = 0, long third = 0)
{
    long result;
    asm volatile("syscall"
                 : "=a"(result)
                 : "a"(number), "D"(first), "S"(second), "d"(third)
                 : "rcx", "r11", "memory");
    return result;
}

} // namespace

namespace file {

int open_for_writing(const char* path)
{
    const long fd = system_call(sys_open, reinterpret_cast<long>(path),
                                O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd < 0 ? -1 : static_cast<int>(fd);
}

long write_some(int fd, const char* bytes, std::size_t count)
{
    for (;;) {
        const long stored =
            system_call(sys_write, fd, reinterpret_cast<long>(bytes), static_cast<long>(count));
        if (stored != interrupted)
            return stored < 0 ? -1 : stored;
    }
}

bool close(int fd)
{
    return system_call(sys_close, fd) == 0;
}

void report_write_signals_as_errors() {}

} // namespace file

// The kernel starts the program with argc at the stack pointer and argv
// after it; main's status goes to exit_group. (C++ may not call main, so the
// entry point, in assembly, does.)
asm(".globl _start\n"
    "_start:\n"
    "    xorl %ebp, %ebp\n"
    "    movl (%rsp), %edi\n"
    "    leaq 8(%rsp), %rsi\n"
    "    andq $-16, %rsp\n"
    "    call main\n"
    "    movl %eax, %edi\n"
    "    movl $231, %eax\n"
    "    syscall\n");
