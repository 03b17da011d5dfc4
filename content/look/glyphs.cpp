#include "content/look/glyphs.hpp"

#include <cstring>

#include "content/look/geometry.hpp"

namespace carpool::look {

namespace {

constexpr float kStroke = 0.15f;
constexpr float kThickness = 0.04f;

// The seven segments: a top, b top right, c bottom right, d bottom, e bottom left,
// f top left, g middle; as bars between two points (x, z).
struct Segment {
    glm::vec2 from, to;
};
constexpr float kX = 0.5f * (kGlyphWidth - kStroke);
constexpr float kZ = 0.5f - 0.5f * kStroke;
constexpr Segment kSegments[7] = {
    {{-kX, kZ}, {kX, kZ}},     {{kX, 0.0f}, {kX, kZ}},    {{kX, -kZ}, {kX, 0.0f}},
    {{-kX, -kZ}, {kX, -kZ}},   {{-kX, -kZ}, {-kX, 0.0f}}, {{-kX, 0.0f}, {-kX, kZ}},
    {{-kX, 0.0f}, {kX, 0.0f}},
};

// Lit segments per character, as letters a to g.
const char* segmentsOf(char c) {
    switch (c) {
        case '0':
            return "abcdef";
        case '1':
            return "bc";
        case '2':
            return "abged";
        case '3':
            return "abgcd";
        case '4':
            return "fgbc";
        case '5':
            return "afgcd";
        case '6':
            return "afgedc";
        case '7':
            return "abc";
        case '8':
            return "abcdefg";
        case '9':
            return "abcdfg";
        case 'L':
            return "fed";
        default:
            return nullptr;
    }
}

}  // namespace

std::optional<std::string> glyphMeshName(char c) {
    if (c == '\0' || !std::strchr(kGlyphCharacters, c)) return std::nullopt;
    return "glyph_" + std::string(1, c);
}

platform::Mesh glyphModel(char c) {
    Mesh m;
    if (c == 'V') {
        add(m, bar({-kX, kZ}, {0.0f, -kZ}, kStroke, kThickness, 0.0f), glm::mat4(1.0f));
        add(m, bar({kX, kZ}, {0.0f, -kZ}, kStroke, kThickness, 0.0f), glm::mat4(1.0f));
        return m;
    }
    const char* lit = segmentsOf(c);
    if (!lit) return m;
    for (const char* s = lit; *s; ++s) {
        const Segment& segment = kSegments[*s - 'a'];
        add(m, bar(segment.from, segment.to, kStroke, kThickness, 0.0f), glm::mat4(1.0f));
    }
    return m;
}

}  // namespace carpool::look
