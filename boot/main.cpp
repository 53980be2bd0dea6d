// The main sequence, from the banner to the jump into the kernel.
#include "boot/data_words.h"
#include "boot/decode.h"
#include "boot/stream_header.h"
#include "console/console.h"
#include "image/memory_map.h"
#include "image/regions.h"
#include "platform/cache.h"
#include "platform/processor.h"

namespace {

[[noreturn]] void halt_system() {
    console_printf("\nSystem halted!\n");
    halt();
}

constexpr uint32_t line_of(uint32_t address) {
    return address & ~uint32_t{CACHE_LINE_SIZE - 1};
}

// Instruction fetch bypasses the data cache, so freshly written code has to reach RAM first; and the
// instruction cache may still hold lines of the image that lay there before.
void synchronise_caches(uint32_t start, uint32_t length) {
    const uint32_t last = line_of(start + length - 1);
    for (uint32_t line = line_of(start); line <= last; line += CACHE_LINE_SIZE) {
        write_back_data_line(line);
        invalidate_instruction_line(line);
    }
}

}  // namespace

// startup jumps here with the boot registers as the previous boot stage left them.
extern "C" [[noreturn]] void boot_main(uint32_t a0, uint32_t a1, uint32_t a2, uint32_t a3) {
    console_printf("\n\nVantrel kernel loader for AR7XXX/AR9XXX\n");
    console_printf("Written by the Vantrel authors\n");

    kernel_address = KERNEL_ADDRESS;
    if (!read_stream_header()) {
        console_printf("Incorrect LZMA stream properties!\n");
        halt_system();
    }

    console_printf("Decompressing kernel... ");
    if (!decode_kernel()) {
        console_printf("failed, ");
        console_printf("data error!\n");
        halt_system();
    }
    console_printf("done!\n");

    const uint32_t entry = kernel_address;
    synchronise_caches(entry, unpacked_size);
    console_printf("Starting kernel at %08x...\n\n", entry);
    jump_to_kernel(a0, a1, a2, a3, entry, initial_stack_pointer);
}
