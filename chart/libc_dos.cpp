// SPDX-License-Identifier: MIT
// The C functions of a DOS build, which has no C library: those that the
// compiler may call for copies and fills of its own, and those that the
// renderer, the stream and std::string_view call. Built without the compiler
// turning these loops back into calls to themselves
// (-fno-tree-loop-distribute-patterns).
#include <cstddef>

extern "C" {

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
