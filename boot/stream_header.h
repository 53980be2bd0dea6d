// The header of the compressed kernel stream.
#pragma once

// Reads the header into the data words and leaves the stream cursor at the LZMA data.
// False if the properties byte is invalid or a kernel of the given size does not fit.
[[nodiscard]] bool read_stream_header();
