// The UART transmitter: polled, one character at a time.
#include "console/uart.h"

#include "image/memory_map.h"
#include "platform/uart_registers.h"

namespace {

void wait_for_empty_holding_register() {
    while ((read_line_status() & UART_TRANSMIT_HOLDING_EMPTY) == 0) {
    }
}

}  // namespace

void uart_putc(char ch) {
    wait_for_empty_holding_register();
    write_transmit_holding(static_cast<uint32_t>(static_cast<int8_t>(ch)));
    // The kernel may reprogram the UART as soon as the last message returns.
    wait_for_empty_holding_register();
}
