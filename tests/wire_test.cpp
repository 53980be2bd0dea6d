// The transmitter and the output sink, against a stand-in UART that logs every access.
#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <string>
#include <vector>

#include "console/output.h"
#include "console/uart.h"
#include "platform/uart_registers.h"

using namespace std::string_literals;

namespace {

struct Uart {
    std::deque<uint32_t> statuses;  // What the next reads see; once they are used up, the UART is ready.
    std::string accesses;           // '.' a busy status, 'r' a ready one, 'W' a write.
    std::vector<uint32_t> words;
} uart;

}  // namespace

uint32_t read_line_status() {
    uint32_t status = 0x20;
    if (!uart.statuses.empty()) {
        status = uart.statuses.front();
        uart.statuses.pop_front();
    }
    uart.accesses += (status & 0x20) != 0 ? 'r' : '.';
    return status;
}

void write_transmit_holding(uint32_t word) {
    uart.accesses += 'W';
    uart.words.push_back(word);
}

TEST(Transmitter, WaitsForTheHoldingRegisterBeforeAndAfterTheWrite) {
    uart = {};
    uart.statuses = {0x00, 0x40, 0xffffffdf, 0x20, 0x1f, 0xdf, 0x21};
    uart_putc('A');
    EXPECT_EQ(uart.accesses, "...rW..r");
}

TEST(Transmitter, WidensTheCharacterWithItsSign) {
    uart = {};
    for (const char ch : "\x7f\x80\xff"s) uart_putc(ch);
    EXPECT_EQ(uart.words, (std::vector<uint32_t>{0x7f, 0xffffff80, 0xffffffff}));
}

TEST(Sink, AddsACarriageReturnAfterEachLineFeedAndNothingElse) {
    const std::pair<std::string, std::string> cases[] = {
        {"A", "A"},   {"\n", "\n\r"},   {"a\nb", "a\n\rb"}, {"\n\n", "\n\r\n\r"}, {"\r\n", "\r\n\r"},
        {"\r", "\r"}, {"\0A"s, "\0A"s}, {"A\0"s, "A\0"s},   {"\0\0"s, "\0\0"s},   {"\x80\xff", "\x80\xff"},
    };
    for (const auto& [text, wire] : cases) {
        uart = {};
        const std::vector<char> unterminated(text.begin(), text.end());
        console_output(unterminated.data(), static_cast<int32_t>(unterminated.size()));
        EXPECT_EQ(std::string(uart.words.begin(), uart.words.end()), wire);
    }
}

TEST(Sink, LeavesTheUartAloneForTheMarkerAndForNoText) {
    uart = {};
    console_output("", 1);
    for (const int32_t length : {0, -1, INT32_MIN}) console_output(nullptr, length);
    EXPECT_EQ(uart.accesses, "");
}
