// SPDX-License-Identifier: MIT
// The start of a DOS .COM program, with no C library: DOS loads the image at
// offset 0x100 of one segment, after the program segment prefix (PSP), with
// every segment register on it and the stack at the segment's top. The code
// is 386 code in 16-bit mode (gcc -m16), which calls with 32-bit return
// addresses and addresses through the full 32-bit registers.
#include <cstddef>

extern "C" {

// The command tail in the PSP: its length at 0x80, then the text as typed
// after the program's name, ended by a carriage return (cmake/dos/com.ld).
extern unsigned char psp_command_tail[128];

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

// The command tail, less the blanks around it, is the one argument; a tail of
// nothing but blanks is none. DOS hands the tail over as one text, so
// "ASCHART a b" has the argument "a b" (which main refuses, as it refuses
// any two arguments).
int dos_arguments(char** argv)
{
    static char name[] = "ASCHART";
    argv[0] = name;
    argv[1] = nullptr;
    argv[2] = nullptr;
    const std::size_t length = psp_command_tail[0] < 127 ? psp_command_tail[0] : 127;
    char* first = reinterpret_cast<char*>(psp_command_tail + 1);
    char* end = first + length;
    while (first < end && (*first == ' ' || *first == '\t'))
        ++first;
    while (end > first && (end[-1] == ' ' || end[-1] == '\t'))
        --end;
    if (first == end)
        return 1;
    *end = '\0'; // over a blank or the closing carriage return
    argv[1] = first;
    return 2;
}

// What the compiler may call for copies and fills of its own, and the
// renderer, the stream and std::string_view for theirs. Built without the
// compiler turning these loops back into calls to themselves
// (-fno-tree-loop-distribute-patterns).
void* memcpy(void* to, const void* from, std::size_t count)
{
    auto* out = static_cast<unsigned char*>(to);
    const auto* in = static_cast<const unsigned char*>(from);
    while (count-- > 0)
        *out++ = *in++;
    return to;
}

void* memmove(void* to, const void* from, std::size_t count)
{
    auto* out = static_cast<unsigned char*>(to);
    const auto* in = static_cast<const unsigned char*>(from);
    if (out < in) {
        while (count-- > 0)
            *out++ = *in++;
    } else {
        while (count-- > 0)
            out[count] = in[count];
    }
    return to;
}

void* memset(void* to, int byte, std::size_t count)
{
    auto* out = static_cast<unsigned char*>(to);
    while (count-- > 0)
        *out++ = static_cast<unsigned char>(byte);
    return to;
}

void* memchr(const void* bytes, int byte, std::size_t count)
{
    const auto* in = static_cast<const unsigned char*>(bytes);
    for (; count > 0; ++in, --count)
        if (*in == static_cast<unsigned char>(byte))
            return const_cast<unsigned char*>(in);
    return nullptr;
}

int memcmp(const void* left, const void* right, std::size_t count)
{
    const auto* a = static_cast<const unsigned char*>(left);
    const auto* b = static_cast<const unsigned char*>(right);
    for (; count > 0; ++a, ++b, --count)
        if (*a != *b)
            return *a < *b ? -1 : 1;
    return 0;
}

std::size_t strlen(const char* text)
{
    std::size_t length = 0;
    while (text[length] != '\0')
        ++length;
    return length;
}

} // extern "C"

// With exceptions off, libstdc++'s headers call these where they would throw
// (std::string_view::substr past the end, which the program never does): the
// program ends as it does for any failure.
namespace std {
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...)
{
    dos_exit(255);
}
} // namespace std
