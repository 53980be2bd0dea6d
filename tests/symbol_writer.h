// Writes LZMA data symbol by symbol, for streams that no real encoder would produce.
// It knows lc = lp = pb = 0 only, and literals only ahead of the first match.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class SymbolWriter {
public:
    SymbolWriter& literals(const std::string& text) {
        for (const char ch : text) {
            bit("is match", 0);
            tree("literal", 8, static_cast<uint8_t>(ch));
        }
        return *this;
    }

    // Each of these three is the last symbol, and returns the whole stream.

    // Two bytes from a distance of 1 to 4.
    std::string match(uint32_t distance) {
        bit("is match", 1);
        bit("is repeat", 0);
        length_two();
        tree("distance slot", 6, distance - 1);
        return finish();
    }

    // One byte from the last distance.
    std::string short_repeat() {
        repeat(0);
        return finish();
    }

    // Two bytes from the last distance.
    std::string long_repeat() {
        repeat(1);
        length_two();
        return finish();
    }

private:
    void repeat(uint32_t is_long) {
        bit("is match", 1);
        bit("is repeat", 1);
        bit("is an older distance", 0);
        bit("is long", is_long);
    }

    void length_two() {
        bit("is a longer length", 0);
        tree("length", 3, 0);
    }

    void tree(const std::string& context, int bits, uint32_t value) {
        for (uint32_t node = 1; bits-- > 0;) {
            const uint32_t next = value >> bits & 1;
            bit(context + std::to_string(node), next);
            node = node * 2 + next;
        }
    }

    void bit(const std::string& context, uint32_t value) {
        uint32_t& probability = probabilities_.try_emplace(context, 1024).first->second;
        const uint32_t bound = (range_ >> 11) * probability;
        if (value == 0) {
            range_ = bound;
            probability += (2048 - probability) >> 5;
        } else {
            add_to_low(bound);
            range_ -= bound;
            probability -= probability >> 5;
        }
        if (range_ < 1U << 24) {
            range_ <<= 8;
            low_ += '\0';
        }
    }

    // The data are the low end of the coder's range, as one long big-endian number.
    void add_to_low(uint64_t carry) {
        for (auto byte = low_.rbegin(); carry != 0; ++byte, carry >>= 8) {
            carry += static_cast<uint8_t>(*byte);
            *byte = static_cast<char>(carry);
        }
    }

    std::string finish() const { return std::string(13, '\0') + low_; }

    std::map<std::string, uint32_t> probabilities_;
    std::string low_ = std::string(5, '\0');
    uint32_t range_ = 0xffffffff;
};
