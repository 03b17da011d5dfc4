#include "solver/level_code.hpp"

#include <array>
#include <cstdint>
#include <vector>

#include "platform/files/data_limits.hpp"

namespace carpool::solver {

namespace {

constexpr std::string_view kDigits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// The first byte: the format in its high bits, what follows in its low ones.
constexpr std::uint8_t kFormat = 1;
constexpr std::uint8_t kShaped = 1;    // a shape's name instead of a width and height
constexpr std::uint8_t kBudget = 2;    // attempts and states other than the defaults
constexpr std::uint8_t kStickman = 4;  // the stick-figure look
constexpr std::uint8_t kFlags = kShaped | kBudget | kStickman;
constexpr std::size_t kChecksumBytes = 4;
// A shape's name: what shape file names are made of, and at most this long.
constexpr std::size_t kMaxShapeName = 40;
// Longer codes are refused before they are read: the longest a valid code can be.
constexpr std::size_t kMaxCodeLength = 120;

// FNV-1a over the bytes, salted so a code of another program's format does not pass.
std::uint32_t checksum(const std::vector<std::uint8_t>& bytes, std::size_t count) {
    std::uint32_t hash = 2166136261u;
    for (char c : std::string_view("carpool level")) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    for (std::size_t i = 0; i < count; ++i) {
        hash ^= bytes[i];
        hash *= 16777619u;
    }
    return hash;
}

void putNumber(std::vector<std::uint8_t>& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

struct Reader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
    std::size_t end = 0;
    bool ok = true;

    std::uint64_t number() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (at >= end) break;
            const std::uint8_t b = bytes[at++];
            value |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if ((b & 0x80) == 0) return value;
        }
        ok = false;
        return 0;
    }
    // A number that must fit an int's range up to `most`.
    int small(int most) {
        const std::uint64_t value = number();
        if (value > static_cast<std::uint64_t>(most)) ok = false;
        return ok ? static_cast<int>(value) : 0;
    }
};

bool shapeNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::string toBase32(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::uint8_t b : bytes) {
        buffer = (buffer << 8) | b;
        bits += 8;
        while (bits >= 5) {
            text += kDigits[(buffer >> (bits - 5)) & 31];
            bits -= 5;
        }
    }
    if (bits > 0) text += kDigits[(buffer << (5 - bits)) & 31];
    return text;
}

// The digit's value, or -1; case, and the letters read as digits, forgiven.
int digitValue(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'I' || c == 'L') c = '1';
    if (c == 'O') c = '0';
    const std::size_t at = kDigits.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string levelCode(const GenerateOptions& o) {
    std::vector<std::uint8_t> bytes;
    const bool budget =
        o.maxAttempts != kDefaultAttempts || o.maxStates != kDefaultStatesPerAttempt;
    std::uint8_t flags = 0;
    if (o.shape) flags |= kShaped;
    if (budget) flags |= kBudget;
    if (o.design == Design::Stickman) flags |= kStickman;
    bytes.push_back(static_cast<std::uint8_t>(kFormat << 5 | flags));
    putNumber(bytes, o.seed);
    if (o.shape) {
        putNumber(bytes, o.shape->name.size());
        bytes.insert(bytes.end(), o.shape->name.begin(), o.shape->name.end());
    } else {
        putNumber(bytes, static_cast<std::uint64_t>(o.width));
        putNumber(bytes, static_cast<std::uint64_t>(o.height));
    }
    for (int value : {o.colours, o.tubes, o.blocks, o.slots, o.difficulty, o.columns})
        putNumber(bytes, static_cast<std::uint64_t>(value));
    if (budget) {
        putNumber(bytes, static_cast<std::uint64_t>(o.maxAttempts));
        putNumber(bytes, o.maxStates);
    }
    const std::uint32_t sum = checksum(bytes, bytes.size());
    for (std::size_t i = 0; i < kChecksumBytes; ++i)
        bytes.push_back(static_cast<std::uint8_t>(sum >> (8 * (kChecksumBytes - 1 - i))));
    return toBase32(bytes);
}

LevelCodeRead readLevelCode(std::string_view code) {
    LevelCodeRead read;
    const auto refuse = [&read](const std::string& why) {
        read.error = "level code: " + why;
        return read;
    };
    if (code.size() > kMaxCodeLength) return refuse("too long to be a level code");
    std::vector<std::uint8_t> bytes;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : code) {
        if (c == '-') continue;
        const int value = digitValue(c);
        if (value < 0) {
            const bool printable = c > ' ' && c < 127;
            return refuse(printable ? std::string("'") + c + "' is not a letter of a level code"
                                    : "a character that is not a letter of a level code");
        }
        buffer = (buffer << 5) | static_cast<std::uint32_t>(value);
        bits += 5;
        if (bits >= 8) {
            bytes.push_back(static_cast<std::uint8_t>(buffer >> (bits - 8)));
            bits -= 8;
        }
    }
    // What is left over is the last letter's padding: fewer bits than a letter, all zero.
    if (bits >= 5 || (buffer & ((1u << bits) - 1)) != 0)
        return refuse("it does not check out (mistyped?)");
    if (bytes.size() < 1 + kChecksumBytes) return refuse("too short to be a level code");
    const std::size_t body = bytes.size() - kChecksumBytes;
    std::uint32_t stored = 0;
    for (std::size_t i = body; i < bytes.size(); ++i) stored = stored << 8 | bytes[i];
    if (stored != checksum(bytes, body)) return refuse("it does not check out (mistyped?)");

    const std::uint8_t head = bytes[0];
    if (head >> 5 != kFormat || (head & ~kFlags & 31) != 0)
        return refuse("made by another version of the game");
    Reader in{bytes, 1, body};
    GenerateOptions o;
    o.seed = in.number();
    const int side = platform::limits::kMaxGridSide;
    if (head & kShaped) {
        const std::size_t length = static_cast<std::size_t>(in.small(kMaxShapeName));
        if (in.ok && in.at + length <= body) {
            read.shape.assign(bytes.begin() + static_cast<std::ptrdiff_t>(in.at),
                              bytes.begin() + static_cast<std::ptrdiff_t>(in.at + length));
            in.at += length;
        } else {
            in.ok = false;
        }
        for (char c : read.shape) in.ok = in.ok && shapeNameCharacter(c);
        if (read.shape.empty()) in.ok = false;
    } else {
        o.width = in.small(side);
        o.height = in.small(side);
    }
    o.colours = in.small(side * side);
    o.tubes = in.small(side * side);
    o.blocks = in.small(side * side);
    o.slots = in.small(side * side);
    o.difficulty = in.small(side * side);
    o.columns = in.small(side * side);
    o.design = (head & kStickman) ? Design::Stickman : Design::Car;
    if (head & kBudget) {
        o.maxAttempts = in.small(kMaxAttempts);
        o.maxStates = in.number();
    }
    if (!in.ok || in.at != body) return refuse("its contents make no level");
    read.options = std::move(o);
    return read;
}

}  // namespace carpool::solver
