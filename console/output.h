// The output sink, through which all text reaches the serial line.
#pragma once

#include <stdint.h>

// Sends `length` bytes, with a CR after every LF. A lone NUL is the end-of-output marker and is not sent.
void console_output(const char* text, int32_t length);
