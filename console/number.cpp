// The number renderer. Division yields the last digit first, so a field is built backwards and then
// reversed in place.
#include "console/number.h"

namespace {

char digit_character(uint32_t digit, bool upper_case) {
    if (digit < 10) return static_cast<char>('0' + digit);
    return static_cast<char>((upper_case ? 'A' : 'a') + (digit - 10));
}

void fill(char* buffer, int32_t first, int32_t end, char ch) {
    for (int32_t i = first; i < end; ++i) buffer[i] = ch;
}

void reverse(char* buffer, int32_t length) {
    for (int32_t low = 0, high = length - 1; low < high; ++low, --high) {
        const char ch = buffer[low];
        buffer[low] = buffer[high];
        buffer[high] = ch;
    }
}

}  // namespace

int32_t format_number(char* buffer, uint32_t value, uint32_t base, bool negative, int32_t width,
                      bool left_adjust, char pad_char, bool upper_case) {
    int32_t number_length = 0;
    do {
        buffer[number_length++] = digit_character(value % base, upper_case);
        value /= base;
    } while (value != 0);
    if (negative) buffer[number_length++] = '-';

    const int32_t field_length = number_length < width ? width : number_length;
    if (left_adjust) {
        fill(buffer, number_length, field_length, ' ');
        reverse(buffer, number_length);
    } else if (negative && pad_char == '0') {
        // The zeros go between the sign and the digits.
        fill(buffer, number_length - 1, field_length - 1, '0');
        buffer[field_length - 1] = '-';
        reverse(buffer, field_length);
    } else {
        fill(buffer, number_length, field_length, pad_char);
        reverse(buffer, field_length);
    }
    return field_length;
}
