// The two cache operations. Each does nothing when its cache does not hold the line.
#pragma once

#include <stdint.h>

#include "platform/mips32.h"

// Also invalidates the line.
inline void write_back_data_line(uint32_t line) {
    asm volatile("cache %0, 0(%1)" : : "i"(HIT_WRITEBACK_INVALIDATE_D), "r"(line) : "memory");
}

inline void invalidate_instruction_line(uint32_t line) {
    asm volatile("cache %0, 0(%1)" : : "i"(HIT_INVALIDATE_I), "r"(line) : "memory");
}
