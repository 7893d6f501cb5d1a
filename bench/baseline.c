/* SPDX-License-Identifier: MIT */
/*
 * The least a program can do to write ASCII.TXT: build the 5,889 bytes in
 * memory, then one open, one write and one close. The benchmark measures
 * ascii-chart against it.
 */
#include <fcntl.h>
#include <unistd.h>

int main(void)
{
    static const char hex[] = "0123456789ABCDEF";
    char chart[256 * 23 + 1];
    char* p = chart;
    for (int c = 0; c < 256; ++c) {
        *p++ = (char)0xBA;
        *p++ = (char)(c < 32 ? c + 32 : c);
        *p++ = ' ';
        *p++ = (char)(c < 32 ? ' ' : c);
        *p++ = (char)0xB3;
        *p++ = (char)('0' + c / 100);
        *p++ = (char)('0' + c / 10 % 10);
        *p++ = (char)('0' + c % 10);
        *p++ = ' ';
        *p++ = hex[c >> 4];
        *p++ = hex[c & 15];
        *p++ = ' ';
        for (int bit = 7; bit >= 0; --bit)
            *p++ = (char)('0' + (c >> bit & 1));
        *p++ = (char)0xBA;
        *p++ = '\r';
        *p++ = '\n';
    }
    *p++ = '\f';
    int fd = open("ASCII.TXT", O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0)
        return 255;
    ssize_t n = write(fd, chart, sizeof chart);
    if (close(fd) != 0 || n != (ssize_t)sizeof chart)
        return 255;
    return 0;
}
