// The number renderer and the format engine, against a sink that records its calls and a halt that throws.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/number.h"
#include "console/output.h"
#include "platform/processor.h"

using namespace std::string_literals;

namespace {

using Calls = std::vector<std::string>;
struct Halted {};

Calls sink_calls;
const std::string marker = "\0"s;
const std::string fatal = "fatal error in lp_Print!";
const std::string halted = "<halted>";

template <typename... Arguments>
Calls calls(const std::string& format, Arguments... arguments) {
    sink_calls.clear();
    try {
        console_printf(format.c_str(), arguments...);
    } catch (const Halted&) {
        sink_calls.push_back(halted);
    }
    return sink_calls;
}

template <typename... Arguments>
std::string printed(const std::string& format, Arguments... arguments) {
    const Calls all = calls(format, arguments...);
    EXPECT_EQ(all.back(), marker) << format;
    return std::accumulate(all.begin(), all.end() - 1, ""s);
}

template <typename Argument>
struct Case {
    const char* format;
    Argument argument;
    std::string text;
};

template <typename Argument>
void expect_printed(std::initializer_list<Case<Argument>> cases) {
    for (const auto& [format, argument, text] : cases) EXPECT_EQ(printed(format, argument), text) << format;
}

}  // namespace

void console_output(const char* text, int32_t length) {
    sink_calls.emplace_back(text, length);
}

void halt() {
    throw Halted{};
}

TEST(Number, WritesItsFieldAndNoOtherByte) {
    const struct {
        uint32_t value, base;
        bool negative;
        int32_t width;
        bool left_adjust;
        char pad_char;
        std::string field;
    } cases[] = {
        {42, 10, true, 5, false, ' ', "  -42"},
        {42, 10, true, 5, false, '0', "-0042"},
        {42, 10, true, 5, false, '*', "**-42"},
        {42, 10, true, 5, true, '0', "-42  "},
        {42, 10, true, 4, false, '0', "-042"},
        {42, 10, true, 3, false, '0', "-42"},
        {42, 10, true, -5, false, '0', "-42"},
        {42, 10, false, 5, false, '0', "00042"},
        {0, 10, true, 3, false, '0', "-00"},
        {0, 16, false, 0, false, ' ', "0"},
        {0xffffffff, 2, true, 0, false, ' ', "-" + std::string(32, '1')},
    };
    for (const auto& [value, base, negative, width, left_adjust, pad_char, field] : cases) {
        std::string buffer(40, '#');
        const int32_t length =
            format_number(&buffer[1], value, base, negative, width, left_adjust, pad_char, false);
        EXPECT_EQ(length, static_cast<int32_t>(field.size())) << field;
        EXPECT_EQ(buffer, "#" + field + std::string(39 - field.size(), '#'));
    }
}

TEST(Format, ConvertsNumbers) {
    expect_printed<int32_t>({
        {"%b", 5, "101"},
        {"%o", 8, "10"},
        {"%O", -1, "37777777777"},
        {"%u", -1, "4294967295"},
        {"%U", -1, "4294967295"},
        {"%d", 0, "0"},
        {"%d", INT32_MAX, "2147483647"},
        {"%d", INT32_MIN, "-2147483648"},
        {"%D", -1, "-1"},
        {"%x", static_cast<int32_t>(0xfedcba90), "fedcba90"},
        {"%X", static_cast<int32_t>(0xfedcba90), "FEDCBA90"},
    });
}

TEST(Format, ReadsFlagsAndWidthInTheirFixedOrder) {
    expect_printed<int32_t>({
        {"%5d", -42, "  -42"},
        {"%05d", -42, "-0042"},
        {"%-05d", 42, "42   "},
        {"%005d", 42, "00042"},
        {"%00d", 42, "42"},
        {"%7.3d", 42, "     42"},
        {"%.d", 42, "42"},
        {"%l-5d", 42, "42   "},
        {"%0-5d", 42, "-5d"},
        {"%--5d", 42, "-5d"},
        {"%lld %d", 42, "ld 42"},
        {"%-ld %d", 42, "ld 42"},
        {"%4294967301d", 42, "   42"},
        {"%2147483648d", 42, "42"},
    });
}

TEST(Format, FillsCharactersAndStringsWithSpacesOnly) {
    expect_printed<int32_t>({
        {"%c", 0x141, "A"},
        {"%05c", 'A', "    A"},
        {"%-5c", 'A', "A    "},
        {"%3c", 0, "  \0"s},
        {"%2147483648c", 'A', "A"},
        {"%-4294967295c", 'A', "A"},
    });
    expect_printed<const char*>({
        {"%08s", "abc", "     abc"},
        {"%-8s", "a%c", "a%c     "},
        {"%2.2s", "abcdef", "abcdef"},
        {"%3s", "", "   "},
        {"%s", "", ""},
        {"%-3000000000s|", "abc", "abc|"},
    });
}

TEST(Format, PrintsAnUnknownConversionAsItselfAndDropsAnUnfinishedOne) {
    expect_printed<int32_t>({
        {"%%%5%%l%%d", 7, "%%%7"},
        {"%-5q%i%p%B%C%S%\xe9%d", 7, "qipBCS\xe9"s + "7"},
        {"abc%", 7, "abc"},
        {"abc%l-05.3", 7, "abc"},
    });
}

TEST(Format, StartsEachConversionAfreshWithTheNextArgument) {
    EXPECT_EQ(printed("%-06d,%4s,%c,%2x", -1, "two", '3', 4), "-1    , two,3, 4");
}

TEST(Format, SendsEachRunAndFieldInOneCallThenTheMarker) {
    EXPECT_EQ(calls("at %08x...\n\n", 0x80060000), (Calls{"at ", "80060000", "...\n\n", marker}));
    EXPECT_EQ(calls("%d%d", 1, 2), (Calls{"", "1", "", "2", "", marker}));
    EXPECT_EQ(calls("%s%%", ""), (Calls{"", "", "", "%", "", marker}));
    EXPECT_EQ(calls("abc%-5"), (Calls{"abc", "", marker}));
    EXPECT_EQ(calls(""), (Calls{"", marker}));
}

TEST(Format, AllowsEachRunAndField256Characters) {
    const std::string longest(256, 'x');
    EXPECT_EQ(calls(longest + "%s", longest.c_str()), (Calls{longest, longest, "", marker}));
    EXPECT_EQ(printed("%0256d", -7), "-" + std::string(254, '0') + "7");
    EXPECT_EQ(printed("%256c", 'A'), std::string(255, ' ') + "A");
    EXPECT_EQ(printed("%-256s", "abc"), "abc" + std::string(253, ' '));
    EXPECT_EQ(printed("%257%"), "%");
}

TEST(Format, HaltsOnALongerRunOrFieldAndSendsNoneOfIt) {
    const std::string too_long(257, 'x');
    EXPECT_EQ(calls("a%d" + too_long, 7), (Calls{"a", "7", fatal, halted}));

    const Calls fatal_field = {"", fatal, halted};
    for (const char* format : {"%257d", "%-257c", "%2147483647x"}) {
        EXPECT_EQ(calls(format, 7), fatal_field) << format;
    }
    EXPECT_EQ(calls("%257s", "abc"), fatal_field);
    EXPECT_EQ(calls("%s", too_long.c_str()), fatal_field);
}
