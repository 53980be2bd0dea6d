// Writes the boot image field by field. A linker would give the link addresses, and a layout that changes
// with its version; boot loaders get the load addresses, and the same layout every time.
#include "image/boot_image.h"

#include <elf.h>

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "image/memory_map.h"

using namespace std::string_view_literals;

namespace {

constexpr uint32_t page_size = 0x1000;
constexpr uint32_t segment_offset = page_size;

enum Section : uint16_t { no_section, text, symtab, strtab, shstrtab, section_count };
constexpr auto section_names = "\0.symtab\0.strtab\0.shstrtab\0.text\0"sv;

constexpr uint32_t local_symbol_count = 2;
constexpr auto symbol_names =
    "\0startup\0_binary_loader_bin_size\0_binary_loader_bin_start\0_binary_loader_bin_end\0"sv;

uint32_t offset_of(std::string_view name, std::string_view table) {
    return static_cast<uint32_t>(table.find(name));
}

uint32_t size_of(std::string_view bytes) {
    return static_cast<uint32_t>(bytes.size());
}

void pad_to(uint32_t alignment, std::string& file) {
    while (file.size() % alignment != 0) file += '\0';
}

std::string big_endian(int field_size, std::initializer_list<uint32_t> fields) {
    std::string bytes;
    for (const uint32_t field : fields) {
        for (int i = field_size - 1; i >= 0; --i) bytes += static_cast<char>(field >> (8 * i));
    }
    return bytes;
}

std::string elf_header(uint32_t section_headers_offset) {
    std::string header = ELFMAG + big_endian(1, {ELFCLASS32, ELFDATA2MSB, EV_CURRENT, ELFOSABI_SYSV});
    header.resize(EI_NIDENT);
    return header + big_endian(2, {ET_EXEC, EM_MIPS}) +
           big_endian(4, {EV_CURRENT, LOAD_ADDRESS, sizeof(Elf32_Ehdr), section_headers_offset, 0}) +
           big_endian(2, {sizeof(Elf32_Ehdr), sizeof(Elf32_Phdr), 1, sizeof(Elf32_Shdr)}) +
           big_endian(2, {section_count, shstrtab});
}

// The physical address is the kseg0 address too.
std::string program_header(uint32_t size) {
    return big_endian(
        4, {PT_LOAD, segment_offset, LOAD_ADDRESS, LOAD_ADDRESS, size, size, PF_R | PF_X, page_size});
}

std::string symbol(std::string_view name, uint32_t value, uint32_t info, uint32_t section) {
    return big_endian(4, {offset_of(name, symbol_names), value, 0}) + big_endian(1, {info, STV_DEFAULT}) +
           big_endian(2, {section});
}

std::string symbol_table(uint32_t size) {
    constexpr uint32_t global = ELF32_ST_INFO(STB_GLOBAL, STT_NOTYPE);
    return std::string(sizeof(Elf32_Sym), '\0') +
           symbol("", LOAD_ADDRESS, ELF32_ST_INFO(STB_LOCAL, STT_SECTION), text) +
           symbol("startup", LOAD_ADDRESS, global, text) +
           symbol("_binary_loader_bin_size", size, global, SHN_ABS) +
           symbol("_binary_loader_bin_start", LOAD_ADDRESS, global, text) +
           symbol("_binary_loader_bin_end", LOAD_ADDRESS + size, global, text);
}

struct SectionHeader {
    std::string_view name;
    uint32_t type, flags = 0, address = 0, link = 0, info = 0, alignment = 1, entry_size = 0;
};

}  // namespace

std::string wrap_in_elf(const std::string& raw_image) {
    const uint32_t size = size_of(raw_image);
    std::string file(segment_offset, '\0');
    std::string section_headers(sizeof(Elf32_Shdr), '\0');

    const auto add_section = [&](std::string_view contents, const SectionHeader& header) {
        pad_to(header.alignment, file);
        section_headers += big_endian(4, {offset_of(header.name, section_names), header.type, header.flags,
                                          header.address, size_of(file), size_of(contents), header.link,
                                          header.info, header.alignment, header.entry_size});
        file += contents;
    };
    add_section(
        raw_image,
        {.name = ".text", .type = SHT_PROGBITS, .flags = SHF_ALLOC | SHF_EXECINSTR, .address = LOAD_ADDRESS});
    add_section(symbol_table(size), {.name = ".symtab",
                                     .type = SHT_SYMTAB,
                                     .link = strtab,
                                     .info = local_symbol_count,
                                     .alignment = 4,
                                     .entry_size = sizeof(Elf32_Sym)});
    add_section(symbol_names, {.name = ".strtab", .type = SHT_STRTAB});
    add_section(section_names, {.name = ".shstrtab", .type = SHT_STRTAB});

    pad_to(4, file);
    const std::string headers = elf_header(size_of(file)) + program_header(size);
    return file.replace(0, headers.size(), headers) + section_headers;
}
