// The ways in which the loader gives up the processor.
#pragma once

#include <stdint.h>

// Spins until the board is reset.
[[noreturn]] void halt();

// A jump, not a call: the kernel gets the first four arguments in a0 to a3, and no return address.
[[noreturn]] void jump_to_kernel(uint32_t a0, uint32_t a1, uint32_t a2, uint32_t a3, uint32_t entry,
                                 void* stack_pointer);
