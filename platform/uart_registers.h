// The only two UART registers that the loader touches. The previous boot stage has set up the rest.
#pragma once

#include <stdint.h>

[[nodiscard]] uint32_t read_line_status();

// The UART transmits the word's low 8 bits.
void write_transmit_holding(uint32_t word);
