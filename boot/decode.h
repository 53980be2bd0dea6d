// Kernel decoding.
#pragma once

// Unpacks the kernel to its address, once read_stream_header has accepted the header. False on a data error.
[[nodiscard]] bool decode_kernel();
