/* Where the loader lies once it has moved to its link address. The C preprocessor reads this file first. */
#include "image/memory_map.h"

OUTPUT_ARCH(mips)
ENTRY(startup)

SECTIONS {
    /* The raw image: code, messages, compressed kernel. */
    .text LINK_ADDRESS : {
        *(.entry)
        *(.text)
        *(.text.*)
        *(.rodata .rodata.*)
        . = ALIGN(4);
        stream_start = .;
        *(.stream)
        image_end = .;
    }

    .data_words ALIGN(CACHE_LINE_SIZE) (NOLOAD) : {
        data_words_start = .;
        *(.bss.stream_bytes_left)
        *(.bss.stream_cursor)
        *(.bss.lzma_lc)
        *(.bss.lzma_lp)
        *(.bss.lzma_pb)
        *(.bss.prob_workspace)
        *(.bss.unpacked_size)
        *(.bss.kernel_address)
        data_words_end = .;
    }

    stack_top = data_words_end + STACK_SIZE;
    initial_stack_pointer = stack_top - ARGUMENT_AREA_SIZE;
    workspace_start = stack_top;

    /* Notes for other tools, of no use on the board. */
    /DISCARD/ : { *(.MIPS.abiflags .reginfo .pdr .mdebug.* .gnu.attributes .comment .note.GNU-stack) }

    /* These must stay empty. Only the decoder library may lose unused sections unremarked. */
    .constructors : { *(.init_array* .fini_array* .preinit_array* .ctors* .dtors*) }
    .writable : { *(.data .data.* .sdata* .bss .bss.* .sbss* .tdata* .tbss* .scommon COMMON) }
    .unplaced : { KEEP(EXCLUDE_FILE(*LzmaDec.o) *(*)) *(*) }
}

ASSERT(startup == ADDR(.text), "startup is not first: the board enters the image at its first byte")
ASSERT(ADDR(.text) % CACHE_LINE_SIZE == 0, "the link address must start a cache line: the sweep starts there")
ASSERT(SIZEOF(.data_words) == DATA_WORDS_SIZE, "the data words must be the eight that this script names")
ASSERT(SIZEOF(.constructors) == 0, "static constructor or destructor: nothing would run it; see loader.map")
ASSERT(SIZEOF(.writable) == 0, "writable data beyond the data words: nothing would set it up; see loader.map")
ASSERT(SIZEOF(.unplaced) == 0, "a section that loader.lds does not place; see .unplaced in loader.map")
