// The header of a .lzma stream, as both the loader and the packager judge it:
// the properties byte, a 32-bit dictionary size and a 64-bit unpacked size, both little-endian.
#pragma once

#include <stdint.h>

#include "image/memory_map.h"

constexpr uint32_t stream_header_size = 13;
constexpr uint32_t unpacked_size_offset = 5;

// The properties byte is (pb * 5 + lp) * 9 + lc.
constexpr uint32_t properties_limit = 5 * 5 * 9;

struct LzmaProperties {
    uint32_t lc;  // Literal context bits.
    uint32_t lp;  // Literal position bits.
    uint32_t pb;  // Position bits.
};

constexpr LzmaProperties split_properties(uint32_t byte) {
    return {.lc = byte % 9, .lp = byte / 9 % 5, .pb = byte / (9 * 5)};
}

// How many 32-bit probability cells the decoder needs.
constexpr uint32_t workspace_cells(const LzmaProperties& properties) {
    return 1846 + (768U << (properties.lc + properties.lp));
}

// A longer kernel would be unpacked over the running loader.
constexpr bool kernel_fits(uint64_t size) {
    return size >= 1 && size <= ROOM_BELOW_LINK_ADDRESS;
}
