/* The sample kernel runs at the kernel address and is entered at its first byte. */
#include "image/memory_map.h"

ENTRY(kernel_entry)

SECTIONS {
    .text KERNEL_ADDRESS : { *(.entry) *(.text .text.*) *(.rodata .rodata.*) }
    /DISCARD/ : { *(*) }
}
