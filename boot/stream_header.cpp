// Reads the stream's header where it lies in the moved image.
#include "boot/stream_header.h"

#include "boot/data_words.h"
#include "image/regions.h"
#include "image/stream_format.h"

namespace {

// Unchecked: the build refuses a stream that is shorter than its header.
uint8_t stream_get_byte() {
    --stream_bytes_left;
    return *stream_cursor++;
}

uint32_t stream_get_word() {
    uint32_t word = 0;
    for (uint32_t shift = 0; shift < 32; shift += 8) word |= uint32_t{stream_get_byte()} << shift;
    return word;
}

}  // namespace

bool read_stream_header() {
    stream_cursor = stream_start;
    stream_bytes_left = reinterpret_cast<uintptr_t>(image_end) - reinterpret_cast<uintptr_t>(stream_start);

    const uint8_t properties_byte = stream_get_byte();
    stream_get_word();  // The dictionary size: the kernel is its own dictionary, so any will do.
    unpacked_size = stream_get_word();
    stream_get_word();  // The size's high half.

    if (properties_byte >= properties_limit || !kernel_fits(unpacked_size)) return false;

    const LzmaProperties properties = split_properties(properties_byte);
    lzma_pb = properties.pb;
    lzma_lp = properties.lp;
    lzma_lc = properties.lc;
    return true;
}
