// The ELF file that the previous boot stage loads.
#pragma once

#include <string>

// Wraps the raw image as one segment at the load address, entered at its first byte.
[[nodiscard]] std::string wrap_in_elf(const std::string& raw_image);
