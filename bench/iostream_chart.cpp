// SPDX-License-Identifier: MIT
// The chart as a typical C++ program writes it: an ofstream and manipulators.
// One of the alternatives the benchmark compares ascii-chart with.
#include <bitset>
#include <fstream>
#include <iomanip>

int main()
{
    std::ofstream out("ASCII.TXT", std::ios::binary);
    for (int c = 0; c < 256; ++c) {
        out << '\xBA' << static_cast<char>(c < 32 ? c + 32 : c) << ' '
            << static_cast<char>(c < 32 ? ' ' : c) << '\xB3' << std::dec << std::setfill('0')
            << std::setw(3) << c << ' ' << std::uppercase << std::hex << std::setw(2) << c << ' '
            << std::bitset<8>(static_cast<unsigned long long>(c)) << '\xBA' << "\r\n";
    }
    out << '\f';
    out.close();
    return out ? 0 : 255;
}
