// The format engine.
#pragma once

#include <stdarg.h>

// Hands the output sink each literal run and each field in one piece, then the end-of-output marker.
// console.h describes the format language.
void lp_Print(const char* format, va_list arguments);
