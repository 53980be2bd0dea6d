// The decoder's stop and error rules. Every buffer has its exact size, so the sanitizers see any overrun.
#include <random>
#include <vector>

#include "boot/lzma_adapter.h"
#include "tests/support.h"
#include "tests/symbol_writer.h"

namespace {

constexpr size_t header_size = 13;
constexpr char untouched = '#';

struct Decoded {
    bool ok;
    std::string output;
};

Decoded decode(const std::string& stream, size_t size) {
    const uint32_t properties = static_cast<uint8_t>(stream[0]);
    const uint32_t lc = properties % 9, lp = properties % 45 / 9, pb = properties / 45;
    std::vector<uint32_t> workspace(1846 + (768U << (lc + lp)), 0xffffffff);
    const std::vector<uint8_t> input(stream.begin() + header_size, stream.end());
    std::vector<uint8_t> output(size, untouched);

    const bool ok =
        lzma_decode({lc, lp, pb}, workspace.data(), input.data(), static_cast<uint32_t>(input.size()),
                    output.data(), static_cast<uint32_t>(size));
    EXPECT_TRUE(same_bytes(std::string(input.begin(), input.end()), stream.substr(header_size)));
    return {ok, std::string(output.begin(), output.end())};
}

testing::AssertionResult decodes_to(const std::string& stream, const std::string& output) {
    const Decoded decoded = decode(stream, output.size());
    if (!decoded.ok) return testing::AssertionFailure() << "data error";
    return same_bytes(decoded.output, output);
}

}  // namespace

TEST(Decoder, UnpacksStreamsOfAnyProperties) {
    const std::string data = sample_data(30000);
    for (const char* options :
         {"-lc1 -lp2 -pb2", "-lc0 -lp0 -pb0", "-lc8 -lp4 -pb4", "-lc3 -lp0 -pb2 -eos"}) {
        EXPECT_TRUE(decodes_to(lzma_alone(data, options), data)) << options;
    }
    EXPECT_TRUE(decodes_to(xz(data, "lc=0,lp=4,pb=1"), data));
}

TEST(Decoder, IgnoresTheFirstByte) {
    const std::string data = sample_data(100);
    std::string stream = lzma_alone(data);
    for (const int first : {0x01, 0x80, 0xff}) {
        stream[header_size] = static_cast<char>(first);
        EXPECT_TRUE(decodes_to(stream, data)) << first;
    }
}

TEST(Decoder, StopsAtTheSizeEvenInsideAMatchAndIgnoresWhatIsLeft) {
    const std::string data = sample_data(60) + std::string(300, 'x');
    const std::string stream = lzma_alone(data) + noise(30);
    for (size_t size = 1; size <= data.size(); ++size) {
        EXPECT_TRUE(decodes_to(stream, data.substr(0, size))) << size;
    }
}

TEST(Decoder, AcceptsAnEarlyEndMarkerWhateverTheRangeCoderHolds) {
    for (const std::string& data : {sample_data(500), std::string()}) {
        const std::string output = data + std::string(100, untouched);
        for (std::string stream : {lzma_alone(data, "-eos"), xz(data, "lc=3")}) {
            EXPECT_TRUE(decodes_to(stream, output));
            // One more is still within the marker's range, but leaves the code at one.
            ++stream.back();
            EXPECT_TRUE(decodes_to(stream, output));
            EXPECT_TRUE(decodes_to(stream + noise(30), output));
        }
    }
}

TEST(Decoder, NeedsNoEndMarkerThatLiesBehindTheSize) {
    const std::string data = sample_data(500);
    const std::string stream = lzma_alone(data, "-eos");
    EXPECT_TRUE(decodes_to(stream.substr(0, stream.size() - 3), data));
}

TEST(Decoder, LetsAMatchReachAcrossTheLargestKernel) {
    const std::string ends = noise(2000);
    const std::string data = ends + std::string(room - 2 * ends.size(), '\0') + ends;
    const std::string stream = xz(data, "preset=0,dict=32MiB");
    const size_t without_far_match = xz(data, "preset=0,dict=16MiB").size();
    ASSERT_LT(stream.size() + 1500, without_far_match);
    EXPECT_TRUE(decodes_to(stream, data));
}

TEST(Decoder, LetsNoMatchReachBeforeTheOutput) {
    const struct {
        const char* name;
        std::string stream;
        bool ok;
        std::string output;
    } cases[] = {
        {"match to the first byte", SymbolWriter().literals("abc").match(3), true, "abcab"},
        {"match one further", SymbolWriter().literals("abc").match(4), false, "abc##"},
        {"match first", SymbolWriter().match(1), false, "##"},
        {"short repeat second", SymbolWriter().literals("a").short_repeat(), true, "aa"},
        {"short repeat first", SymbolWriter().short_repeat(), false, "#"},
        {"long repeat second", SymbolWriter().literals("a").long_repeat(), true, "aaa"},
        {"long repeat first", SymbolWriter().long_repeat(), false, "##"},
    };
    for (const auto& [name, stream, ok, output] : cases) {
        const Decoded decoded = decode(stream, output.size());
        EXPECT_EQ(decoded.ok, ok) << name;
        EXPECT_EQ(decoded.output, output) << name;
    }
}

// A literal takes about nine bits, so over these lengths the last one ends at every place in a byte. At
// some, the last byte serves the final normalisation alone.
TEST(Decoder, NeedsTheByteOfTheFinalNormalisation) {
    for (size_t size = 1; size <= 24; ++size) {
        std::string stream = lzma_alone(noise(size), "-d12");
        EXPECT_TRUE(decodes_to(stream, noise(size))) << size;
        stream.pop_back();
        EXPECT_FALSE(decode(stream, size).ok) << size;
    }
}

TEST(Decoder, FailsOnEveryTruncationAndKeepsWhatItProduced) {
    const std::string data = sample_data(600);
    // With room to spare, the end marker is needed too.
    for (const auto& [stream, size] :
         {std::pair(lzma_alone(data), data.size()), std::pair(xz(data, "lc=3"), data.size() + 1)}) {
        size_t produced = 0;
        for (size_t length = 0; header_size + length < stream.size(); ++length) {
            const Decoded decoded = decode(stream.substr(0, header_size + length), size);
            produced = decoded.output.find_last_not_of(untouched) + 1;
            EXPECT_FALSE(decoded.ok) << length;
            EXPECT_TRUE(data.starts_with(decoded.output.substr(0, produced))) << length;
            EXPECT_TRUE(length >= 5 || produced == 0) << length;
        }
        EXPECT_GT(produced, data.size() - 30);
    }
}

// There is no checksum, so damage may go either way; but it never spoils what lies ahead of it.
TEST(Decoder, StaysInsideItsBuffersOnDamagedStreams) {
    const std::string data = sample_data(3000);
    const std::string intact = lzma_alone(data);
    std::mt19937 random(3);
    int errors = 0;
    for (int round = 0; round < 2000; ++round) {
        std::string stream = intact;
        const size_t first = header_size + random() % (intact.size() - header_size);
        stream[first] = static_cast<char>(random());
        if (round % 2 == 0) stream.resize(first + 1 + random() % (intact.size() - first));

        const Decoded decoded = decode(stream, data.size());
        const std::string ahead = decode(intact.substr(0, first), data.size()).output;
        EXPECT_TRUE(decoded.output.starts_with(ahead.substr(0, ahead.find_last_not_of(untouched) + 1)))
            << round;
        errors += decoded.ok ? 0 : 1;
    }
    EXPECT_GT(errors, 1000);
}
