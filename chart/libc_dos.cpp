// SPDX-License-Identifier: MIT
// The C functions of a DOS build, which has no C library: those that the
// renderer, the stream and std::string_view call (for copies, searches,
// comparisons and lengths). One that the program comes to need and that is
// not here fails the link. Built without the compiler turning these loops
// back into calls to themselves (-fno-tree-loop-distribute-patterns).
//
// The host's tests build this file under names of their own
// (ASCII_CHART_DOS_C_NAME), beside the host's C library, and run them there;
// the benchmark's program with no C library (bench/no_libc.cpp) is built
// with them as they are.
#include <cstddef>

#ifndef ASCII_CHART_DOS_C_NAME
#define ASCII_CHART_DOS_C_NAME(name) name
#endif

extern "C" {

void* ASCII_CHART_DOS_C_NAME(memcpy)(void* to, const void* from, std::size_t count)
{
    auto* out = static_cast<unsigned char*>(to);
    const auto* in = static_cast<const unsigned char*>(from);
    while (count-- > 0)
        *out++ = *in++;
    return to;
}

// Overlapping moves copy in the direction that reads each byte before it is
// overwritten.
void* ASCII_CHART_DOS_C_NAME(memmove)(void* to, const void* from, std::size_t count)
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

void* ASCII_CHART_DOS_C_NAME(memchr)(const void* bytes, int byte, std::size_t count)
{
    const auto* in = static_cast<const unsigned char*>(bytes);
    for (; count > 0; ++in, --count)
        if (*in == static_cast<unsigned char>(byte))
            return const_cast<unsigned char*>(in);
    return nullptr;
}

int ASCII_CHART_DOS_C_NAME(memcmp)(const void* left, const void* right, std::size_t count)
{
    const auto* a = static_cast<const unsigned char*>(left);
    const auto* b = static_cast<const unsigned char*>(right);
    for (; count > 0; ++a, ++b, --count)
        if (*a != *b)
            return *a < *b ? -1 : 1;
    return 0;
}

std::size_t ASCII_CHART_DOS_C_NAME(strlen)(const char* text)
{
    std::size_t length = 0;
    while (text[length] != '\0')
        ++length;
    return length;
}

} // extern "C"
