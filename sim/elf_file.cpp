// Reads the ELF header and the program headers. Like a boot loader, it ignores sections and symbols.
#include "sim/elf_file.h"

#include <elf.h>
#include <endian.h>

#include <cstring>
#include <vector>

namespace {

// Finds the one loadable segment of a MIPS executable and returns it as a view into the caller's
// bytes, which must outlive it. Headers and segment are both cut out by slice(), which throws
// BadElf for a range that leaves the file. It subtracts instead of adding, so that a huge size
// cannot wrap past the check.
std::string_view slice(std::string_view file, size_t offset, size_t size) {
    if (offset > file.size() || size > file.size() - offset) throw BadElf("the file is cut short");
    return file.substr(offset, size);
}

template <typename Header>
Header header_at(std::string_view file, size_t offset) {
    Header header;
    // Copied, because nothing aligns a header within the file. Its fields stay big-endian.
    std::memcpy(&header, slice(file, offset, sizeof header).data(), sizeof header);
    return header;
}

}  // namespace

Segment read_segment(std::string_view file) {
    if (file.empty()) throw BadElf("it is missing or empty");
    if (!file.starts_with(ELFMAG)) throw BadElf("it does not start as an ELF file does");
    const auto elf = header_at<Elf32_Ehdr>(file, 0);
    if (elf.e_ident[EI_CLASS] != ELFCLASS32 || elf.e_ident[EI_DATA] != ELFDATA2MSB ||
        be16toh(elf.e_type) != ET_EXEC || be16toh(elf.e_machine) != EM_MIPS) {
        throw BadElf("not a 32-bit big-endian MIPS executable");
    }

    std::vector<Segment> segments;
    for (size_t i = 0; i < be16toh(elf.e_phnum); ++i) {
        // Steps by the entry size that the file gives, which may be more than sizeof(Elf32_Phdr).
        const auto program = header_at<Elf32_Phdr>(file, be32toh(elf.e_phoff) + i * be16toh(elf.e_phentsize));
        if (be32toh(program.p_type) != PT_LOAD) continue;
        segments.push_back({.address = be32toh(program.p_paddr),
                            .entry = be32toh(elf.e_entry),
                            .bytes = slice(file, be32toh(program.p_offset), be32toh(program.p_filesz))});
    }
    if (segments.size() != 1) throw BadElf("a boot image has exactly one loadable segment");
    return segments.front();
}
