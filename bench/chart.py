# SPDX-License-Identifier: MIT
# The chart as a short Python script writes it; one of the alternatives the
# benchmark compares ascii-chart with.
lines = []
for c in range(256):
    glyphs = bytes([0xBA, c + 32, 0x20, 0x20]) if c < 32 else bytes([0xBA, c, 0x20, c])
    lines.append(glyphs + b"\xb3" + f"{c:03d} {c:02X} {c:08b}".encode() + b"\xba\r\n")
with open("ASCII.TXT", "wb") as chart:
    chart.write(b"".join(lines) + b"\f")
