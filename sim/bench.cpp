// What the loader costs at each power-on. Instructions are counted, not timed, so the figures repeat.
#include <cstdio>
#include <cstdlib>

#include "sim/board.h"
#include "sim/elf_file.h"
#include "sim/file.h"

// Boots the image once with a kernel budget of 0, which ends the run at the jump, and prints what
// the loader took: instructions for each byte of the unpacked kernel, its own size and its deepest
// stack.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: bench loader.elf KERNEL STREAM\n", stderr);
        return EXIT_FAILURE;
    }
    const std::string elf = contents_of(argv[1]);
    const Boot result = boot(elf, {.kernel_budget = 0});
    if (result.ending != Ending::kernel_entered) {
        std::fprintf(stderr, "%s: %s\n", argv[1], result.report.c_str());
        return EXIT_FAILURE;
    }

    const auto kernel_size = static_cast<double>(contents_of(argv[2]).size());
    // The segment holds the stream too, so the figure is right only if STREAM is the one packed
    // into this image.
    const size_t loader_size = read_segment(elf).bytes.size() - contents_of(argv[3]).size();
    std::printf("instructions per kernel byte  %8.2f        (aim: at most 78)\n",
                static_cast<double>(result.instructions) / kernel_size);
    std::printf("loader code and messages      %8zu bytes  (aim: at most 10240)\n", loader_size);
    std::printf("deepest stack use             %8u bytes  (aim: under 1024)\n", result.stack_bytes_used);
}
