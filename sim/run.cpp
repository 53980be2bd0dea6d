// Boots an image on the simulated board: the serial console on standard output, the ending on standard error.
#include <cstdlib>
#include <iostream>

#include "sim/board.h"
#include "sim/file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: run loader.elf\n";
        return EXIT_FAILURE;
    }
    const Boot result = boot(contents_of(argv[1]), {.console = &std::cout});
    std::cerr << argv[1] << ": " << result.report << '\n';
    return result.ending == Ending::kernel_entered ? EXIT_SUCCESS : EXIT_FAILURE;
}
