// The simulated board: a 24Kc processor, RAM and the UART. It boots an unchanged boot image and
// records what the loader does to the hardware.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Enough for the longest image with the largest workspace.
constexpr uint32_t ram_size = 64 << 20;

// How the previous boot stage leaves the board, and how long the board may run.
struct BoardSetup {
    std::array<uint32_t, 4> boot_registers = {0xa0a0a0a0, 0xa1a1a1a1, 0xa2a2a2a2, 0xa3a3a3a3};
    uint32_t status = 0x00400004;              // BEV and ERL, as after a reset.
    uint32_t config_k0 = 2;                    // Uncached, as after a reset.
    std::optional<uint32_t> run_address = {};  // Where to put the segment, if not where the file says.
    uint32_t uart_busy_reads = 2;  // Status reads that show a busy UART, at first and after each character.
    uint64_t loader_budget = 10'000'000'000;  // Instructions; the largest kernel takes less even as noise.
    // Small, as Unicorn crashes when code that rewrites itself runs for long. Zero stops at the jump.
    uint64_t kernel_budget = 1'000'000;
    std::ostream* console = nullptr;  // Gets each character as it is sent.
};

enum class Ending { kernel_entered, loader_halted, fault, budget_spent, bad_elf };

struct Event {
    enum Kind { cp0_read, cp0_write, ehb, cache, sync, transmit } kind;
    uint32_t which = 0;  // The coprocessor 0 register plus 32 times its select, or the cache operation.
    uint32_t value = 0;  // The word written, the line's address, or the character.

    bool operator==(const Event&) const = default;
};

struct Boot {
    Ending ending = Ending::fault;
    std::string report;  // The ending, for a person.
    std::string serial;
    std::string ram;  // By physical address, as it was at the end.

    // The rest is of the loader alone, up to the jump into the kernel.
    std::vector<Event> events;
    std::string written_back;  // What each line held when it was written back, line after line.
    uint64_t instructions = 0;
    uint32_t stack_bytes_used = 0;
    std::array<uint32_t, 4> kernel_arguments = {};
    uint32_t kernel_stack_pointer = 0;
};

// What RAM holds at power-on: no zero byte, so that nothing works by being cleared already.
[[nodiscard]] const std::string& power_on_ram();

// Always returns: every way that a boot can go is an Ending.
[[nodiscard]] Boot boot(std::string_view elf_file, const BoardSetup& setup = {});
