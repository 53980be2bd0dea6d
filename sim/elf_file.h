// What a boot loader takes from an ELF file.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

struct Segment {
    uint32_t address;
    uint32_t entry;
    std::string_view bytes;  // Points into the file.
};

struct BadElf : std::runtime_error {
    using runtime_error::runtime_error;
};

// Throws BadElf unless this is a 32-bit big-endian MIPS executable with one loadable segment.
[[nodiscard]] Segment read_segment(std::string_view file);
