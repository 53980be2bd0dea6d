// The output sink: turns a run of text into its form on the wire.
#include "console/output.h"

#include "console/uart.h"

void console_output(const char* text, int32_t length) {
    if (length == 1 && text[0] == '\0') return;

    for (int32_t i = 0; i < length; ++i) {
        uart_putc(text[i]);
        if (text[i] == '\n') uart_putc('\r');
    }
}
