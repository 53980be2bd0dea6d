// The ways in which the loader gives up the processor.
#pragma once

// Spins until the board is reset.
[[noreturn]] void halt();
