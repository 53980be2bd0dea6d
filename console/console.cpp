// The printf-style front end of the format engine.
#include "console/console.h"

#include <stdarg.h>

#include "console/format.h"

void console_printf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    lp_Print(format, arguments);
    va_end(arguments);
}
