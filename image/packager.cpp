// The build's helper on the host: it refuses input that would not boot, and writes the finished images.
#include <elf.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "image/boot_image.h"
#include "image/memory_map.h"
#include "image/stream_format.h"

namespace {

constexpr size_t room = ROOM_BELOW_LINK_ADDRESS;
const std::string room_text = std::to_string(room) + " bytes";
const std::string how_to_compress = "compress with lzma_alone e vmlinux.bin kernel.lzma, or use KERNEL=";

[[noreturn]] void refuse(const std::string& file, const std::string& fact, const std::string& way_out) {
    std::cerr << file << ": " << fact << "; " << way_out << '\n';
    std::exit(EXIT_FAILURE);
}

// Stops once it is past the room, which is enough to tell that a file is too long.
std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes;
    while (file && bytes.size() <= room) {
        char block[1 << 16];
        file.read(block, sizeof block);
        bytes.append(block, static_cast<size_t>(file.gcount()));
    }
    if (!file.is_open() || file.bad()) refuse(path, std::strerror(errno), "name a file that can be read");
    return bytes;
}

// The file appears whole or not at all.
void write_file(const std::string& path, const std::string& bytes) {
    const std::string draft = path + ".part";
    std::ofstream file(draft, std::ios::binary);
    file << bytes;
    file.close();
    if (file && std::rename(draft.c_str(), path.c_str()) == 0) return;

    const std::string reason = std::strerror(errno);
    std::remove(draft.c_str());
    refuse(path, reason, "make room, or name another folder with O=");
}

// make goes by the copy's date, which so follows the input's contents and not its name or age.
void update_copy(const std::string& copy, const std::string& bytes) {
    if (!std::filesystem::exists(copy) || read_file(copy) != bytes) write_file(copy, bytes);
}

uint8_t properties_byte(const std::string& stream) {
    return static_cast<uint8_t>(stream.at(0));
}

uint64_t unpacked_size(const std::string& stream) {
    uint64_t size = 0;
    for (size_t i = stream_header_size - 1; i >= unpacked_size_offset; --i) {
        size = size << 8 | static_cast<uint8_t>(stream.at(i));
    }
    return size;
}

void admit_kernel(const std::string& path, const std::string& copy) {
    const std::string kernel = read_file(path);
    const std::string need_raw = "the loader needs the raw kernel (objcopy -O binary vmlinux vmlinux.bin)";
    if (kernel.empty()) refuse(path, "this file is empty", need_raw);
    if (kernel.starts_with(ELFMAG)) refuse(path, "this is an ELF file", need_raw);
    if (!kernel_fits(kernel.size())) {
        refuse(path, "the kernel is larger than " + room_text + " and would overwrite the loader",
               "build a smaller kernel");
    }
    update_copy(copy, kernel);
}

// Whether the stream is too long shows once the loader is linked to it.
void admit_stream(const std::string& path, const std::string& copy) {
    const std::string stream = read_file(path);
    if (stream.size() < stream_header_size) {
        refuse(path,
               "shorter than the " + std::to_string(stream_header_size) + "-byte header of a .lzma stream",
               how_to_compress);
    }
    if (const uint8_t byte = properties_byte(stream); byte >= properties_limit) {
        refuse(path, "properties byte " + std::to_string(byte) + " is not that of a .lzma stream",
               how_to_compress);
    }
    const uint64_t size = unpacked_size(stream);
    if (size == UINT64_MAX) refuse(path, "the header does not record the unpacked size", how_to_compress);
    if (!kernel_fits(size)) {
        refuse(path, "the unpacked size is " + std::to_string(size) + " bytes",
               "compress a kernel of 1 to " + room_text);
    }
    update_copy(copy, stream);
}

void write_images(const std::string& input, const std::string& linked, const std::string& raw_path,
                  const std::string& elf_path) {
    const std::string raw_image = read_file(linked);
    static_assert(room % CACHE_LINE_SIZE == 0, "an image that fits still does when rounded up to a line");
    if (raw_image.size() > room) {
        refuse(input, "the image would be longer than " + room_text + " and overwrite itself as it moves",
               "it needs a shorter stream");
    }
    write_file(raw_path, raw_image);
    write_file(elf_path, wrap_in_elf(raw_image));
}

void print_summary(const std::string& input, const std::string& stream_path, const std::string& raw_path,
                   const std::string& elf_path) {
    const std::string stream = read_file(stream_path);
    const size_t image_size = read_file(raw_path).size();
    const size_t moved_size = (image_size + CACHE_LINE_SIZE - 1) / CACHE_LINE_SIZE * CACHE_LINE_SIZE;
    const size_t workspace_size =
        sizeof(uint32_t) * workspace_cells(split_properties(properties_byte(stream)));
    const size_t ram = LINK_ADDRESS - KSEG0_BASE + moved_size + DATA_WORDS_SIZE + STACK_SIZE + workspace_size;

    std::printf("%s holds %s\n", elf_path.c_str(), input.c_str());
    std::printf("  kernel      %8zu bytes\n", static_cast<size_t>(unpacked_size(stream)));
    std::printf("  stream      %8zu bytes\n", stream.size());
    std::printf("  loader      %8zu bytes\n", image_size - stream.size());
    std::printf("  RAM needed  %8zu bytes, up to 0x%zx\n", ram, KSEG0_BASE + ram);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "kernel") {
        admit_kernel(args[1], args[2]);
    } else if (args.size() == 3 && args[0] == "stream") {
        admit_stream(args[1], args[2]);
    } else if (args.size() == 5 && args[0] == "images") {
        write_images(args[1], args[2], args[3], args[4]);
    } else if (args.size() == 5 && args[0] == "summary") {
        print_summary(args[1], args[2], args[3], args[4]);
    } else {
        std::cerr << "usage: packager kernel|stream FILE COPY\n"
                     "       packager images INPUT_NAME LINKED_IMAGE loader.bin loader.elf\n"
                     "       packager summary INPUT_NAME STREAM loader.bin loader.elf\n";
        return EXIT_FAILURE;
    }
}
