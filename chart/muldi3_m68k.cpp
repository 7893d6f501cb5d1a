// SPDX-License-Identifier: MIT
// The one function of GCC's runtime that the static m68k program takes
// (musl's memset multiplies 64-bit numbers), in place of Debian's libgcc's,
// which is built for the 68020 and so uses the 64-bit mulu.l that the 68060
// lacks. Built, as the program is, for the 68020 to the 68060
// (-m68020-60), it multiplies 16-bit halves, which every model does in one
// instruction, and so calls nothing.
//
// The host's tests build this file under a name of its own
// (ASCII_CHART_M68K_NAME) and compare it with the host's product.
#include <cstdint>

#ifndef ASCII_CHART_M68K_NAME
#define ASCII_CHART_M68K_NAME(name) name
#endif

namespace {

// The 64-bit product of two 32-bit numbers, from their 16-bit halves.
std::uint64_t wide_product(std::uint32_t x, std::uint32_t y)
{
    const std::uint32_t x_low = x & 0xFFFF, x_high = x >> 16;
    const std::uint32_t y_low = y & 0xFFFF, y_high = y >> 16;
    const std::uint32_t low = x_low * y_low;
    const std::uint32_t cross_x = x_low * y_high, cross_y = x_high * y_low;
    const std::uint32_t middle = (low >> 16) + (cross_x & 0xFFFF) + (cross_y & 0xFFFF);
    const std::uint32_t high = x_high * y_high + (cross_x >> 16) + (cross_y >> 16) + (middle >> 16);
    return static_cast<std::uint64_t>(high) << 32 | (middle << 16 | (low & 0xFFFF));
}

} // namespace

// The product modulo 2 to the 64th, as the compiler's own is: the high
// halves' product is past it, and only the low 32 bits of each cross
// product reach it.
extern "C" long long ASCII_CHART_M68K_NAME(__muldi3)(long long a, long long b)
{
    const auto x = static_cast<std::uint64_t>(a);
    const auto y = static_cast<std::uint64_t>(b);
    const auto x_low = static_cast<std::uint32_t>(x);
    const auto y_low = static_cast<std::uint32_t>(y);
    const std::uint32_t cross =
        x_low * static_cast<std::uint32_t>(y >> 32) + static_cast<std::uint32_t>(x >> 32) * y_low;
    return static_cast<long long>(wide_product(x_low, y_low)
                                  + (static_cast<std::uint64_t>(cross) << 32));
}
