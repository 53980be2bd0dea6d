// The loader's only variables. They lie behind the image, in this order, and startup zeroes them.
#pragma once

#include <stdint.h>

extern uint32_t stream_bytes_left;
extern const uint8_t* stream_cursor;
extern uint32_t lzma_lc;
extern uint32_t lzma_lp;
extern uint32_t lzma_pb;
extern uint32_t* prob_workspace;  // Written, never read.
extern uint32_t unpacked_size;
extern uint32_t kernel_address;
