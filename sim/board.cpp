// The simulated board, on the Unicorn emulator. Unicorn has no caches and ignores barriers, so the board
// watches those instructions go by. It does without memory hooks, which misbehave in delay slots.
#include "sim/board.h"

#include <endian.h>
#include <unicorn/unicorn.h>

#include <algorithm>
#include <cstring>
#include <iomanip>
#include <memory>
#include <sstream>

#include "image/memory_map.h"
#include "sim/elf_file.h"

namespace {

// Runs a boot image's segment on an emulated big-endian MIPS processor and fills a Boot with what
// happened. boot() reads the segment; Board then copies it into RAM, sets the registers, adds its
// hooks and starts the processor, in that order. From there the callbacks do the work: one counts
// instructions block by block and notices the jump into the kernel, one records events, and two
// model the UART. They share block_, in_kernel_ and ended_, and stop the run through end().
constexpr uint32_t page_size = 0x1000;
constexpr uint32_t boot_rom = 0xbfc00000;

// The chip's UART, spelt out here so that a wrong constant in the loader cannot agree with itself.
constexpr uint32_t uart_physical_base = 0x18020000;
constexpr uint32_t uart_transmit_holding = 0x00;
constexpr uint32_t uart_line_status = 0x14;
constexpr uint32_t uart_idle = 0x60;  // Both the holding register and the transmitter are empty.

// The file does not say where code ends and the stream begins, and every hook slows the board down.
// So only this much of an image is watched, and a loader that runs anything else has gone astray.
constexpr uint32_t code_window = 16 << 10;

constexpr uint32_t physical(uint64_t address) {
    return address & 0x1fffffff;
}

struct Instruction {
    uint32_t word;

    uint32_t rs() const { return word >> 21 & 31; }
    uint32_t rt() const { return word >> 16 & 31; }
    uint32_t cp0_register() const { return (word >> 11 & 31) + 32 * (word & 7); }
    uint32_t immediate() const { return static_cast<uint32_t>(static_cast<int16_t>(word)); }

    bool is_mfc0() const { return (word & 0xffe007f8) == 0x40000000; }
    bool is_mtc0() const { return (word & 0xffe007f8) == 0x40800000; }
    bool is_ehb() const { return word == 0x000000c0; }
    bool is_sync() const { return word == 0x0000000f; }
    bool is_cache() const { return word >> 26 == 0x2f; }
    bool is_data_write_back() const { return is_cache() && rt() == 0x15; }
    // The mask keeps the immediate's sign bit, so the addiu that gives a frame back does not
    // match.
    bool opens_stack_frame() const { return (word & 0xffff8000) == 0x27bd8000; }  // addiu sp, sp, -n
    bool branches_to_itself() const { return word == 0x1000ffff; }

    bool is_watched() const {
        return is_mfc0() || is_mtc0() || is_ehb() || is_sync() || is_cache() || opens_stack_frame();
    }
};

std::string hex(uint64_t address) {
    std::ostringstream text;
    text << "0x" << std::hex << std::setw(8) << std::setfill('0') << static_cast<uint32_t>(address);
    return text.str();
}

void check(uc_err error) {
    if (error != UC_ERR_OK) throw std::runtime_error(uc_strerror(error));
}

class Board {
public:
    Board(const BoardSetup& setup, Boot& boot) : setup_(setup), boot_(boot) {
        uc_engine* engine = nullptr;
        check(uc_open(UC_ARCH_MIPS, static_cast<uc_mode>(UC_MODE_MIPS32 | UC_MODE_BIG_ENDIAN), &engine));
        cpu_.reset(engine);
        check(uc_ctl_set_cpu_model(engine, UC_CPU_MIPS32_24KC));

        boot_.ram = power_on_ram();
        // The processor works directly in the string's buffer. boot_.ram thus shows RAM as it is
        // at any moment, but nothing may resize or replace the string while the processor exists.
        check(uc_mem_map_ptr(engine, 0, ram_size, UC_PROT_ALL, boot_.ram.data()));
        const auto on_read = [](uc_engine*, uint64_t offset, unsigned size, void* board) {
            return static_cast<Board*>(board)->read_uart(offset, size);
        };
        const auto on_write = [](uc_engine*, uint64_t offset, unsigned size, uint64_t value, void* board) {
            static_cast<Board*>(board)->write_uart(offset, size, value);
        };
        check(uc_mmio_map(engine, uart_physical_base, page_size, on_read, this, on_write, this));
    }

    void run(const Segment& segment) {
        // The kernel belongs where the file wants the segment, even if setup_ places the image
        // elsewhere.
        kernel_address_ = segment.address;
        run_address_ = setup_.run_address.value_or(segment.address);
        load(segment.bytes);
        prepare_processor();
        add_hooks();

        const uc_err error =
            uc_emu_start(cpu_.get(), run_address_ + (segment.entry - segment.address), 0, 0, 0);
        // Reached whenever the emulator returns. If a callback has already called end(), this
        // changes nothing; otherwise the processor stopped by itself, which is a fault in the
        // loader but not in the kernel.
        end(Ending::fault, std::string(error == UC_ERR_OK ? "the processor stopped" : uc_strerror(error)) +
                               " near " + hex(block_));
    }

private:
    void load(std::string_view bytes) {
        // The first test keeps the subtraction from wrapping. With 64 MiB of RAM, a segment of
        // 0x100 bytes at 0x83ffff00 just fits, and one byte more is refused.
        if (run_address_ < KSEG0_BASE || run_address_ - KSEG0_BASE + bytes.size() > ram_size) {
            throw BadElf("its segment lies outside RAM");
        }
        std::ranges::copy(bytes, &boot_.ram[physical(run_address_)]);
    }

    void prepare_processor() {
        // Unicorn gives no access to Config, so an instruction has to set it.
        const uint32_t mtc0_t0_config = htobe32(0x40888000);
        // A page is mapped for a single mtc0 and removed again. This has to happen before
        // add_hooks(), or the block hook would see code outside the loader's and end the boot with
        // a fault.
        check(uc_mem_map(cpu_.get(), physical(boot_rom), page_size, UC_PROT_ALL));
        check(uc_mem_write(cpu_.get(), physical(boot_rom), &mtc0_t0_config, sizeof mtc0_t0_config));
        write_register(UC_MIPS_REG_T0, setup_.config_k0);
        check(uc_emu_start(cpu_.get(), boot_rom, boot_rom + 4, 0, 0));
        check(uc_mem_unmap(cpu_.get(), physical(boot_rom), page_size));

        write_register(UC_MIPS_REG_CP0_STATUS, setup_.status);
        for (int id = UC_MIPS_REG_1; id <= UC_MIPS_REG_31; ++id) write_register(id, 0xdeadbeef);
        for (int id = UC_MIPS_REG_A0; const uint32_t value : setup_.boot_registers)
            write_register(id++, value);
    }

    void add_hooks() {
        const auto add = [this](int type, uc_cb_hookcode_t hook, uint64_t first, uint64_t last) {
            uc_hook handle = 0;
            check(uc_hook_add(cpu_.get(), &handle, type, reinterpret_cast<void*>(hook), this, first, last));
        };
        const auto on_block = [](uc_engine*, uint64_t address, uint32_t size, void* board) {
            static_cast<Board*>(board)->enter_block(address, size);
        };
        const auto on_instruction = [](uc_engine*, uint64_t address, uint32_t, void* board) {
            static_cast<Board*>(board)->observe(address);
        };
        const auto watch = [&](uint32_t address) { add(UC_HOOK_CODE, on_instruction, address, address); };

        add(UC_HOOK_BLOCK, on_block, 0, UINT64_MAX);
        for (uint32_t offset = 0; offset < code_window; offset += 4) {
            // Judged by the bytes in RAM, so load() must have run. A word of the stream that looks
            // like a watched instruction gets a hook too, which fires only if that address is
            // executed.
            if (!instruction_at(run_address_ + offset).is_watched()) continue;
            watch(run_address_ + offset);
            // The loader may move itself to LINK_ADDRESS and go on there, so the copy is watched
            // before it exists. Where both addresses are the same, a second hook would record each
            // event twice.
            if (run_address_ != LINK_ADDRESS) watch(LINK_ADDRESS + offset);
        }
    }

    void enter_block(uint64_t address, uint32_t size) {
        if (ended_) return;
        // The image may start at the very address where the kernel will go. block_ is zero until
        // the first block, which therefore does not count as the kernel's entry.
        const bool first_block = block_ == 0;
        block_ = static_cast<uint32_t>(address);
        if (!in_kernel_ && !first_block && block_ == kernel_address_) enter_kernel();

        // The subtractions are unsigned, so one comparison covers both sides: an address 4 below
        // the start gives 0xfffffffc, far over the window.
        if (!in_kernel_ && block_ - run_address_ >= code_window && block_ - LINK_ADDRESS >= code_window) {
            return end(Ending::fault, "the loader left its code for " + hex(block_));
        }
        // Ahead of the budget, so that a halt is not reported as a loop that ran too long. A
        // self-branch inside a longer block is caught on its second round, when it starts a block
        // itself.
        if (instruction_at(block_).branches_to_itself()) {
            return end(Ending::loader_halted, "halted at " + hex(block_));
        }
        // A block is paid for as a whole on entry. With a kernel budget of 0 the kernel's first
        // block already costs too much, so the run ends at the jump.
        const uint32_t count = size / 4;
        if (count > budget_) return end(Ending::budget_spent, "instruction budget spent at " + hex(block_));
        budget_ -= count;
        if (!in_kernel_) boot_.instructions += count;
    }

    void enter_kernel() {
        in_kernel_ = true;
        budget_ = setup_.kernel_budget;
        for (int id = UC_MIPS_REG_A0; uint32_t & value : boot_.kernel_arguments) value = read_register(id++);
        boot_.kernel_stack_pointer = read_register(UC_MIPS_REG_SP);
    }

    // The hook fires before the instruction runs. The value for an mtc0 is therefore read from its
    // source register, and an mfc0 has no value to record yet.
    void observe(uint64_t address) {
        if (in_kernel_ || ended_) return;

        const Instruction instruction = instruction_at(address);
        if (instruction.is_mfc0()) {
            boot_.events.push_back({Event::cp0_read, instruction.cp0_register()});
        } else if (instruction.is_mtc0()) {
            boot_.events.push_back({Event::cp0_write, instruction.cp0_register(), gpr(instruction.rt())});
        } else if (instruction.is_ehb()) {
            boot_.events.push_back({Event::ehb});
        } else if (instruction.is_sync()) {
            boot_.events.push_back({Event::sync});
        } else if (instruction.is_cache()) {
            const uint32_t line = gpr(instruction.rs()) + instruction.immediate();
            boot_.events.push_back({Event::cache, instruction.rt(), line});
            if (physical(line) >= ram_size) return end(Ending::fault, "cache operation at " + hex(line));
            // Copied at once, since later stores may change the line in RAM.
            if (instruction.is_data_write_back())
                boot_.written_back.append(boot_.ram, physical(line), CACHE_LINE_SIZE);
        } else if (instruction.opens_stack_frame()) {
            const uint32_t stack_pointer = read_register(UC_MIPS_REG_SP);
            if (first_stack_pointer_ == 0) first_stack_pointer_ = stack_pointer;
            // The stack pointer has not moved yet, so the immediate is added here. Frames of 32
            // and then 48 bytes below the first stack pointer give a depth of 80, to which the
            // argument area above it is added.
            const uint32_t depth = first_stack_pointer_ - (stack_pointer + instruction.immediate());
            boot_.stack_bytes_used = std::max(boot_.stack_bytes_used, ARGUMENT_AREA_SIZE + depth);
        }
    }

    // With two busy reads to go, two reads return 0 and the third shows an idle UART. The count
    // starts afresh with each character sent.
    uint64_t read_uart(uint64_t offset, unsigned size) {
        if (offset != uart_line_status || size != 4) {
            end(Ending::fault, "a UART read that the board does not model, near " + hex(block_));
        } else if (uart_busy_reads_ > 0) {
            --uart_busy_reads_;
        } else {
            return uart_idle;
        }
        return 0;
    }

    void write_uart(uint64_t offset, unsigned size, uint64_t value) {
        if (ended_) return;
        if (offset != uart_transmit_holding || size != 4) {
            return end(Ending::fault, "a UART write that the board does not model, near " + hex(block_));
        }
        if (!in_kernel_) {
            if (uart_busy_reads_ > 0)
                return end(Ending::fault, "a write to the busy UART near " + hex(block_));
            boot_.events.push_back({Event::transmit, 0, static_cast<uint8_t>(value)});
        }
        uart_busy_reads_ = setup_.uart_busy_reads;
        boot_.serial += static_cast<char>(value);
        if (setup_.console != nullptr) setup_.console->put(static_cast<char>(value)).flush();
    }

    // The first ending counts. Once the kernel runs, the loader has done its job whatever comes next.
    void end(Ending ending, const std::string& how) {
        if (ended_) return;
        ended_ = true;
        uc_emu_stop(cpu_.get());

        boot_.ending = in_kernel_ ? Ending::kernel_entered : ending;
        if (in_kernel_) {
            boot_.report =
                "kernel entered after " + std::to_string(boot_.instructions) + " instructions; then ";
        } else if (ending == Ending::loader_halted) {
            boot_.report = "loader ";
        } else if (ending == Ending::fault) {
            boot_.report = "fault: ";
        }
        boot_.report += how;
    }

    // Outside RAM this gives 0, a nop, which none of the tests in Instruction match.
    Instruction instruction_at(uint64_t address) const {
        uint32_t word = 0;
        if (physical(address) <= ram_size - sizeof word)
            std::memcpy(&word, &boot_.ram[physical(address)], sizeof word);
        return {be32toh(word)};
    }

    uint32_t gpr(uint32_t number) const { return read_register(UC_MIPS_REG_0 + static_cast<int>(number)); }

    uint32_t read_register(int id) const {
        uint32_t value = 0;
        uc_reg_read(cpu_.get(), id, &value);
        return value;
    }

    void write_register(int id, uint32_t value) { check(uc_reg_write(cpu_.get(), id, &value)); }

    const BoardSetup& setup_;
    Boot& boot_;
    std::unique_ptr<uc_engine, decltype(&uc_close)> cpu_{nullptr, uc_close};
    uint32_t kernel_address_ = 0;
    uint32_t run_address_ = 0;
    uint32_t block_ = 0;  // Where the block of instructions now running starts.
    uint32_t first_stack_pointer_ = 0;
    uint32_t uart_busy_reads_ = setup_.uart_busy_reads;
    uint64_t budget_ = setup_.loader_budget;
    bool in_kernel_ = false;
    bool ended_ = false;
};

}  // namespace

// The pattern is appended to itself, so it doubles from 251 bytes to 502, 1004 and on until RAM is
// full. The byte at offset n is n % 251 + 1, so offset 251 holds 1 again.
const std::string& power_on_ram() {
    static const std::string ram = [] {
        std::string pattern;
        pattern.reserve(ram_size);
        // The period is prime, so that bytes copied from elsewhere rarely pass for untouched ones.
        for (int byte = 1; byte <= 251; ++byte) pattern += static_cast<char>(byte);
        while (pattern.size() < ram_size) pattern.append(pattern, 0, ram_size - pattern.size());
        return pattern;
    }();
    return ram;
}

Boot boot(std::string_view elf_file, const BoardSetup& setup) {
    Boot result;
    // BadElf is a runtime_error, so its handler must come first. Any other runtime_error leaves
    // the ending at its default, fault.
    try {
        const Segment segment = read_segment(elf_file);
        Board(setup, result).run(segment);
    } catch (const BadElf& error) {
        result.ending = Ending::bad_elf;
        result.report = std::string("bad ELF file: ") + error.what();
    } catch (const std::runtime_error& error) {
        result.report = std::string("fault in the emulator: ") + error.what();
    }
    return result;
}
