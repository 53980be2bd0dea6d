// One-call LZMA decoding from memory to memory.
#pragma once

#include <stdint.h>

#include "image/stream_format.h"

// Decodes the data behind a stream's header until the output is full or an end marker comes, and ignores
// what is left over. False if the input runs out first, or a match reaches back before the output.
// `workspace` holds workspace_cells(properties) cells, of any content.
[[nodiscard]] bool lzma_decode(const LzmaProperties& properties, uint32_t* workspace, const uint8_t* input,
                               uint32_t input_length, uint8_t* output, uint32_t output_length);
