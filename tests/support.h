// Files, commands and sample data for the tests. They run from the project's root.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "sim/file.h"

// Below the link address: the most that a kernel or an image may take.
constexpr uint32_t room = 24'772'608;

// A path in a folder that lasts as long as the test program.
std::string scratch(const std::string& name);

// Writes a scratch file and returns its path.
std::string file_of(const std::string& name, const std::string& bytes);

std::string shell_word(const std::string& text);

struct Command {
    bool ok;
    std::string out;
    std::string err;
};
Command shell(const std::string& line);

// Runs the real build, by default into scratch("out"), apart from the make that runs the tests:
// without its settings, and in a process group of its own.
Command make(const std::string& arguments);

// The boot image that make leaves, given a KERNEL or a STREAM with these bytes.
std::string image_with(const std::string& variable, const std::string& bytes);

// The raw image that the last build left.
std::string raw_image();

// The same bytes on every run: noise does not compress, and sample data has literals and matches.
std::string noise(size_t size);
std::string sample_data(size_t size);

// Whole .lzma streams from two independent encoders. xz always ends with a marker and records no size.
std::string lzma_alone(const std::string& data, const std::string& options = "-lc1 -lp2 -pb2");
std::string xz(const std::string& data, const std::string& options);

// The stream with another unpacked size in its header.
std::string with_size(std::string stream, uint64_t size);

// For megabytes: says where they first differ and prints neither.
testing::AssertionResult same_bytes(std::string_view actual, std::string_view expected);
