// The UART transmitter.
#pragma once

// Returns once the holding register is empty again. There is no time limit.
void uart_putc(char ch);
