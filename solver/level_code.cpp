#include "solver/level_code.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace carpool::solver {

namespace {

constexpr std::string_view kDigits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kLetterBits = 5;
constexpr std::size_t kGroup = 4;  // letters between dashes

constexpr int kFormatBits = 2;
constexpr std::uint64_t kFormat = 0;
constexpr int kShapeIdBits = 16;
constexpr int kSideBits = 5;   // a side less the 2 it is at least
constexpr int kSmallBits = 4;  // colours, band, slots and columns, less the 1 they are at least
// A seed is written in the narrowest of these that holds it, after its index in the list:
// the shipped levels' seeds take 4 to 12 bits, the daily level's 32.
constexpr std::array<int, 8> kSeedWidths = {4, 8, 12, 16, 20, 24, 32, 64};
constexpr int kSeedWidthBits = 3;
// The counts that may take any size are Elias gamma codes (a count's length in zeros,
// then the count), at most this many bits long: enough for every count the generator
// takes, and no more than an int or a std::size_t holds.
constexpr int kMostCountBits = 24;
constexpr int kMostStatesBits = 40;

// The CRC: x^20 + x^19 + x^6 + x^5 + x^3 + 1 = (x + 1)(x^19 + x^5 + x^2 + x + 1), the
// second factor primitive. Its register starts from a salt of this game's own, so codes
// of zeros (or of another program's format) do not pass, and ends turned by another, or a
// code with zero letters added to or taken from its end would still check out.
constexpr int kCheckBits = 20;
constexpr std::uint32_t kCheckPolynomial = 0x80069;  // without the x^20 term
constexpr std::uint32_t kCheckSalt = 0xCA7B0;
constexpr std::uint32_t kCheckTurn = 0x5EED5;
constexpr std::size_t kCheckLetters = kCheckBits / kLetterBits;
static_assert(kCheckBits % kLetterBits == 0, "the checksum fills whole letters");

// The longest code of valid inputs is about 50 letters; longer ones are refused unread.
constexpr std::size_t kMostLetters = 64;

using Bits = std::vector<std::uint8_t>;  // one bit per element, first bit first

std::uint32_t checksum(const Bits& bits, std::size_t count) {
    std::uint32_t reg = kCheckSalt;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t feedback = ((reg >> (kCheckBits - 1)) & 1u) ^ bits[i];
        reg = (reg << 1) & ((1u << kCheckBits) - 1);
        if (feedback) reg ^= kCheckPolynomial;
    }
    return reg ^ kCheckTurn;
}

int bitLength(std::uint64_t value) {
    int length = 0;
    for (; value != 0; value >>= 1) ++length;
    return length;
}

struct BitWriter {
    Bits bits;
    void put(std::uint64_t value, int width) {
        for (int i = width - 1; i >= 0; --i)
            bits.push_back(static_cast<std::uint8_t>((value >> i) & 1));
    }
    void putFlag(bool flag) { bits.push_back(flag ? 1 : 0); }
    // A count of at least 1.
    void putCount(std::uint64_t value) {
        const int length = bitLength(value);
        put(0, length - 1);
        put(value, length);
    }
};

struct BitReader {
    const Bits& bits;
    std::size_t at = 0;
    std::size_t end = 0;
    bool ok = true;

    std::uint64_t take(int width) {
        if (!ok || end - at < static_cast<std::size_t>(width)) {
            ok = false;
            return 0;
        }
        std::uint64_t value = 0;
        for (int i = 0; i < width; ++i) value = (value << 1) | bits[at++];
        return value;
    }
    bool flag() { return take(1) != 0; }
    std::uint64_t count(int mostBits) {
        int zeros = 0;
        while (ok && at < end && bits[at] == 0) {
            ++at;
            if (++zeros >= mostBits) ok = false;
        }
        return take(zeros + 1);
    }
};

// The digit's value, or -1; case, and the letters read as digits, forgiven.
int digitValue(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'I' || c == 'L') c = '1';
    if (c == 'O') c = '0';
    const std::size_t at = kDigits.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::uint16_t shapeCodeId(std::string_view name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a, folded to 16 bits
    for (char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<std::uint16_t>((hash >> 16) ^ (hash & 0xffffu));
}

std::string levelCode(const GenerateOptions& o) {
    BitWriter out;
    out.put(kFormat, kFormatBits);
    out.putFlag(o.shape.has_value());
    if (o.shape) {
        out.put(shapeCodeId(o.shape->name), kShapeIdBits);
    } else {
        out.put(static_cast<std::uint64_t>(o.width - 2), kSideBits);
        out.put(static_cast<std::uint64_t>(o.height - 2), kSideBits);
    }
    out.put(static_cast<std::uint64_t>(o.colours - 1), kSmallBits);
    out.put(static_cast<std::uint64_t>(o.difficulty - 1), kSmallBits);
    std::size_t width = 0;
    while (width + 1 < kSeedWidths.size() && bitLength(o.seed) > kSeedWidths[width]) ++width;
    out.put(width, kSeedWidthBits);
    out.put(o.seed, kSeedWidths[width]);

    const bool attempts = o.maxAttempts != kDefaultAttempts;
    const bool states = o.maxStates != kDefaultStatesPerAttempt;
    const bool more = o.columns != 0 || attempts || states;
    for (bool given :
         {o.tubes != 0, o.blocks != 0, o.slots != 0, o.design == Design::Stickman, more})
        out.putFlag(given);
    if (more)
        for (bool given : {o.columns != 0, attempts, states}) out.putFlag(given);
    if (o.tubes != 0) out.putCount(static_cast<std::uint64_t>(o.tubes));
    if (o.blocks != 0) out.putCount(static_cast<std::uint64_t>(o.blocks));
    if (o.slots != 0) out.put(static_cast<std::uint64_t>(o.slots - 1), kSmallBits);
    if (o.columns != 0) out.put(static_cast<std::uint64_t>(o.columns - 1), kSmallBits);
    if (attempts) out.putCount(static_cast<std::uint64_t>(o.maxAttempts));
    if (states) out.putCount(o.maxStates);

    while (out.bits.size() % kLetterBits != 0) out.putFlag(false);
    out.put(checksum(out.bits, out.bits.size()), kCheckBits);

    std::string code;
    for (std::size_t i = 0; i < out.bits.size(); i += kLetterBits) {
        int value = 0;
        for (int b = 0; b < kLetterBits; ++b)
            value = (value << 1) | out.bits[i + static_cast<std::size_t>(b)];
        if (i > 0 && (i / kLetterBits) % kGroup == 0) code += '-';
        code += kDigits[static_cast<std::size_t>(value)];
    }
    return code;
}

LevelCodeRead readLevelCode(std::string_view code, const std::vector<std::string>& shapes) {
    LevelCodeRead read;
    const auto refuse = [&read](const std::string& why) {
        read.error = "level code: " + why;
        return read;
    };
    if (code.size() > 2 * kMostLetters) return refuse("too long to be a level code");
    Bits bits;
    for (char c : code) {
        if (c == '-') continue;
        const int value = digitValue(c);
        if (value < 0) {
            const bool printable = c > ' ' && c < 127;
            return refuse(printable ? std::string("'") + c + "' is not a letter of a level code"
                                    : "a character that is not a letter of a level code");
        }
        for (int b = kLetterBits - 1; b >= 0; --b)
            bits.push_back(static_cast<std::uint8_t>((value >> b) & 1));
    }
    const std::size_t letters = bits.size() / kLetterBits;
    if (letters > kMostLetters) return refuse("too long to be a level code");
    if (letters <= kCheckLetters) return refuse("too short to be a level code");
    const std::size_t body = bits.size() - kCheckBits;
    BitReader in{bits, body, bits.size()};
    if (in.take(kCheckBits) != checksum(bits, body))
        return refuse("it does not check out (mistyped?)");

    in.at = 0;
    in.end = body;
    if (in.take(kFormatBits) != kFormat) return refuse("made by a newer version of the game");
    GenerateOptions o;
    if (in.flag()) {
        const auto id = static_cast<std::uint16_t>(in.take(kShapeIdBits));
        for (const std::string& name : shapes)
            if (read.shape.empty() && shapeCodeId(name) == id) read.shape = name;
        if (in.ok && read.shape.empty())
            return refuse("its shape is not one of this game's (made by a newer version?)");
    } else {
        o.width = static_cast<int>(in.take(kSideBits)) + 2;
        o.height = static_cast<int>(in.take(kSideBits)) + 2;
    }
    o.colours = static_cast<int>(in.take(kSmallBits)) + 1;
    o.difficulty = static_cast<int>(in.take(kSmallBits)) + 1;
    // Each level has one code: a seed in a wider field than it needs is no code of ours.
    const std::size_t width = in.take(kSeedWidthBits);
    o.seed = in.take(kSeedWidths[width]);
    if (width > 0 && bitLength(o.seed) <= kSeedWidths[width - 1]) in.ok = false;

    const bool tubes = in.flag();
    const bool blocks = in.flag();
    const bool slots = in.flag();
    o.design = in.flag() ? Design::Stickman : Design::Car;
    const bool more = in.flag();
    const bool columns = more && in.flag();
    const bool attempts = more && in.flag();
    const bool states = more && in.flag();
    if (more && !columns && !attempts && !states) in.ok = false;
    if (tubes) o.tubes = static_cast<int>(in.count(kMostCountBits));
    if (blocks) o.blocks = static_cast<int>(in.count(kMostCountBits));
    if (slots) o.slots = static_cast<int>(in.take(kSmallBits)) + 1;
    if (columns) o.columns = static_cast<int>(in.take(kSmallBits)) + 1;
    if (attempts) {
        o.maxAttempts = static_cast<int>(in.count(kMostCountBits));
        if (o.maxAttempts == kDefaultAttempts) in.ok = false;
    }
    if (states) {
        o.maxStates = static_cast<std::size_t>(in.count(kMostStatesBits));
        if (o.maxStates == kDefaultStatesPerAttempt) in.ok = false;
    }
    // What is left is the padding to a whole letter: fewer bits than a letter, all zero.
    if (in.ok && body - in.at >= static_cast<std::size_t>(kLetterBits)) in.ok = false;
    while (in.ok && in.at < body) in.ok = in.take(1) == 0;
    if (!in.ok) return refuse("its contents make no level");
    read.options = std::move(o);
    return read;
}

}  // namespace carpool::solver
