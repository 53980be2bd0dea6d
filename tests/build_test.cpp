// The build as its users run it: the files that it writes and the input that it refuses.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>

#include "tests/support.h"

using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

size_t loader_size() {
    const std::string stream = lzma_alone("x");
    image_with("STREAM", stream);
    return raw_image().size() - stream.size();
}

template <typename... Arguments>
std::string formatted(const char* format, Arguments... arguments) {
    char text[200];
    std::snprintf(text, sizeof text, format, arguments...);
    return text;
}

// Every run of white space becomes one blank.
std::string squeezed(const std::string& text) {
    std::istringstream words(text);
    std::string result;
    for (std::string word; words >> word;) result += word + " ";
    return result;
}

testing::AssertionResult contains(const std::string& text, const std::string& part) {
    if (squeezed(text).find(squeezed(part)) != std::string::npos) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "no \"" << part << "\" in:\n" << text;
}

// One line of ours that opens with the file, then make's own.
void expect_refused(const std::string& arguments, const std::string& file, const std::string& fact) {
    SCOPED_TRACE(arguments);
    const std::string before = contents_of(file);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Command build = make(arguments);
        EXPECT_FALSE(build.ok);
        const std::string ours = build.err.substr(0, build.err.find("make: ***"));
        EXPECT_TRUE(ours.starts_with(file) && ours.find('\n') == ours.size() - 1) << build.err;
        EXPECT_TRUE(contains(ours, fact));
    }
    EXPECT_TRUE(same_bytes(contents_of(file), before));
}

void expect_no_image() {
    EXPECT_FALSE(fs::exists(scratch("out/loader.bin")));
    EXPECT_FALSE(fs::exists(scratch("out/loader.elf")));
}

}  // namespace

TEST(BootImage, HasItsFixedLayoutAtEveryLengthWithinAWord) {
    for (size_t extra = 0; extra < 4; ++extra) {
        const std::string elf = image_with("STREAM", lzma_alone("x") + noise(extra));
        const std::string raw = raw_image();
        const size_t n = raw.size();
        const size_t x = (0x1000 + n + 3) / 4 * 4;

        ASSERT_EQ(elf.size(), x + 412);
        EXPECT_TRUE(same_bytes(elf.substr(0x54, x - 0x54 + 16),
                               std::string(4012, '\0') + raw + std::string(x - 0x1000 - n + 16, '\0')));
        EXPECT_EQ(elf.substr(x + 96, 116 + 40),
                  "\0startup\0_binary_loader_bin_size\0_binary_loader_bin_start\0_binary_loader_bin_end\0"
                  "\0.symtab\0.strtab\0.shstrtab\0.text\0"s +
                      std::string(2 + 40, '\0'));

        const Command readelf = shell("${CROSS_COMPILE}readelf -W -h -l -S -s " + scratch("out/loader.elf"));
        EXPECT_EQ(readelf.err, "");
        for (const std::string& line : {
                 "Magic: 7f 45 4c 46 01 02 01 00 00 00 00 00 00 00 00 00"s,
                 "Type: EXEC (Executable file) Machine: MIPS R3000 Version: 0x1"s,
                 "Entry point address: 0x80060000 Start of program headers: 52"s,
                 formatted("Start of section headers: %zu (bytes into file) Flags: 0x0", x + 212),
                 "Size of this header: 52 (bytes) Size of program headers: 32 (bytes)"s,
                 "Number of program headers: 1 Size of section headers: 40 (bytes)"s,
                 "Number of section headers: 5 Section header string table index: 4"s,
                 formatted("LOAD 0x001000 0x80060000 0x80060000 0x%05zx 0x%05zx R E 0x1000", n, n),
                 formatted("[ 1] .text PROGBITS 80060000 001000 %06zx 00 AX 0 0 1", n),
                 formatted("[ 2] .symtab SYMTAB 00000000 %06zx 000060 10 3 2 4", x),
                 formatted("[ 3] .strtab STRTAB 00000000 %06zx 000051 00 0 0 1", x + 96),
                 formatted("[ 4] .shstrtab STRTAB 00000000 %06zx 000021 00 0 0 1", x + 177),
                 "1: 80060000 0 SECTION LOCAL DEFAULT 1 .text"s,
                 "2: 80060000 0 NOTYPE GLOBAL DEFAULT 1 startup"s,
                 formatted("3: %08zx 0 NOTYPE GLOBAL DEFAULT ABS _binary_loader_bin_size", n),
                 "4: 80060000 0 NOTYPE GLOBAL DEFAULT 1 _binary_loader_bin_start"s,
                 formatted("5: %08zx 0 NOTYPE GLOBAL DEFAULT 1 _binary_loader_bin_end", 0x80060000 + n),
             }) {
            EXPECT_TRUE(contains(readelf.out, line));
        }
    }
}

TEST(BootImage, HoldsTheMessagesOnWordBoundariesAndThenTheStreamAsGiven) {
    const std::string stream = lzma_alone("x") + "trailing bytes\0"s;
    image_with("STREAM", stream);
    std::string raw = raw_image();
    ASSERT_TRUE(raw.ends_with(stream));
    raw.resize(raw.size() - stream.size());
    EXPECT_EQ(raw.size() % 4, 0U);

    std::set<std::string> messages = {
        "\n\nVantrel kernel loader for AR7XXX/AR9XXX\n",
        "Written by the Vantrel authors\n",
        "Incorrect LZMA stream properties!\n",
        "Decompressing kernel... ",
        "done!\n",
        "failed, ",
        "data error!\n",
        "\nSystem halted!\n",
        "Starting kernel at %08x...\n\n",
        "fatal error in lp_Print!",
    };
    // In whatever order, they come off the end one by one with nothing left between them.
    const auto take_last = [&](const std::string& message) {
        const std::string padded = message + std::string(4 - message.size() % 4, '\0');
        if (!raw.ends_with(padded)) return false;
        raw.resize(raw.size() - padded.size());
        return true;
    };
    while (!messages.empty()) {
        // The empty one is the end-of-output marker.
        if (std::erase_if(messages, take_last) == 0 && !take_last("")) break;
    }
    EXPECT_EQ(messages, std::set<std::string>{});
}

TEST(Build, CompressesTheKernelAndSumsUp) {
    const std::string kernel = file_of("it's a $(kernel); `b` \"c\" #%.bin", sample_data(5000));
    const std::string stream = lzma_alone(sample_data(5000));
    const Command build = make("KERNEL=" + shell_word(kernel));
    ASSERT_TRUE(build.ok) << build.err;

    const std::string raw = raw_image();
    EXPECT_TRUE(stream.starts_with("\x6d\0\0\x80\0\x88\x13\0\0\0\0\0\0"s));
    EXPECT_TRUE(raw.ends_with(stream));
    const size_t ram = 0x01800000 + (raw.size() + 31) / 32 * 32 + 32 + 8192 + 31960;
    EXPECT_TRUE(contains(
        build.out, kernel + formatted(" kernel 5000 bytes stream %zu bytes loader %zu bytes "
                                      "RAM needed %zu bytes, up to 0x%zx",
                                      stream.size(), raw.size() - stream.size(), ram, 0x80000000 + ram)));
}

TEST(Build, FollowsTheInputNamedWhateverItsAge) {
    const auto build_from_old_file = [](const std::string& variable, const std::string& bytes) {
        const std::string path = file_of("old", bytes);
        fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(24));
        EXPECT_TRUE(make(variable + "=" + path).ok);
        return raw_image();
    };
    const std::string first = build_from_old_file("KERNEL", "first");
    EXPECT_TRUE(first.ends_with(lzma_alone("first")));
    EXPECT_TRUE(build_from_old_file("KERNEL", "other").ends_with(lzma_alone("other")));
    EXPECT_TRUE(build_from_old_file("STREAM", lzma_alone("third")).ends_with(lzma_alone("third")));
    EXPECT_TRUE(build_from_old_file("KERNEL", "other").ends_with(lzma_alone("other")));
    EXPECT_TRUE(same_bytes(build_from_old_file("KERNEL", "first"), first));
}

TEST(Build, RecoversFromBeingKilledWhileCompressing) {
    const std::string kernel = file_of("kernel", "killed once");
    fs::create_directory(scratch("bin"));
    // A compressor that gets past the header, and then takes make's whole process group with it.
    const std::string compressor =
        file_of("bin/lzma_alone", "#!/bin/sh\nhead -c 20 " + file_of("whole", lzma_alone("killed once")) +
                                      " >$3\nkill -KILL 0\n");
    fs::permissions(compressor, fs::perms::owner_all);
    EXPECT_FALSE(make("KERNEL=" + kernel + " PATH=" + scratch("bin") + ":$PATH").ok);

    EXPECT_TRUE(make("KERNEL=" + kernel).ok);
    EXPECT_TRUE(raw_image().ends_with(lzma_alone("killed once")));
}

TEST(Build, GivesTheSameBytesInAnyFolderAndCleansOnlyItsOwnFiles) {
    const std::string other = scratch("other");
    fs::create_directories(other + "/obj/mips");
    for (const char* name : {"kernel.lzma", "obj/mips/mine.o"}) file_of("other/"s + name, "mine");

    ASSERT_TRUE(make("").ok);
    ASSERT_TRUE(make("O=" + other).ok);
    EXPECT_TRUE(same_bytes(contents_of(other + "/loader.elf"), contents_of(scratch("out/loader.elf"))));

    EXPECT_FALSE(make("clean O=" + shell_word(scratch("o*"))).ok);
    EXPECT_TRUE(fs::exists(scratch("out/loader.elf")));

    ASSERT_TRUE(make("clean O=" + other).ok);
    EXPECT_EQ(shell("cd " + other + " && find . | sort").out,
              ".\n./kernel.lzma\n./obj\n./obj/mips\n./obj/mips/mine.o\n");
}

TEST(Build, RefusesInputThatWouldNotBoot) {
    const std::string stream = lzma_alone("x");
    const std::string one_byte_too_long = stream + std::string(room + 1 - loader_size() - stream.size(), 'x');
    const struct {
        const char* variable;
        std::string file;
        const char* fact;
    } cases[] = {
        {"KERNEL", scratch("missing"), "No such file or directory;"},
        {"KERNEL", scratch("out"), "Is a directory;"},
        {"KERNEL", file_of("empty", ""), "is empty;"},
        {"KERNEL", file_of("large", std::string(room + 1, 'x')), "larger than 24772608 bytes"},
        {"KERNEL", file_of("vmlinux", "\177ELF\1\2\1"), "(objcopy -O binary"},
        {"STREAM", scratch("missing"), "No such file or directory;"},
        {"STREAM", file_of("short", stream.substr(0, 12)), "13-byte header"},
        {"STREAM", file_of("properties", "\xe1" + stream.substr(1)), "properties byte 225"},
        {"STREAM", file_of("zero", with_size(stream, 0)), "size is 0 bytes;"},
        {"STREAM", file_of("over", with_size(stream, room + 1)), "size is 24772609 bytes;"},
        {"STREAM", file_of("high", with_size(stream, 0x100000001)), "size is 4294967297 bytes;"},
        {"STREAM", file_of("xz", xz("x", "lc=3")), "record the unpacked size; compress with lzma_alone"},
        {"STREAM", file_of("long", one_byte_too_long), "overwrite itself"},
        {"STREAM", file_of("longer", stream + std::string(room, 'x')), "overwrite itself"},
    };
    for (const auto& [variable, file, fact] : cases) {
        image_with("STREAM", stream);
        expect_refused(variable + "="s + file, file, fact);
        expect_no_image();
    }

    const std::string good = file_of("good", stream);
    image_with("STREAM", stream);
    expect_refused("KERNEL=" + good + " STREAM=" + good, good, "name only one");
    expect_no_image();
    expect_refused("KERNEL=", "KERNEL=", "names no file;");
}

TEST(Build, AcceptsAnImageThatJustFillsTheRoom) {
    std::string stream = with_size(lzma_alone("x"), room);
    stream.resize(room - loader_size());
    image_with("STREAM", stream);
    EXPECT_EQ(raw_image().size(), room);
}

TEST(Build, RefusesItsOwnOutputAsInput) {
    image_with("KERNEL", "x");
    for (const std::string& file : {scratch("out/loader.bin"), scratch("out/loader.elf")}) {
        expect_refused("KERNEL=" + file, file, "copy it elsewhere");
    }
}

TEST(Build, PointsToMakeDepsWhenAToolIsMissing) {
    const std::string elsewhere = " O=" + scratch("no-tools");
    expect_refused("CROSS_COMPILE=none-" + elsewhere, "none-g++", "run 'make deps'");
    expect_refused("LZMA_DIR=/none" + elsewhere, "/none/LzmaDec.c", "run 'make deps'");
}

TEST(Link, RefusesALoaderThatStartUpCouldNotRun) {
    const std::string tree = scratch("tree");
    ASSERT_TRUE(shell("mkdir " + tree + " && cp -r Makefile mk boot console platform image sim " + tree).ok);
    const std::string arguments = "-C " + tree + " O=build STREAM=" + file_of("stream", lzma_alone("x"));
    ASSERT_TRUE(make(arguments).ok);

    const struct {
        std::string source;
        const char* opening;
        const char* message;
    } cases[] = {
        {"boot/startup.S", ".section .entry, \"ax\"; nop", "startup is not first:"},
        {"boot/decode.cpp", "int ninth_word;", "writable data beyond the data words:"},
        {"boot/decode.cpp", "int preset = 1;", "writable data beyond the data words:"},
        {"boot/decode.cpp", "struct A { A() { asm(\"nop\"); } }; static A a;", "static constructor"},
        {"boot/decode.cpp", "[[gnu::section(\".odd\"), gnu::used]] const int odd = 1;", "does not place;"},
    };
    for (const auto& [source, opening, message] : cases) {
        file_of("tree/" + source, opening + "\n"s + contents_of(source));
        const Command build = make(arguments);
        EXPECT_FALSE(build.ok) << opening;
        EXPECT_TRUE(contains(build.err, message));
        EXPECT_FALSE(fs::exists(tree + "/build/loader.elf")) << opening;
        file_of("tree/" + source, contents_of(source));
    }
}
