#pragma once
// Fonts and text layout, without a GPU. A font is a glyph atlas baked ahead of time
// (assets/fonts/NAME.json with the metrics and kerning, NAME.png with the glyphs as
// distance fields); from it text is measured, laid out into one quad per glyph inside a
// box, and fitted to a box (the size a best-fit label actually shows). The renderer draws
// the quads; the UI asks for sizes.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// One glyph of the atlas. Plane bounds are in ems from the pen on the baseline (y up);
// atlas coordinates are fractions of the atlas with v up (row 0 at the image's bottom).
struct Glyph {
    char32_t codepoint = 0;
    float advance = 0.0f;
    glm::vec2 planeMin{0.0f}, planeMax{0.0f};
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    bool blank() const { return planeMin == planeMax; }
};

class Font {
  public:
    // Reads a font's metrics file; none with the problems logged as warnings.
    static std::optional<Font> load(const std::filesystem::path& metricsFile);

    const std::string& name() const { return name_; }
    const std::filesystem::path& atlasFile() const { return atlasFile_; }
    glm::ivec2 atlasSize() const { return atlasSize_; }
    // Vertical metrics in ems: ascent above the baseline, descent below it (negative).
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    // How far the distance field reaches on either side of an outline, in ems.
    float spread() const { return spread_; }

    // The glyph of a character; "?" stands in for one the atlas lacks (none when even
    // that is missing).
    const Glyph* glyph(char32_t codepoint) const;
    // Extra advance between two characters, in ems.
    float kerning(char32_t left, char32_t right) const;

  private:
    std::string name_;
    std::filesystem::path atlasFile_;
    glm::ivec2 atlasSize_{0};
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f, spread_ = 0.0f;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, float> kerning_;
};

// The font of that name from the assets' fonts folder, read on first use; none (with one
// warning) when it is missing or broken.
const Font* findFont(std::string_view name);

// Characters of UTF-8 text; a malformed sequence gives U+FFFD.
std::u32string decodeUtf8(std::string_view text);

// Width of the widest line and height of all lines at a font size (pixels per em);
// lines break only at "\n".
glm::vec2 measure(std::string_view text, const Font& font, float size);

struct TextBox {
    glm::vec2 size{0.0f};
    HorizontalAlign horizontal = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Middle;
    // Lines wider than the box break between words; a word wider than the box overflows.
    bool wrap = true;
};

// A glyph placed in the box: corners relative to the box's bottom-left corner, y up.
struct GlyphQuad {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
};

struct TextLayout {
    std::vector<GlyphQuad> quads;  // blank glyphs (spaces) have none
    std::vector<std::u32string> lines;
    glm::vec2 extent{0.0f};  // widest line, all lines' height
    // The text lies within the box (lines no wider, all lines no taller).
    bool fits = true;
};

TextLayout layoutText(std::string_view text, const Font& font, float size, const TextBox& box);

// The largest whole size from minSize to maxSize at which the text fits the box; minSize
// when none does (or maxSize < minSize).
int bestFitSize(std::string_view text, const Font& font, const TextBox& box, int minSize,
                int maxSize);

}  // namespace platform
