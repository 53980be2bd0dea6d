// Every fixed address and size. They are macros so that C++, assembly and the linker script share them.
#pragma once

// The cached, unmapped segment: an address in it is this much above its physical address.
#define KSEG0_BASE 0x80000000

// The previous boot stage puts the image here, and the kernel is later unpacked over it.
#define LOAD_ADDRESS 0x80060000
#define KERNEL_ADDRESS LOAD_ADDRESS

// The image moves here to get out of the kernel's way. Neither may be longer than the room in between.
#define LINK_ADDRESS 0x81800000
#define ROOM_BELOW_LINK_ADDRESS (LINK_ADDRESS - LOAD_ADDRESS)

#define CACHE_LINE_SIZE 32

// Above the image, from the next cache line on: the data words, the stack, the decoder's workspace.
#define DATA_WORDS_SIZE 32
#define STACK_SIZE 8192

// An o32 caller leaves this much on the stack for its callee's four register arguments.
#define ARGUMENT_AREA_SIZE 16

// A 16550-type register block, reached through the uncached segment.
#define UART_BASE 0xb8020000
#define UART_TRANSMIT_HOLDING 0x00
#define UART_LINE_STATUS 0x14
#define UART_TRANSMIT_HOLDING_EMPTY 0x20
