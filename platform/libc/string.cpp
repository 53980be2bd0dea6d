// The decoder only ever copies the last few bytes of its input, so speed is of no account.
extern "C" {
#include "platform/libc/string.h"
}

void* memcpy(void* destination, const void* source, size_t length) {
    auto* to = static_cast<unsigned char*>(destination);
    const auto* from = static_cast<const unsigned char*>(source);
    for (size_t i = 0; i < length; ++i) to[i] = from[i];
    return destination;
}
