// Text layout on the shipped font: measuring, placing lines in a box by its alignment,
// wrapping, the best-fit size, reading fonts (and refusing broken ones) and UTF-8.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/ui/text_layout.hpp"
#include "support/temp_folder.hpp"

using namespace platform;

namespace {

// Text is measured, laid out and fitted with a real font, and results are compared with values
// worked out from that font's own metrics rather than with fixed pixel numbers. Positions have y
// growing upwards from the bottom of the box, and font metrics are multiplied by the text size to
// get pixels. The later tests leave the shared font aside: they decode raw bytes and load small
// font files written to a temporary folder, reading the log for the reason of a refusal.
const Font& shippedFont() {
    const Font* font = findFont("DejaVuSans");
    // Throwing ends the test with a clear message, where a null font would be dereferenced.
    if (!font) throw std::runtime_error("the shipped font does not load");
    return *font;
}

struct Bounds {
    // Starts inside out, so the first quad sets both corners; without quads min stays above max.
    glm::vec2 min{1e9f}, max{-1e9f};
};

Bounds boundsOf(const TextLayout& layout) {
    Bounds b;
    for (const GlyphQuad& q : layout.quads) {
        b.min = glm::min(b.min, q.min);
        b.max = glm::max(b.max, q.max);
    }
    return b;
}

TEST(TextLayout, MeasuresWithKerningAndScalesWithSize) {
    const Font& font = shippedFont();
    EXPECT_EQ(measure("", font, 36).x, 0.0f);
    const float a = measure("A", font, 36).x;
    const float v = measure("V", font, 36).x;
    // The pair has to be more than a whole pixel narrower than its letters apart, which rounding
    // could not explain.
    EXPECT_GT(a, 0.0f);
    // "AV" tucks the V under the A.
    EXPECT_LT(measure("AV", font, 36).x, a + v - 1.0f);
    EXPECT_NEAR(measure("LVL 12", font, 72).x, 2.0f * measure("LVL 12", font, 36).x, 1e-3f);
    // Height counts lines, not characters.
    EXPECT_FLOAT_EQ(measure("12", font, 36).y, font.lineHeight() * 36);
    EXPECT_FLOAT_EQ(measure("1\n2\n3", font, 36).y, 3 * font.lineHeight() * 36);
    // The widest line sets the width; the short second line adds nothing.
    EXPECT_FLOAT_EQ(measure("wide line\nx", font, 36).x, measure("wide line", font, 36).x);
}

TEST(TextLayout, PlacesTheTextInItsBoxByAlignment) {
    const Font& font = shippedFont();
    const glm::vec2 box(300, 120);
    const float size = 40;
    const float width = measure("123", font, size).x;
    const float lineHeight = font.lineHeight() * size;
    struct Case {
        HorizontalAlign h;
        VerticalAlign v;
        float penX;      // where the line starts
        float baseline;  // where it stands
    };
    // The first baseline lies one ascent below the top edge of the box, which is at y = 120.
    const float top = box.y - font.ascent() * size;
    // Centres the line's full height, not its glyphs. With a line height of 48 the line would span
    // 84 down to 36, leaving 36 on either side, and its baseline is one ascent below 84.
    const float middle = (box.y + lineHeight) * 0.5f - font.ascent() * size;
    // Here the line's lower edge rests on y = 0, so its top is at one line height.
    const float bottom = lineHeight - font.ascent() * size;
    const Case cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, 0, top},
        {HorizontalAlign::Center, VerticalAlign::Middle, (box.x - width) / 2, middle},
        {HorizontalAlign::Right, VerticalAlign::Bottom, box.x - width, bottom},
        {HorizontalAlign::Left, VerticalAlign::Bottom, 0, bottom},
    };
    const Glyph& one = *font.glyph(U'1');
    for (const Case& c : cases) {
        // Tens give the horizontal and units the vertical alignment of a failing case.
        SCOPED_TRACE(static_cast<int>(c.h) * 10 + static_cast<int>(c.v));
        TextLayout layout = layoutText("123", font, size, {box, c.h, c.v, false});
        ASSERT_EQ(layout.quads.size(), 3u);
        EXPECT_TRUE(layout.fits);
        // A quad begins at the pen plus the glyph's own offset, so the first "1" reveals where the
        // pen and baseline were put.
        EXPECT_NEAR(layout.quads[0].min.x, c.penX + one.planeMin.x * size, 1e-3f);
        EXPECT_NEAR(layout.quads[0].min.y, c.baseline + one.planeMin.y * size, 1e-3f);
        // Glyphs run left to right, inside the box apart from the distance field's margin.
        EXPECT_LT(layout.quads[0].min.x, layout.quads[1].min.x);
        const Bounds b = boundsOf(layout);
        // Quads extend past the visible glyph by the spread, which scales with the size; one more
        // pixel allows for rounding.
        const float margin = font.spread() * size + 1;
        EXPECT_GE(b.min.x, -margin);
        EXPECT_LE(b.max.x, box.x + margin);
        EXPECT_GE(b.min.y, -margin);
        EXPECT_LE(b.max.y, box.y + margin);
        for (const GlyphQuad& q : layout.quads) {
            EXPECT_LT(q.uvMin.x, q.uvMax.x);
            EXPECT_LT(q.uvMin.y, q.uvMax.y);
            EXPECT_GE(q.uvMin.x, 0.0f);
            EXPECT_LE(q.uvMax.y, 1.0f);
        }
    }
}

TEST(TextLayout, WrapsBetweenWordsAndLetsALongWordOverflow) {
    const Font& font = shippedFont();
    const float size = 36;
    // The box is cut to the width of two words plus 2 pixels, so the third word has to go to a new
    // line whatever the font's widths are.
    const float twoWords = measure("SET LEVEL", font, size).x;
    TextBox box{{twoWords + 2, 500}, HorizontalAlign::Left, VerticalAlign::Top, true};

    TextLayout wrapped = layoutText("SET LEVEL NOW", font, size, box);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    // The space at the break belongs to neither line.
    EXPECT_EQ(wrapped.lines[0], U"SET LEVEL");
    // Spaces leave no quad: the eight letters of the first line take quads 0 to 7, and this N is
    // quad 8.
    EXPECT_EQ(wrapped.lines[1], U"NOW");
    EXPECT_TRUE(wrapped.fits);
    // The second line ("N" is its first glyph) stands one line lower.
    EXPECT_NEAR(wrapped.quads[8].min.y - wrapped.quads[0].min.y,
                font.glyph(U'N')->planeMin.y * size - font.glyph(U'S')->planeMin.y * size -
                    font.lineHeight() * size,
                1e-3f);

    // With no space to break at, the word stays whole on one line and only the fits flag reports
    // the overflow.
    TextLayout word = layoutText("SETLEVELNOW", font, size, box);
    EXPECT_EQ(word.lines.size(), 1u);
    EXPECT_FALSE(word.fits);

    // Without wrapping, only a newline in the text starts a new line, however narrow the box.
    box.wrap = false;
    EXPECT_EQ(layoutText("SET LEVEL NOW", font, size, box).lines.size(), 1u);
    EXPECT_EQ(layoutText("SET\nLEVEL", font, size, box).lines.size(), 2u);
}

TEST(TextLayout, BestFitTakesTheLargestSizeThatFits) {
    const Font& font = shippedFont();
    const TextBox box{{200, 60}, HorizontalAlign::Center, VerticalAlign::Middle, true};
    const int size = bestFitSize("COINS 12345", font, box, 10, 80);
    EXPECT_GT(size, 10);
    EXPECT_LT(size, 80);
    // Checking this size and the next one up pins the result from both sides: one fits, one more
    // does not.
    EXPECT_TRUE(layoutText("COINS 12345", font, static_cast<float>(size), box).fits);
    EXPECT_FALSE(layoutText("COINS 12345", font, static_cast<float>(size + 1), box).fits);

    EXPECT_EQ(bestFitSize("1", font, box, 10, 40), 40);  // everything fits: the largest
    // The floor is returned although the text overflows even at that size, so a result alone does
    // not prove a fit.
    EXPECT_EQ(bestFitSize(std::string(200, 'W'), font, box, 10, 40), 10);  // nothing does
    EXPECT_EQ(bestFitSize("1", font, box, 30, 20), 30);  // an empty range gives the floor
}

TEST(TextLayout, CharactersWithoutAGlyphShowAsQuestionMarks) {
    const Font& font = shippedFont();
    // Compares addresses: the missing character gets the question mark's own glyph, not a copy.
    EXPECT_EQ(font.glyph(U'\u4E2D'), font.glyph(U'?'));
    EXPECT_NE(font.glyph(U'\u2605'), font.glyph(U'?'));  // the star is baked
    EXPECT_TRUE(font.glyph(U' ')->blank());
    // Three characters but two quads, as the blank only moves the pen.
    EXPECT_EQ(layoutText("a b", font, 20, {{100, 40}}).quads.size(), 2u);
}

TEST(TextLayout, DecodesUtf8AndReplacesMalformedSequences) {
    struct Case {
        std::string bytes;
        std::u32string chars;
    };
    // Decoding resumes one byte after a failure, so every byte of a broken sequence becomes its
    // own U+FFFD: 0xE2 0x98 without a third byte gives two. Valid characters around it survive,
    // like the z after a stray 0x80.
    const Case cases[] = {
        {"LVL 3", U"LVL 3"},
        {"\xC3\x97", U"\u00D7"},
        {"\xE2\x98\x85!", U"\u2605!"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong
        {"\xE2\x98", U"\uFFFD\uFFFD"},                      // cut short
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"a\x80z", U"a\uFFFDz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(decodeUtf8(c.bytes), c.chars);
    }
}

TEST(TextLayout, BrokenFontFilesAreRefusedWithTheirProblem) {
    const carpool::testing::TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    // Holds the fields without braces or glyphs, so each case can close the object with glyphs of
    // its own or with none.
    const std::string good = R"("name": "F", "atlas": "F.png", "atlasWidth": 64,
        "atlasHeight": 32, "bakeSize": 32, "spread": 4, "ascent": 0.9, "descent": -0.2,
        "lineGap": 0, "kerning": [])";
    struct Case {
        const char* what;
        std::string text;
        const char* problem;
    };
    // The glyph outside the atlas starts at 60 and is 10 wide, ending at 70 of 64.
    const Case cases[] = {
        {"not JSON", "{", "F.json"},
        {"a field missing", "{" + good + "}", "glyphs"},
        {"a glyph outside the atlas",
         "{" + good + R"(, "glyphs": [[65, 0.6, 60, 0, 10, 10, 0, 0.7]]})", "outside the atlas"},
        {"a short glyph", "{" + good + R"(, "glyphs": [[65, 0.6]]})", "8 numbers"},
        {"an atlas elsewhere",
         R"({"name": "F", "atlas": "../F.png", "atlasWidth": 64, "atlasHeight": 32,
             "bakeSize": 32, "spread": 4, "ascent": 0.9, "descent": -0.2, "lineGap": 0,
             "kerning": [], "glyphs": []})",
         "beside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is loaded; each case overwrites the last.
        std::ofstream(folder / "F.json") << c.text;
        LogCapture log;
        EXPECT_FALSE(Font::load(folder / "F.json"));
        EXPECT_TRUE(log.contains(c.problem)) << testing::PrintToString(log.texts());
    }
    // The refused glyph again, moved from 60 to 0 so that it ends at 10 and lies inside.
    std::ofstream(folder / "F.json")
        << "{" + good + R"(, "glyphs": [[65, 0.6, 0, 0, 10, 10, 0, 0.7]]})";
    auto font = Font::load(folder / "F.json");
    ASSERT_TRUE(font);
    // The atlas name is resolved against the font file's folder, not the working directory.
    EXPECT_EQ(font->atlasFile(), folder / "F.png");
    EXPECT_FLOAT_EQ(font->glyph(U'A')->advance, 0.6f);
    EXPECT_EQ(font->glyph(U'B'), nullptr);  // no stand-in either
}

TEST(TextLayout, AnUnknownFontIsWarnedAboutOnce) {
    LogCapture log;
    EXPECT_EQ(findFont("NoSuchFont"), nullptr);
    // The failure is remembered, so the second lookup returns null without another line.
    EXPECT_EQ(findFont("NoSuchFont"), nullptr);
    EXPECT_EQ(log.count("no font \"NoSuchFont\": text is not drawn"), 1);
}

}  // namespace
