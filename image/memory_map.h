// Every fixed address and size. They are macros so that C++, assembly and the linker script share them.
#pragma once

// A 16550-type register block, reached through the uncached segment.
#define UART_BASE 0xb8020000
#define UART_TRANSMIT_HOLDING 0x00
#define UART_LINE_STATUS 0x14
#define UART_TRANSMIT_HOLDING_EMPTY 0x20
