/*
 * Loads baked fonts and turns UTF-8 text into placed glyph quads. Text is decoded, split at
 * newlines, wrapped if the box asks for it, and measured by breakText; layoutText and bestFitSize
 * share that step, so the size the search finds breaks lines just as the laid-out text does. Glyph
 * metrics and kerning stay in ems and are multiplied by the font size only when widths and
 * positions are worked out. findFont keeps what it loads until the program exits, so callers may
 * hold on to its pointers.
 */
#include "platform/ui/text_layout.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/files/data_limits.hpp"
#include "platform/json/json_reader.hpp"

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The left character fills the upper 32 bits, so the pairs "AV" and "VA" have different keys and
// can be kerned differently.
std::uint64_t pairKey(char32_t left, char32_t right) {
    return (std::uint64_t{left} << 32) | right;
}

// One glyph entry: [codepoint, advance, x, y, width, height, left, top] with the atlas
// rectangle in pixels from the atlas's top-left corner and the rest in ems.
std::optional<Glyph> readGlyph(const json::Value& entry, glm::ivec2 atlas, float bakeSize) {
    auto items = entry.list(8);
    if (!items) return std::nullopt;
    if (items->size() != 8) {
        entry.problem("a glyph has 8 numbers");
        return std::nullopt;
    }
    const auto& v = *items;
    auto codepoint = v[0].integer(0, 0x10FFFF);
    auto advance = v[1].number();
    auto x = v[2].integer(0, atlas.x);
    auto y = v[3].integer(0, atlas.y);
    auto w = v[4].integer(0, atlas.x);
    auto h = v[5].integer(0, atlas.y);
    auto left = v[6].number();
    auto top = v[7].number();
    if (!codepoint || !advance || !x || !y || !w || !h || !left || !top) return std::nullopt;
    // Each number is within the atlas by itself, but the sum may not be: in an atlas 512 wide, x
    // 500 with width 12 just fits and width 13 does not.
    if (*x + *w > atlas.x || *y + *h > atlas.y) {
        entry.problem("the glyph lies outside the atlas");
        return std::nullopt;
    }
    Glyph g;
    g.codepoint = static_cast<char32_t>(*codepoint);
    g.advance = *advance;
    // An entry without area keeps its default, equal plane corners. That makes blank() true, so
    // the glyph moves the pen but gives no quad.
    if (*w > 0 && *h > 0) {
        // `top` is in ems while the height is in pixels at the bake size. With a height of 24, a
        // bake size of 48 and a top of 0.7, the lower edge is at 0.7 - 0.5 = 0.2 ems.
        g.planeMin = {*left, *top - static_cast<float>(*h) / bakeSize};
        g.planeMax = {*left + static_cast<float>(*w) / bakeSize, *top};
        const glm::vec2 size(atlas);
        // The file counts y down from the top and v runs up, so the rectangle's bottom row gives
        // the smaller v. For y 0 and height 32 in an atlas 128 high, v goes from 0.75 to 1.
        g.uvMin = {static_cast<float>(*x) / size.x, 1.0f - static_cast<float>(*y + *h) / size.y};
        g.uvMax = {static_cast<float>(*x + *w) / size.x, 1.0f - static_cast<float>(*y) / size.y};
    }
    return g;
}

// Advance width of one line, kerning included.
float lineWidth(const std::u32string& line, const Font& font, float size) {
    float width = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (const Glyph* g = font.glyph(line[i])) width += g->advance;
        if (i + 1 < line.size()) width += font.kerning(line[i], line[i + 1]);
    }
    return width * size;
}

std::vector<std::u32string> splitLines(const std::u32string& text) {
    // Starts with one line, so empty text still has one line's height, and "a\n" gives two lines,
    // the second empty.
    std::vector<std::u32string> lines(1);
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.emplace_back();
        } else if (c != U'\r') {
            lines.back() += c;
        }
    }
    return lines;
}

// Greedy word wrap: words move to the next line while the line would pass the width.
std::vector<std::u32string> wrapLine(const std::u32string& line, const Font& font, float size,
                                     float width) {
    std::vector<std::u32string> out;
    std::u32string current;
    std::size_t start = 0;
    // `<=` lets an empty line through once, with an empty word, so blank lines survive wrapping.
    // After the last word `start` is size + 1, which ends the loop.
    while (start <= line.size()) {
        std::size_t end = line.find(U' ', start);
        if (end == std::u32string::npos) end = line.size();
        const std::u32string word = line.substr(start, end - start);
        std::u32string candidate = current.empty() ? word : current + U' ' + word;
        // A word alone on its line is accepted whatever its width, as there is nowhere better to
        // put it. If "aa bb" fits but "aa bb cc" does not, "aa bb" is pushed and "cc" begins the
        // next line.
        if (!current.empty() && lineWidth(candidate, font, size) > width) {
            out.push_back(current);
            current = word;
        } else {
            current = std::move(candidate);
        }
        start = end + 1;
    }
    out.push_back(current);
    return out;
}

std::vector<std::u32string> breakLines(std::string_view text, const Font& font, float size,
                                       const TextBox& box) {
    std::vector<std::u32string> lines;
    for (const std::u32string& line : splitLines(decodeUtf8(text))) {
        if (!box.wrap) {
            lines.push_back(line);
            continue;
        }
        for (std::u32string& part : wrapLine(line, font, size, box.size.x)) {
            lines.push_back(std::move(part));
        }
    }
    return lines;
}

// Rounding of the box and the advances must not make an exactly fitting text overflow.
constexpr float kFitTolerance = 0.01f;

// widths[i] is the scaled width of lines[i]; layoutText relies on the two staying in step.
struct BrokenText {
    std::vector<std::u32string> lines;
    std::vector<float> widths;
    glm::vec2 extent{0.0f};
    bool fits = true;
};

BrokenText breakText(std::string_view text, const Font& font, float size, const TextBox& box) {
    BrokenText out;
    out.lines = breakLines(text, font, size, box);
    for (const auto& line : out.lines) {
        out.widths.push_back(lineWidth(line, font, size));
        out.extent.x = std::max(out.extent.x, out.widths.back());
    }
    // Every line counts its full line height, so the line gap below the last line is part of the
    // extent and of the fit test.
    out.extent.y = static_cast<float>(out.lines.size()) * font.lineHeight() * size;
    out.fits =
        out.extent.x <= box.size.x + kFitTolerance && out.extent.y <= box.size.y + kFitTolerance;
    return out;
}

}  // namespace

std::optional<Font> Font::load(const std::filesystem::path& metricsFile) {
    json::Document document = json::Document::read(metricsFile, limits::kMaxFontMetricsBytes);
    // Logs the problems the document has gathered so far, one warning for each line.
    auto fail = [&]() -> std::optional<Font> {
        for (const std::string& line : document.problemLines()) log::warning(line);
        return std::nullopt;
    };
    if (!document.parsed()) return fail();
    json::Value root = document.root();
    if (!root.requireFields({"name", "atlas", "atlasWidth", "atlasHeight", "bakeSize", "spread",
                             "ascent", "descent", "lineGap", "glyphs", "kerning"})) {
        return fail();
    }
    Font font;
    auto name = root.field("name").text();
    auto atlas = root.field("atlas").text();
    auto width = root.field("atlasWidth").integer(1, 4096);
    auto height = root.field("atlasHeight").integer(1, 4096);
    auto bakeSize = root.field("bakeSize").integer(1, 1024);
    auto spread = root.field("spread").integer(0, 1024);
    auto ascent = root.field("ascent").number();
    auto descent = root.field("descent").number();
    auto lineGap = root.field("lineGap").number();
    if (!name || !atlas || !width || !height || !bakeSize || !spread || !ascent || !descent ||
        !lineGap) {
        return fail();
    }
    if (atlas->find('/') != std::string::npos || atlas->find('\\') != std::string::npos) {
        root.field("atlas").problem("the atlas lies beside the metrics file");
        return fail();
    }
    font.name_ = *name;
    font.atlasFile_ = metricsFile.parent_path() / *atlas;
    font.atlasSize_ = {*width, *height};
    font.ascent_ = *ascent;
    font.descent_ = *descent;
    font.lineGap_ = *lineGap;
    // Pixel measures of the baked glyphs become ems when divided by this: a spread of 8 at a bake
    // size of 64 is 0.125 ems.
    const float bake = static_cast<float>(*bakeSize);
    font.spread_ = static_cast<float>(*spread) / bake;

    auto glyphs = root.field("glyphs").list(limits::kMaxFontGlyphs);
    auto kerning = root.field("kerning").list(limits::kMaxFontKerningPairs);
    if (!glyphs || !kerning) return fail();
    for (const json::Value& entry : *glyphs) {
        // A glyph that can't be read does not stop the loop, so one load can report several bad
        // entries. When a codepoint appears twice, the later entry wins.
        if (auto g = readGlyph(entry, font.atlasSize_, bake)) font.glyphs_[g->codepoint] = *g;
    }
    for (const json::Value& entry : *kerning) {
        auto items = entry.list(3);
        if (!items || items->size() != 3) {
            if (items) entry.problem("a kerning pair has 3 numbers");
            continue;
        }
        auto left = (*items)[0].integer(0, 0x10FFFF);
        auto right = (*items)[1].integer(0, 0x10FFFF);
        auto amount = (*items)[2].number();
        if (left && right && amount) {
            font.kerning_[pairKey(static_cast<char32_t>(*left), static_cast<char32_t>(*right))] =
                *amount;
        }
    }
    // Checked only after both lists have been walked: a problem in one entry rejects the whole
    // font, rather than leaving it with gaps.
    if (!document.problems().empty()) return fail();
    return font;
}

const Glyph* Font::glyph(char32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    // If the atlas has no "?" either, the result is null, so callers must test it.
    if (it == glyphs_.end()) it = glyphs_.find(U'?');
    return it == glyphs_.end() ? nullptr : &it->second;
}

float Font::kerning(char32_t left, char32_t right) const {
    auto it = kerning_.find(pairKey(left, right));
    return it == kerning_.end() ? 0.0f : it->second;
}

const Font* findFont(std::string_view name) {
    // Fonts are read-only assets: each is read once per assets folder and kept.
    static std::map<std::filesystem::path, std::unique_ptr<Font>> fonts;
    const std::filesystem::path file = assets::path("fonts") / (std::string(name) + ".json");
    auto it = fonts.find(file);
    if (it == fonts.end()) {
        auto font = Font::load(file);
        if (!font) log::warning("no font \"" + std::string(name) + "\": text is not drawn");
        // A failed load is stored as null, so later lookups of that name return at once without
        // reading the file or warning again.
        it = fonts.emplace(file, font ? std::make_unique<Font>(std::move(*font)) : nullptr).first;
    }
    return it->second.get();
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // Each step consumes at least one byte and adds one character, so the byte count is an upper
    // bound.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Looks only at the lead's high bits; leads such as C0 or F5 pass here and are caught by
        // the value check below.
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        // Only one byte is skipped on an error, so decoding can pick up again at the next byte. A
        // cut-off E2 82 therefore gives two U+FFFD, one for each byte.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out += kReplacement;
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82
        // AC starts as 2, and the loop shifts in 6 bits from each following byte to reach U+20AC.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // kSmallest is indexed by length: C0 AF decodes to 0x2F, below the 0x80 that needs two
        // bytes, so it is refused.
        if (!ok || c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += kReplacement;
            ++i;
            continue;
        }
        out += c;
        i += static_cast<std::size_t>(length);
    }
    return out;
}

glm::vec2 measure(std::string_view text, const Font& font, float size) {
    const auto lines = splitLines(decodeUtf8(text));
    float width = 0.0f;
    for (const auto& line : lines) width = std::max(width, lineWidth(line, font, size));
    return {width, static_cast<float>(lines.size()) * font.lineHeight() * size};
}

TextLayout layoutText(std::string_view text, const Font& font, float size, const TextBox& box) {
    BrokenText broken = breakText(text, font, size, box);
    TextLayout layout;
    layout.extent = broken.extent;
    layout.fits = broken.fits;
    // Only `lines` is moved out of `broken` below; the widths stay there for the alignment.
    const std::vector<float>& widths = broken.widths;
    layout.lines = std::move(broken.lines);
    const float lineHeight = font.lineHeight() * size;

    // Height of the text block's top edge above the box's bottom. For a box 100 high and text 40
    // high it is 100 for Top, 70 for Middle and 40 for Bottom.
    float blockTop = box.size.y;
    if (box.vertical == VerticalAlign::Middle) blockTop = (box.size.y + layout.extent.y) * 0.5f;
    if (box.vertical == VerticalAlign::Bottom) blockTop = layout.extent.y;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const std::u32string& line = layout.lines[i];
        // In a box 200 wide, a line of 140 starts at 30 when centred and at 60 when right-aligned.
        // A line wider than the box gets a negative start and sticks out on the left.
        float x = 0.0f;
        if (box.horizontal == HorizontalAlign::Center) x = (box.size.x - widths[i]) * 0.5f;
        if (box.horizontal == HorizontalAlign::Right) x = box.size.x - widths[i];
        // The first baseline lies one ascent below the block's top. With a top of 70, a scaled
        // ascent of 18 and a line height of 24, the baselines are at 52 and 28.
        const float baseline = blockTop - font.ascent() * size - static_cast<float>(i) * lineHeight;
        for (std::size_t k = 0; k < line.size(); ++k) {
            const Glyph* g = font.glyph(line[k]);
            if (!g) continue;
            if (!g->blank()) {
                const glm::vec2 pen(x, baseline);
                layout.quads.push_back(
                    {pen + g->planeMin * size, pen + g->planeMax * size, g->uvMin, g->uvMax});
            }
            x += g->advance * size;
            if (k + 1 < line.size()) x += font.kerning(line[k], line[k + 1]) * size;
        }
    }
    return layout;
}

int bestFitSize(std::string_view text, const Font& font, const TextBox& box, int minSize,
                int maxSize) {
    // Larger sizes only make lines wider and more of them, so the sizes that fit are the
    // ones up to some largest: search for it.
    int lo = minSize, hi = maxSize;  // lo fits or is the floor; the answer is in [lo, hi]
    while (lo < hi) {
        // Rounds up so that `lo = mid` always makes progress; with lo 10 and hi 11, rounding down
        // would try 10 forever. From 10 to 40 with 27 the largest that fits, it tries 25, 33, 29,
        // 27 and 28. minSize itself is never tried, only returned when nothing larger fits.
        const int mid = lo + (hi - lo + 1) / 2;
        if (breakText(text, font, static_cast<float>(mid), box).fits) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return lo;
}

}  // namespace platform
