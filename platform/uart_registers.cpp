// The UART's registers on the board, where they take whole aligned 32-bit accesses only.
#include "platform/uart_registers.h"

#include "image/memory_map.h"

namespace {

volatile uint32_t* uart_register(uint32_t offset) {
    return reinterpret_cast<volatile uint32_t*>(UART_BASE + offset);
}

}  // namespace

uint32_t read_line_status() {
    return *uart_register(UART_LINE_STATUS);
}

void write_transmit_holding(uint32_t word) {
    *uart_register(UART_TRANSMIT_HOLDING) = word;
}
