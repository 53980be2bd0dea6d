// The format engine: one pass over the format, with every field built in a work buffer on the stack.
#include "console/format.h"

#include <stdint.h>

#include "console/number.h"
#include "console/output.h"
#include "platform/processor.h"

namespace {

constexpr int32_t work_buffer_size = 256;
static_assert(work_buffer_size >= longest_number, "only its width may make a number field too long");

// What stands between a '%' and its conversion character.
struct Layout {
    bool left_adjust = false;
    char pad_char = ' ';
    int32_t width = 0;
};

void halt_if_too_long(int32_t length) {
    if (length <= work_buffer_size) return;

    static constexpr char message[] = "fatal error in lp_Print!";
    console_output(message, sizeof message - 1);
    halt();
}

// The number of characters ahead of the first `stop` or NUL.
int32_t length_up_to(const char* text, char stop) {
    int32_t length = 0;
    while (text[length] != stop && text[length] != '\0') ++length;
    return length;
}

bool is_digit(char ch) {
    return ch >= '0' && ch <= '9';
}

bool skip(const char*& format, char expected) {
    if (*format != expected) return false;
    ++format;
    return true;
}

// A number of ten digits or more wraps, and may come out negative.
int32_t read_decimal(const char*& format) {
    uint32_t number = 0;
    while (is_digit(*format)) number = number * 10 + static_cast<uint32_t>(*format++ - '0');
    return static_cast<int32_t>(number);
}

// Leaves `format` at the conversion character, which is the first byte that does not fit this order.
Layout read_layout(const char*& format) {
    Layout layout;
    skip(format, 'l');
    layout.left_adjust = skip(format, '-');
    if (skip(format, '0')) layout.pad_char = '0';
    layout.width = read_decimal(format);
    if (skip(format, '.')) read_decimal(format);
    return layout;
}

void send_number(char* buffer, const Layout& layout, char conversion, uint32_t base, uint32_t word) {
    halt_if_too_long(layout.width);

    const bool negative = (conversion == 'd' || conversion == 'D') && static_cast<int32_t>(word) < 0;
    const int32_t length = format_number(buffer, negative ? 0 - word : word, base, negative, layout.width,
                                         layout.left_adjust, layout.pad_char, conversion == 'X');
    console_output(buffer, length);
}

// Text is filled with spaces, whatever the layout's pad_char.
void send_text(char* buffer, const Layout& layout, const char* text, int32_t text_length) {
    const int32_t length = text_length < layout.width ? layout.width : text_length;
    halt_if_too_long(length);

    const int32_t text_start = layout.left_adjust ? 0 : length - text_length;
    for (int32_t i = 0; i < length; ++i) buffer[i] = ' ';
    for (int32_t i = 0; i < text_length; ++i) buffer[text_start + i] = text[i];
    console_output(buffer, length);
}

// Zero for a character that is no number conversion.
uint32_t base_of(char conversion) {
    if (conversion == 'b') return 2;
    if (conversion == 'o' || conversion == 'O') return 8;
    if (conversion == 'd' || conversion == 'D' || conversion == 'u' || conversion == 'U') return 10;
    if (conversion == 'x' || conversion == 'X') return 16;
    return 0;
}

}  // namespace

void lp_Print(const char* format, va_list arguments) {
    char buffer[work_buffer_size];

    for (;;) {
        const int32_t run_length = length_up_to(format, '%');
        halt_if_too_long(run_length);
        console_output(format, run_length);
        format += run_length;
        if (!skip(format, '%')) break;

        const Layout layout = read_layout(format);
        const char conversion = *format;
        if (conversion == '\0') continue;

        if (const uint32_t base = base_of(conversion); base != 0) {
            send_number(buffer, layout, conversion, base, va_arg(arguments, uint32_t));
        } else if (conversion == 'c') {
            const char ch = static_cast<char>(va_arg(arguments, uint32_t));
            send_text(buffer, layout, &ch, 1);
        } else if (conversion == 's') {
            const char* text = va_arg(arguments, const char*);
            send_text(buffer, layout, text, length_up_to(text, '\0'));
        } else {
            console_output(format, 1);
        }
        ++format;
    }

    constexpr const char* end_of_output_marker = "";
    console_output(end_of_output_marker, 1);
}
