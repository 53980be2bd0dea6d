// Each data word gets a section of its own, which loader.lds places by name.
#include "boot/data_words.h"

uint32_t stream_bytes_left;
const uint8_t* stream_cursor;
uint32_t lzma_lc;
uint32_t lzma_lp;
uint32_t lzma_pb;
uint32_t* prob_workspace;
uint32_t unpacked_size;
uint32_t kernel_address;
