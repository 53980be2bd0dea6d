// Real boot images, from their first byte on the simulated board.
#include <algorithm>

#include "sim/board.h"
#include "tests/support.h"

using namespace std::string_literals;

// Boots built images on the simulated board and checks what it recorded. Image builds an image and
// works out its addresses, and Events lists the expected events in order. Expected RAM starts as
// power_on_ram() and gets each change that the boot should make, so a stray write shows up as a
// difference; only the stack and the workspace are taken from the result. PrintTo lets GoogleTest
// name an event: it stands in Event's own namespace, where the lookup finds it, and its names must
// keep the order of Event::Kind.
void PrintTo(const Event& event, std::ostream* out) {
    const char* kinds[] = {"mfc0", "mtc0", "ehb", "cache", "sync", "transmit"};
    *out << kinds[event.kind] << std::hex << " 0x" << event.which << " 0x" << event.value;
}

namespace {

constexpr uint32_t load_address = 0x80060000;
constexpr uint32_t link_address = 0x81800000;

const std::string banner =
    "\n\r\n\rVantrel kernel loader for AR7XXX/AR9XXX\n\rWritten by the Vantrel authors\n\r";
const std::string decoded = banner + "Decompressing kernel... done!\n\r";
const std::string starting = "Starting kernel at 80060000...\n\r\n\r";
const std::string bad_header = banner + "Incorrect LZMA stream properties!\n\r\n\rSystem halted!\n\r";
const std::string bad_data = banner + "Decompressing kernel... failed, data error!\n\r\n\rSystem halted!\n\r";

const BoardSetup up_to_the_jump = {.loader_budget = 100'000'000, .kernel_budget = 0};

std::string words(std::initializer_list<uint32_t> values) {
    std::string bytes;
    for (const uint32_t value : values) {
        for (const int shift : {24, 16, 8, 0}) bytes += static_cast<char>(value >> shift);
    }
    return bytes;
}

std::string_view ram_at(const std::string& ram, uint32_t address, size_t size) {
    return std::string_view(ram).substr(address - 0x80000000, size);
}

void put(std::string& ram, uint32_t address, std::string_view bytes) {
    std::ranges::copy(bytes, &ram[address - 0x80000000]);
}

// A built image, and where its parts belong in RAM.
struct Image {
    explicit Image(const std::string& stream)
        : elf(image_with("STREAM", stream)),
          raw(raw_image()),
          end(link_address + static_cast<uint32_t>(raw.size())),
          stream_start(end - static_cast<uint32_t>(stream.size())) {}

    // Damage after the build, which would have refused it.
    void overwrite(uint32_t address, const std::string& bytes) {
        raw.replace(address - link_address, bytes.size(), bytes);
        elf.replace(0x1000, raw.size(), raw);
    }

    std::string elf;
    std::string raw;
    uint32_t end;
    uint32_t stream_start;
    // The end rounded up to a cache line: 0x81801c41 gives 0x81801c60. Eight data words stand
    // there, then 8192 bytes of stack, and the decoder's workspace begins at the stack's top.
    uint32_t data_words = (end + 31) / 32 * 32;
    uint32_t stack_top = data_words + 32 + 8192;
};

struct Events {
    std::vector<Event> list;

    // The processor's set-up, after a reset.
    Events() {
        // Registers go by number: 18 and 19 are WatchLo and WatchHi, 13 Cause, 12 Status, 16
        // Config, 9 Count and 11 Compare. Status goes from 0x00400004 to 0x10400000: the low five
        // bits are cleared and bit 28 is set.
        list = {{Event::cp0_write, 18, 0},
                {Event::cp0_write, 19, 0},
                {Event::cp0_write, 13, 0},
                {Event::cp0_read, 12},
                {Event::cp0_write, 12, 0x10400000},
                {Event::ehb},
                {Event::cp0_read, 16},
                {Event::cp0_write, 16, 0x80008483},
                {Event::cp0_write, 9, 0},
                {Event::cp0_write, 11, 0},
                {Event::ehb}};
    }

    // Each line is written back from the data cache (0x15) before it is dropped from the
    // instruction cache (0x10); the other way round, a fetch in between could bring back old
    // bytes. From an aligned start, 33 bytes take two lines and 0 bytes none.
    Events& sweep(uint32_t start, size_t size) {
        for (uint32_t line = start; line < start + size; line += 32) {
            list.push_back({Event::cache, 0x15, line});
            list.push_back({Event::cache, 0x10, line});
        }
        return *this;
    }

    Events& move(const Image& image) {
        sweep(link_address, image.raw.size());
        list.push_back({Event::sync});
        return *this;
    }

    Events& print(const std::string& wire) {
        for (const char ch : wire) list.push_back({Event::transmit, 0, static_cast<uint8_t>(ch)});
        return *this;
    }
};

void expect_events(const Boot& boot, const Events& expected) {
    // Shows the first event that differs. If one list is merely the beginning of the other, only
    // the sizes tell.
    const auto [got, wanted] = std::ranges::mismatch(boot.events, expected.list);
    if (got != boot.events.end() && wanted != expected.list.end()) {
        EXPECT_EQ(*got, *wanted) << "event " << got - boot.events.begin();
    }
    EXPECT_EQ(boot.events.size(), expected.list.size());
}

// RAM once the image is loaded and moved, with the stack as this boot used it.
std::string ram_after_start_up(const Image& image, const Boot& boot, uint32_t run_address = load_address) {
    std::string ram = power_on_ram();
    put(ram, run_address, image.raw);
    // The move copies up to the data words, so the few bytes between the image's end and the next
    // line come along. The string is a copy because put() writes to the RAM that ram_at() points
    // into.
    put(ram, link_address, std::string(ram_at(ram, run_address, image.data_words - link_address)));

    EXPECT_LT(boot.stack_bytes_used, 1024U);
    // What the stack holds cannot be foretold, so it is taken from the result, but only as deep as
    // the board measured. A write below that still fails the comparison.
    const uint32_t stack_bottom = image.stack_top - boot.stack_bytes_used;
    put(ram, stack_bottom, ram_at(boot.ram, stack_bottom, boot.stack_bytes_used));
    return ram;
}

struct Kernel {
    std::string bytes;
    uint32_t size = static_cast<uint32_t>(bytes.size());  // As the header gives it.
    uint32_t lc = 1, lp = 2, pb = 2;
};

// Everything that a successful boot does to the wire, the processor, the caches and RAM.
void expect_boots(const Image& image, const Kernel& kernel, uint32_t run_address = load_address) {
    BoardSetup setup = up_to_the_jump;
    setup.run_address = run_address;
    setup.boot_registers = {0, 0xffffffff, 0x80001000, 0x12345678};
    const Boot result = boot(image.elf, setup);
    ASSERT_EQ(result.ending, Ending::kernel_entered) << result.report;
    EXPECT_EQ(result.serial, decoded + starting);
    EXPECT_EQ(result.kernel_arguments, setup.boot_registers);
    EXPECT_EQ(result.kernel_stack_pointer, image.stack_top - 16);

    // At its link address the loader runs in place, with no copy, sweep or sync before the banner.
    const bool moves = run_address != link_address;
    Events events;
    if (moves) events.move(image);
    expect_events(result, events.print(decoded).sweep(load_address, kernel.size).print(starting));

    std::string ram = ram_after_start_up(image, result, run_address);
    // The kernel may land on the image as it was loaded, so it has to be put in afterwards.
    put(ram, load_address, kernel.bytes);
    // The LZMA header takes 13 bytes: one for the properties, four for the dictionary size and
    // eight for the unpacked size. The first two words are the length and address of what follows
    // it.
    put(ram, image.data_words,
        words({image.end - image.stream_start - 13, image.stream_start + 13, kernel.lc, kernel.lp, kernel.pb,
               image.stack_top, kernel.size, load_address}));
    const size_t workspace_size = sizeof(uint32_t) * (1846 + (768U << (kernel.lc + kernel.lp)));
    const std::string_view workspace = ram_at(result.ram, image.stack_top, workspace_size);
    // RAM has no zero byte at power-on, so a zero in the first and in the last word shows that the
    // loader wrote there.
    EXPECT_TRUE(workspace.front() == 0 && workspace[workspace_size - 4] == 0) << "workspace not filled";
    put(ram, image.stack_top, workspace);
    EXPECT_TRUE(same_bytes(result.ram, ram));

    // A line that was written back too early would not have held its final bytes.
    std::string lines(ram_at(ram, link_address, moves ? image.data_words - link_address : 0));
    lines += ram_at(ram, load_address, (size_t{kernel.size} + 31) / 32 * 32);
    EXPECT_TRUE(same_bytes(result.written_back, lines));
}

}  // namespace

TEST(Boot, ReachesTheKernelFromTheLoadAddressTheLinkAddressAndAbove) {
    const Kernel kernel = {sample_data(50000)};
    const Image image(lzma_alone(kernel.bytes));
    for (const uint32_t run_address : {load_address, link_address, 0x82000000}) {
        SCOPED_TRACE(testing::Message() << std::hex << run_address);
        expect_boots(image, kernel, run_address);
    }
}

TEST(Boot, SweepsUpToTheLineOfTheKernelsLastByte) {
    for (const size_t size : {1U, 32U, 33U}) {
        SCOPED_TRACE(size);
        expect_boots(Image(lzma_alone(noise(size))), {noise(size)});
    }
}

TEST(Boot, MovesAnImageThatEndsAnywhereInALine) {
    const Kernel kernel = {sample_data(100)};
    const std::string stream = lzma_alone(kernel.bytes);
    // If the bare image ends 20 bytes into a line, this is 12, and noise of 12, 13 and 43 bytes
    // gives ends at 0, 1 and 31.
    const uint32_t to_boundary = 32 - Image(stream).end % 32;
    for (const uint32_t past_boundary : {0U, 1U, 31U}) {
        SCOPED_TRACE(past_boundary);
        const Image image(stream + noise(to_boundary + past_boundary));
        ASSERT_EQ(image.end % 32, past_boundary);
        expect_boots(image, kernel);
    }
}

TEST(Boot, TakesItsPropertiesFromTheHeader) {
    const std::string data = sample_data(3000);
    expect_boots(Image(lzma_alone(data, "-lc0 -lp0 -pb0")), {.bytes = data, .lc = 0, .lp = 0, .pb = 0});
    expect_boots(Image(lzma_alone(data, "-lc3 -lp1 -pb2")), {.bytes = data, .lc = 3, .lp = 1, .pb = 2});
    expect_boots(Image(lzma_alone(data, "-lc8 -lp4 -pb4")), {.bytes = data, .lc = 8, .lp = 4, .pb = 4});
}

TEST(Boot, IgnoresTheDictionarySizeAndTheSizesHighHalf) {
    const Kernel kernel = {noise(100) + sample_data(20000) + noise(3000) + std::string(9000, 'x') +
                           noise(3000)};
    Image image(lzma_alone(kernel.bytes));
    // Little-endian, this makes the dictionary 4096 bytes, much less than the kernel. The s suffix
    // keeps the zero bytes; a plain literal would end at the first one.
    image.overwrite(image.stream_start + 1, "\0\x10\0\0"s);
    image.overwrite(image.stream_start + 9, "\xff\xff\xff\xff");
    expect_boots(image, kernel);
}

TEST(Boot, SweepsTheHeadersWholeSizeAfterAnEarlyEndMarker) {
    // The stream unpacks to 100 bytes, yet the header says 197249. The sweep is expected over all
    // of that, 6165 lines, though the rest is still old RAM.
    const Kernel kernel = {.bytes = sample_data(100), .size = 0x030281};
    expect_boots(Image(with_size(xz(kernel.bytes, "lc=1,lp=2,pb=2"), kernel.size)), kernel);
}

TEST(Boot, HaltsOnABadHeaderWithNothingDecoded) {
    const std::string stream = lzma_alone(sample_data(100));
    Image image(stream);
    // The properties byte is (pb * 5 + lp) * 9 + lc. 109 stands for lc 1, lp 2 and pb 2, and 224
    // is the highest valid value, so the first two cases fail on the byte and the others on the
    // size.
    const std::pair<uint8_t, uint32_t> cases[] = {
        {225, 100}, {255, 100}, {109, 0}, {109, room + 1}, {109, 0x80000064}, {109, 0xffffffff},
    };
    for (const auto& [properties, size] : cases) {
        SCOPED_TRACE(testing::Message() << "properties " << int{properties} << ", size " << size);
        image.overwrite(image.stream_start,
                        static_cast<char>(properties) + with_size(stream, size).substr(1));
        const Boot result = boot(image.elf, up_to_the_jump);
        ASSERT_EQ(result.ending, Ending::loader_halted) << result.report;
        EXPECT_EQ(result.serial, bad_header);
        expect_events(result, Events().move(image).print(bad_header));

        std::string ram = ram_after_start_up(image, result);
        // The size is already stored, but lc, lp, pb and the workspace's address are still zero: a
        // bad header has to stop the loader before it sets them.
        put(ram, image.data_words,
            words({image.end - image.stream_start - 13, image.stream_start + 13, 0, 0, 0, 0, size,
                   load_address}));
        EXPECT_TRUE(same_bytes(result.ram, ram));
    }
}

TEST(Boot, HaltsOnADataErrorWithoutSweepingTheKernel) {
    const std::string stream = lzma_alone(sample_data(1000));
    // The header alone, then the header with four of the five bytes that the range decoder starts
    // with, then a stream that lacks its last byte.
    for (const size_t length : {size_t{13}, size_t{17}, stream.size() - 1}) {
        SCOPED_TRACE(length);
        const Image image(stream.substr(0, length));
        const Boot result = boot(image.elf, up_to_the_jump);
        ASSERT_EQ(result.ending, Ending::loader_halted) << result.report;
        EXPECT_EQ(result.serial, bad_data);
        expect_events(result, Events().move(image).print(bad_data));
    }
}

TEST(StartUp, ChangesOnlyItsOwnBitsOfStatusAndConfig) {
    const Image image(lzma_alone("x"));
    const struct {
        uint32_t status, config_k0, written_status;
    } cases[] = {{0xffffffff, 7, 0xffffffe0}, {0, 0, 0x10000000}};
    for (const auto& [status, config_k0, written_status] : cases) {
        const Boot result =
            boot(image.elf, {.status = status, .config_k0 = config_k0, .loader_budget = 1000});
        // Events 4 and 7 are the writes of Status and Config in the list that Events starts with.
        // Config comes out the same from a K0 of 7 or 0, since its low three bits become 3 either
        // way.
        EXPECT_EQ(result.events.at(4), (Event{Event::cp0_write, 12, written_status}));
        EXPECT_EQ(result.events.at(7), (Event{Event::cp0_write, 16, 0x80008483}));
    }
}

// A UART that is never ready holds the loader at its first character, before any data word is set.
TEST(StartUp, ZeroesTheDataWordsAndNothingElse) {
    const Image image(lzma_alone("x"));
    for (const uint32_t run_address : {load_address, link_address}) {
        const Boot result = boot(
            image.elf, {.run_address = run_address, .uart_busy_reads = UINT32_MAX, .loader_budget = 100'000});
        ASSERT_EQ(result.ending, Ending::budget_spent) << result.report;
        EXPECT_EQ(result.serial, "");

        std::string ram = ram_after_start_up(image, result, run_address);
        put(ram, image.data_words, std::string(32, '\0'));
        EXPECT_TRUE(same_bytes(result.ram, ram));
    }
}

TEST(Board, BlamesTheLoaderForWhatItForgivesTheKernel) {
    const struct {
        const char* name;
        std::string code;
        Ending in_loader;
    } cases[] = {
        {"lui t0, 0xb806; lw t0, 0(t0)", words({0x3c08b806, 0x8d080000}), Ending::fault},
        {"lui t0, 0xb802; sb t0, 0(t0)", words({0x3c08b802, 0xa1080000}), Ending::fault},
        {"break", words({0x0000000d}), Ending::fault},
        {"wait", words({0x42000020}), Ending::fault},
        {"nop; 1: nop; b 1b; nop", words({0, 0, 0x1000fffe, 0}), Ending::budget_spent},
    };
    const BoardSetup setup = {.loader_budget = 1'000'000, .kernel_budget = 1000};
    // The same code runs first as the kernel, where any ending counts as kernel_entered, and then
    // from the loader's second instruction on, where it counts against the loader.
    for (const auto& [name, code, in_loader] : cases) {
        Image image(lzma_alone(code));
        EXPECT_EQ(boot(image.elf, setup).ending, Ending::kernel_entered) << name;
        image.overwrite(link_address + 4, code);
        EXPECT_EQ(boot(image.elf, setup).ending, in_loader) << name;
    }
}

TEST(Board, RefusesABadElfFile) {
    const std::string elf = Image(lzma_alone("x")).elf;
    const auto with = [&](size_t offset, char byte) { return std::string(elf).replace(offset, 1, 1, byte); };
    // Offset 5 holds the byte order, 19 the low byte of e_machine and 45 that of e_phnum. 0x34 +
    // 12 is the top byte of the program header's p_paddr, and 0x90060000 lies beyond 64 MiB of
    // RAM.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"header cut short", elf.substr(0, 40)},
        {"segment cut short", elf.substr(0, 0x2000)},
        {"little-endian", with(5, 1)},
        {"another machine", with(19, 3)},
        {"no segment", with(45, 0)},
        {"segment outside RAM", with(0x34 + 12, '\x90')},
    };
    for (const auto& [name, file] : cases) EXPECT_EQ(boot(file).ending, Ending::bad_elf) << name;
}

TEST(Run, ShowsTheConsoleAndSaysHowTheBootEnded) {
    const Command sample = make("run");
    EXPECT_TRUE(sample.ok);
    EXPECT_EQ(sample.out,
              decoded + starting + "Sample kernel: a0=a0a0a0a0 a1=a1a1a1a1 a2=a2a2a2a2 a3=a3a3a3a3\n\r");
    EXPECT_NE(sample.err.find("kernel entered"), std::string::npos) << sample.err;

    // Fifty bytes are the 13 of the header and the first 37 of the data, so the decoder runs out
    // of input and the loader halts.
    const Command broken = make("run STREAM=" + file_of("cut", lzma_alone(noise(100)).substr(0, 50)));
    EXPECT_FALSE(broken.ok);
    EXPECT_EQ(broken.out, bad_data);
    EXPECT_NE(broken.err.find("loader halted"), std::string::npos) << broken.err;
}
