// Whole files, for the programs around the simulated board.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

// A file that cannot be read comes back empty.
inline std::string contents_of(const std::string& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}
