// Files, commands and sample data for the tests.
#include "tests/support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace {

struct ScratchFolder {
    std::string path = std::filesystem::temp_directory_path() / "vantrel-XXXXXX";

    ScratchFolder() {
        if (mkdtemp(path.data()) == nullptr) throw std::runtime_error("cannot create " + path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
};

std::string output_of(const Command& command) {
    if (!command.ok) throw std::runtime_error(command.err);
    return command.out;
}

}  // namespace

std::string scratch(const std::string& name) {
    static const ScratchFolder folder;
    return folder.path + "/" + name;
}

std::string file_of(const std::string& name, const std::string& bytes) {
    std::ofstream(scratch(name), std::ios::binary) << bytes;
    return scratch(name);
}

std::string shell_word(const std::string& text) {
    std::string word = "'";
    for (const char ch : text) word += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return word + "'";
}

Command shell(const std::string& line) {
    const std::string out = scratch("stdout");
    const std::string err = scratch("stderr");
    const int status =
        std::system(("exec </dev/null >" + out + " 2>" + err + "; export LC_ALL=C; " + line).c_str());
    return {status == 0, contents_of(out), contents_of(err)};
}

Command make(const std::string& arguments) {
    return shell("unset MAKEFLAGS MAKELEVEL KERNEL STREAM V; setsid -w make -j4 O=" + scratch("out") + " " +
                 arguments);
}

std::string image_with(const std::string& variable, const std::string& bytes) {
    output_of(make(variable + "=" + file_of("input", bytes)));
    return contents_of(scratch("out/loader.elf"));
}

std::string raw_image() {
    return contents_of(scratch("out/loader.bin"));
}

std::string noise(size_t size) {
    std::mt19937 random(1);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

std::string sample_data(size_t size) {
    std::mt19937 random(2);
    const std::string phrases = noise(400);
    std::string data;
    while (data.size() < size) {
        data += static_cast<char>(random());
        const size_t start = random() % phrases.size();
        data += phrases.substr(start, random() % 24);
    }
    return data.substr(0, size);
}

std::string lzma_alone(const std::string& data, const std::string& options) {
    return output_of(shell("lzma_alone e " + file_of("plain", data) + " -so " + options));
}

std::string xz(const std::string& data, const std::string& options) {
    return output_of(shell("xz --format=lzma --lzma1=" + options + " <" + file_of("plain", data)));
}

std::string with_size(std::string stream, uint64_t size) {
    for (size_t i = 0; i < 8; ++i) stream[5 + i] = static_cast<char>(size >> (8 * i));
    return stream;
}

testing::AssertionResult same_bytes(std::string_view actual, std::string_view expected) {
    if (actual == expected) return testing::AssertionSuccess();
    const auto offset = std::ranges::mismatch(actual, expected).in1 - actual.begin();
    return testing::AssertionFailure()
           << (testing::Message() << actual.size() << " bytes against " << expected.size()
                                  << ", first differing at 0x" << std::hex << offset);
}
