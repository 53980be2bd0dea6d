// Giving up a MIPS32 processor.
#include "platform/processor.h"

void halt() {
    // C++ may drop an endless loop that has no side effect.
    for (;;) asm volatile("");
}

void jump_to_kernel(uint32_t a0, uint32_t a1, uint32_t a2, uint32_t a3, uint32_t entry, void* stack_pointer) {
    register uint32_t in_a0 asm("$4") = a0;
    register uint32_t in_a1 asm("$5") = a1;
    register uint32_t in_a2 asm("$6") = a2;
    register uint32_t in_a3 asm("$7") = a3;
    asm volatile(
        "move $sp, %0\n\t"
        "jr %1"
        :
        : "r"(stack_pointer), "r"(entry), "r"(in_a0), "r"(in_a1), "r"(in_a2), "r"(in_a3)
        : "memory");
    __builtin_unreachable();
}
