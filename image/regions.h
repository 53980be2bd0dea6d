// The addresses that depend on the stream's length. loader.lds defines them.
#pragma once

#include <stdint.h>

extern "C" {
extern const uint8_t stream_start[];
extern const uint8_t image_end[];
extern uint8_t initial_stack_pointer[];
extern uint32_t workspace_start[];
}
