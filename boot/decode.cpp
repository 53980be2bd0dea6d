// Points the decoder at the memory map: it reads the stream and writes the kernel in place.
#include "boot/decode.h"

#include "boot/data_words.h"
#include "boot/lzma_adapter.h"
#include "image/memory_map.h"
#include "image/regions.h"

bool decode_kernel() {
    prob_workspace = workspace_start;
    return lzma_decode({.lc = lzma_lc, .lp = lzma_lp, .pb = lzma_pb}, workspace_start, stream_cursor,
                       stream_bytes_left, reinterpret_cast<uint8_t*>(KERNEL_ADDRESS), unpacked_size);
}
