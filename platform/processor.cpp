// Giving up a MIPS32 processor.
#include "platform/processor.h"

void halt() {
    // C++ may drop an endless loop that has no side effect.
    for (;;) asm volatile("");
}
