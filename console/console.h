// All that the rest of the loader sees of the console.
#pragma once

// Prints on the serial line. A conversion is %[l][-][0][width][.digits] and one character:
//
//   b  o O  u U  x X   an unsigned word in base 2, 8, 10, 16
//   d D                a signed word in base 10
//   c  s               a character, a string
//   any other          that character itself; takes no argument
//
// '-' adjusts to the left and '0' fills numbers with zeros; 'l' and '.digits' change nothing.
// A literal run or a field of more than 256 characters prints a fatal message and halts.
void console_printf(const char* format, ...);
