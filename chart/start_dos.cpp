// SPDX-License-Identifier: MIT
// The start of a DOS .COM program, with no C library: DOS loads the image at
// offset 0x100 of one segment, after the program segment prefix (PSP), with
// every segment register on it and the stack at the segment's top. The code
// is 386 code in 16-bit mode (gcc -m16), which calls with 32-bit return
// addresses and addresses through the full 32-bit registers. The C functions
// that the compiler and the library's headers call are in libc_dos.cpp.
#include "command_tail.h"

extern "C" {

// In the PSP (cmake/dos/com.ld).
extern unsigned char psp_command_tail[command_tail_size];

[[noreturn]] void dos_exit(int status);
int dos_arguments(char** argv);

// _start sets ESP from SP (its upper half is not defined), clears the BSS,
// builds argv in three words of stack and calls main(argc, argv), whose
// status it gives INT 21h function 4Ch.
asm(".section .text.start, \"ax\"\n"
    ".globl _start\n"
    "_start:\n"
    "    movzwl %sp, %esp\n"
    "    cld\n"
    "    movl $__bss_start, %edi\n"
    "    movl $__bss_end, %ecx\n"
    "    subl %edi, %ecx\n"
    "    xorl %eax, %eax\n"
    "    rep stosb\n"
    "    subl $12, %esp\n"
    "    movl %esp, %ebx\n"
    "    pushl %ebx\n"
    "    call dos_arguments\n"
    "    movl %ebx, (%esp)\n"
    "    pushl %eax\n"
    "    call main\n"
    "    pushl %eax\n"
    "    call dos_exit\n"
    ".text\n");

void dos_exit(int status)
{
    asm volatile("int $0x21" : : "a"(0x4C00 | (status & 0xFF)));
    __builtin_unreachable();
}

// The program's name, then the command tail's one argument, if any.
int dos_arguments(char** argv)
{
    static char name[] = "ASCHART";
    argv[0] = name;
    argv[1] = command_tail_argument(psp_command_tail);
    argv[2] = nullptr;
    return argv[1] != nullptr ? 2 : 1;
}

} // extern "C"
