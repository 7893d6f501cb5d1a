// SPDX-License-Identifier: MIT
// The m68k program's 64-bit product (chart/muldi3_m68k.cpp), on the host,
// built under a name of its own and judged against the host's: carries out
// of each 16-bit half and each 32-bit half, signs, and products past 2 to
// the 64th, which wrap.
#include <cstdint>

#include <gtest/gtest.h>

#define ASCII_CHART_M68K_NAME(name) m68k##name
#include "muldi3_m68k.cpp"

namespace {

TEST(M68kProduct, IsTheHostsProduct)
{
    const std::uint64_t values[] = {0,
                                    1,
                                    2,
                                    0xFFFF,
                                    0x10000,
                                    0xFFFFFFFF,
                                    0x100000000,
                                    0x0101010101010101,
                                    0x123456789ABCDEF0,
                                    0x7FFFFFFFFFFFFFFF,
                                    0x8000000000000000,
                                    0xFFFFFFFFFFFFFFFF,
                                    0xFFFF0000FFFF0000,
                                    0x00000000FFFFFFFE};
    for (const std::uint64_t x : values) {
        for (const std::uint64_t y : values) {
            const auto a = static_cast<long long>(x), b = static_cast<long long>(y);
            EXPECT_EQ(static_cast<std::uint64_t>(m68k__muldi3(a, b)), x * y)
                << std::hex << x << " * " << y;
        }
    }
}

} // namespace
