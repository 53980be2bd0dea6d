// All of the C library that the decoder library asks for.
#pragma once

#include <stddef.h>

void* memcpy(void* destination, const void* source, size_t length);
