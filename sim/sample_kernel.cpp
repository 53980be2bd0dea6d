// The kernel that a plain `make` packs. It borrows the loader's console and stack.
#include <stdint.h>

#include "console/console.h"
#include "platform/processor.h"

extern "C" [[noreturn, gnu::section(".entry")]] void kernel_entry(uint32_t a0, uint32_t a1, uint32_t a2,
                                                                  uint32_t a3) {
    console_printf("Sample kernel: a0=%08x a1=%08x a2=%08x a3=%08x\n", a0, a1, a2, a3);
    halt();
}
