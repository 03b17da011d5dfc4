#include "solver/board_state.hpp"

#include <algorithm>
#include <bit>

namespace carpool::solver {

namespace {

// Enough bits to hold every value from 0 to n.
std::uint32_t bitsFor(std::size_t n) {
    return std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::bit_width(n)));
}

}  // namespace

StateLayout::StateLayout(const LevelRules& rules) {
    std::uint32_t next = static_cast<std::uint32_t>(rules.cells.size());
    const auto place = [&next](std::uint32_t width) {
        const BitField f{next, width};
        next += width;
        return f;
    };
    for (int m = 0; m < rules.mouthCount; ++m) mouths_.push_back(place(4));
    for (const LevelRules::Tube& tube : rules.tubes)
        tubes_.push_back(place(bitsFor(tube.cars.size())));
    boarding_.offset = next;
    for (const auto& column : rules.columns) columns_.push_back(place(bitsFor(column.size())));
    for (int s = 0; s < rules.slotCount(); ++s) {
        slotColours_.push_back(place(4));
        slotAboard_.push_back(place(2));
    }
    boarding_.width = next - boarding_.offset;
    words_ = std::max<std::size_t>(1, (next + 63) / 64);
}

void readBitRange(const Word* words, BitField f, Word* out) {
    const std::uint32_t count = (f.width + 63) / 64;
    for (std::uint32_t i = 0; i < count; ++i) out[i] = 0;
    for (std::uint32_t at = 0; at < f.width; at += 32) {
        const std::uint32_t width = std::min<std::uint32_t>(32, f.width - at);
        out[at / 64] |= Word{readBits(words, {f.offset + at, width})} << (at % 64);
    }
}

void writeBitRange(Word* words, BitField f, const Word* in) {
    for (std::uint32_t at = 0; at < f.width; at += 32) {
        const std::uint32_t width = std::min<std::uint32_t>(32, f.width - at);
        writeBits(words, {f.offset + at, width},
                  static_cast<std::uint32_t>(in[at / 64] >> (at % 64)));
    }
}

std::uint64_t hashWords(const Word* words, std::size_t count) {
    // Each word mixed in with a multiply and a rotate, then a final avalanche.
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ count;
    for (std::size_t i = 0; i < count; ++i) {
        h ^= words[i] * 0xbf58476d1ce4e5b9ull;
        h = std::rotl(h, 27) * 0x94d049bb133111ebull;
    }
    h ^= h >> 31;
    h *= 0xd6e8feb86659fd93ull;
    h ^= h >> 32;
    return h;
}

}  // namespace carpool::solver
