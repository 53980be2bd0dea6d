// Drives the LZMA SDK's decoder without an allocator, and holds it to the loader's stop and error rules.
#include "boot/lzma_adapter.h"

#include <LzmaDec.h>

namespace {

static_assert(sizeof(CLzmaProb) == sizeof(uint32_t), "the decoder must be built with _LZMA_PROB32");

// What the decoder leaves in remainLen once it has read an end marker: one more than the longest match.
constexpr unsigned end_marker_read = 274;

// The decoder reports exhausted input as success, so the status is all that tells of it.
bool feed_until_full(CLzmaDec& decoder, const uint8_t* input, SizeT length) {
    ELzmaStatus status;
    const SRes result =
        LzmaDec_DecodeToDic(&decoder, decoder.dicBufSize, input, &length, LZMA_FINISH_ANY, &status);
    return result == SZ_OK && status != LZMA_STATUS_NEEDS_MORE_INPUT;
}

}  // namespace

bool lzma_decode(const LzmaProperties& properties, uint32_t* workspace, const uint8_t* input,
                 uint32_t input_length, uint8_t* output, uint32_t output_length) {
    if (input_length == 0) return false;

    CLzmaDec decoder;
    // The output is the dictionary, so only its first byte limits how far a match may reach.
    decoder.prop = {.lc = properties.lc, .lp = properties.lp, .pb = properties.pb, .dicSize = UINT32_MAX};
    decoder.probs = workspace;
    decoder.dic = output;
    decoder.dicBufSize = output_length;
    LzmaDec_Init(&decoder);

    // The decoder insists on a zero as the first byte, but that byte never reaches the range coder.
    const uint8_t zero = 0;
    feed_until_full(decoder, &zero, 1);

    // It also calls an end marker an error unless the range coder ends at zero; any end marker will do.
    return feed_until_full(decoder, input + 1, input_length - 1) || decoder.remainLen == end_marker_read;
}
