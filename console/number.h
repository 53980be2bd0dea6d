// The number renderer.
#pragma once

#include <stdint.h>

// The longest that a number gets before padding: a sign and 32 binary digits.
constexpr int32_t longest_number = 33;

// Writes the magnitude `value` as a field of at least `width` bytes, with no NUL, and returns its length.
// `base` is 2 or more; `buffer` holds both `width` and `longest_number` bytes.
[[nodiscard]] int32_t format_number(char* buffer, uint32_t value, uint32_t base, bool negative, int32_t width,
                                    bool left_adjust, char pad_char, bool upper_case);
