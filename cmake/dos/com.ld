/* SPDX-License-Identifier: MIT */
/*
 * A DOS .COM program: one flat image that DOS loads at offset 0x100 of its
 * segment, code first, from _start. Uninitialised data follows the image in
 * memory but not in the file; the start-up clears it. The program segment
 * prefix, which DOS fills, lies below 0x100.
 */
OUTPUT_FORMAT(binary)
ENTRY(_start)

psp_command_tail = 0x80;

SECTIONS
{
    . = 0x100;
    .text : { *(.text.start) *(.text .text.*) }
    .rodata : { *(.rodata .rodata.*) }
    .data : { *(.data .data.*) }
    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.*) *(COMMON)
        __bss_end = .;
    }
    /* Nothing runs before main: there are no constructors to call. */
    .init_array : { *(.init_array .init_array.* .ctors .ctors.*) }
    ASSERT(SIZEOF(.init_array) == 0, "a static constructor would never run")
    /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) }
}

/* The whole job fits in a few KiB; a .COM past 4 KiB has taken in more than
   the program needs. */
ASSERT(__bss_start - 0x100 < 4096, "ASCHART.COM has grown past 4 KiB")

/* The stack, at the top of the 64 KiB segment, needs room above the image. */
ASSERT(__bss_end < 0xC000, "the program leaves too little of its segment for the stack")
