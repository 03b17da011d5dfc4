// Decoding level images into cell lists: the palette and its order, the tolerance, the
// content extent and the area read from the image's corner, tube entries and the log line.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/level_scriptable.hpp"
#include "level_test_support.hpp"
#include "platform/core/log.hpp"

namespace carpool {
namespace {

using testing::drawImage;
using Field = LevelScriptable::Field;

// Builds an expected cell from all four members, so whole lists can be compared with one equality
// check.
Field cell(int x, int y, MechanicType m, ColorType c) {
    Field f;
    f.x = x;
    f.y = y;
    f.fieldMechanicType = m;
    f.fieldColorType = c;
    return f;
}

// The expected values are written with four decimals. 25 / 60 is 0.41667 and appears as 0.4167,
// which the tolerance of 1e-4 absorbs.
void expectColour(glm::vec4 actual, glm::vec4 expected, const char* name) {
    for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(actual[c], expected[c], 1e-4) << name << " channel " << c;
    }
}

// The odd fractions come from hues: 25 degrees gives orange a green channel of 25 / 60 = 0.4167,
// and 50 degrees gives yellow 50 / 60 = 0.8333. Brown is the orange hue at half value, 0.5 x
// 0.4167 = 0.2083.
TEST(LevelPalette, NewAssetTakesTheHsvDerivedDefaultsAndEmptyLists) {
    const LevelScriptable level;
    expectColour(level.red, {1, 0, 0, 1}, "red");
    expectColour(level.orange, {1, 0.4167f, 0, 1}, "orange");
    expectColour(level.yellow, {1, 0.8333f, 0, 1}, "yellow");
    expectColour(level.green, {0.3333f, 1, 0, 1}, "green");
    expectColour(level.blue, {0, 0.6667f, 1, 1}, "blue");
    expectColour(level.purple, {0.5f, 0, 1, 1}, "purple");
    expectColour(level.pink, {1, 0, 1, 1}, "pink");
    expectColour(level.brown, {0.5f, 0.2083f, 0, 1}, "brown");
    expectColour(level.grey, {0.75f, 0.75f, 0.75f, 1}, "grey");
    // Compared exactly, as channels of 0 and 1 have no rounding.
    EXPECT_EQ(level.block, glm::vec4(0, 0, 0, 1));
    expectColour(level.multi, {0.25f, 0.25f, 0.25f, 1}, "multi");
    EXPECT_EQ(level.empty, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(level.design, Design::Stickman);
    EXPECT_TRUE(level.field_bottom.empty());
    EXPECT_TRUE(level.field_top.empty());
    EXPECT_TRUE(level.field_tube.empty());
}

TEST(LevelDecoding, EachPaletteColourGivesItsKind) {
    struct Case {
        // A pointer to a palette member, so the table follows the default colours and does not
        // repeat their numbers.
        glm::vec4 LevelScriptable::*reference;
        MechanicType mechanic;
        ColorType color;
    };
    // The green member maps to Lime. The last three entries are kinds without a colour, so their
    // colour type is Null.
    const std::vector<Case> cases = {
        {&LevelScriptable::red, MechanicType::Color, ColorType::Red},
        {&LevelScriptable::orange, MechanicType::Color, ColorType::Orange},
        {&LevelScriptable::yellow, MechanicType::Color, ColorType::Yellow},
        {&LevelScriptable::green, MechanicType::Color, ColorType::Lime},
        {&LevelScriptable::blue, MechanicType::Color, ColorType::Blue},
        {&LevelScriptable::purple, MechanicType::Color, ColorType::Purple},
        {&LevelScriptable::pink, MechanicType::Color, ColorType::Pink},
        {&LevelScriptable::grey, MechanicType::Color, ColorType::Grey},
        {&LevelScriptable::brown, MechanicType::Color, ColorType::Brown},
        {&LevelScriptable::block, MechanicType::Block, ColorType::Null},
        {&LevelScriptable::multi, MechanicType::Multi, ColorType::Null},
        {&LevelScriptable::empty, MechanicType::EMPTY, ColorType::Null},
    };
    const LevelScriptable level;
    for (const Case& c : cases) {
        const Field f = level.Classify(level.*c.reference);
        EXPECT_EQ(f.fieldMechanicType, c.mechanic) << colorTypeName(c.color);
        EXPECT_EQ(f.fieldColorType, c.color) << colorTypeName(c.color);
    }
}

// Probes both sides of the 0.05 limit. The pixel with green 0.47 is 0.053 away from orange and
// much further from yellow, so it matches neither and becomes a hole instead of taking the nearest
// colour.
TEST(LevelDecoding, ToleranceIsInclusivePerChannelAndCoversAlpha) {
    struct Case {
        const char* name;
        glm::vec4 pixel;
        MechanicType mechanic;
        ColorType color;
    };
    // Black is used for the exact limit because subtracting 0 leaves 0.05f unchanged, and
    // nextafter gives the very next float above it. Comparisons with a NaN are false, so a match
    // has to be stated as a distance within the limit; a test for being outside it would let the
    // NaN through.
    const std::vector<Case> cases = {
        {"near orange", {1, 0.43f, 0.02f, 1}, MechanicType::Color, ColorType::Orange},
        {"between orange and yellow", {1, 0.47f, 0, 1}, MechanicType::Null, ColorType::Null},
        {"red off by 0.04", {0.96f, 0.04f, 0.04f, 1}, MechanicType::Color, ColorType::Red},
        {"block off by exactly 0.05", {0.05f, 0, 0.05f, 1}, MechanicType::Block, ColorType::Null},
        {"block off by just over 0.05",
         {std::nextafter(0.05f, 1.0f), 0, 0, 1},
         MechanicType::Null,
         ColorType::Null},
        {"half transparent red", {1, 0, 0, 0.5f}, MechanicType::Null, ColorType::Null},
        {"alpha 0.96 still red", {1, 0, 0, 0.96f}, MechanicType::Color, ColorType::Red},
        {"transparent", {0, 0, 0, 0}, MechanicType::Null, ColorType::Null},
        {"not a number", {std::nanf(""), 0, 0, 1}, MechanicType::Null, ColorType::Null},
    };
    const LevelScriptable level;
    for (const Case& c : cases) {
        const Field f = level.Classify(c.pixel);
        EXPECT_EQ(f.fieldMechanicType, c.mechanic) << c.name;
        EXPECT_EQ(f.fieldColorType, c.color) << c.name;
    }
    // 0.25, 0.5 and 0.75 are exact in binary, so the difference equals the tolerance with no
    // rounding involved.
    EXPECT_TRUE(LevelScriptable::ColorsAreClose({0.25f, 0, 0, 0}, {0.75f, 0, 0, 0}, 0.5f));
    EXPECT_FALSE(LevelScriptable::ColorsAreClose({0.25f, 0, 0, 0}, {0.75f, 0, 0, 0.5f}, 0.25f));
}

// The pairs link into two chains: red, orange, green, yellow, blue, and pink, grey, brown, block,
// multi, empty. Green is looked at before yellow, unlike the order of the members in the asset
// file. This matters when a designer picks colours less than 0.05 apart.
TEST(LevelDecoding, TheEarlierPaletteEntryWinsWhenTwoMatch) {
    // Each pair is given the same colour; the one looked at first decides.
    struct Case {
        glm::vec4 LevelScriptable::*first;
        glm::vec4 LevelScriptable::*second;
        MechanicType mechanic;
        ColorType color;
    };
    const std::vector<Case> cases = {
        {&LevelScriptable::red, &LevelScriptable::orange, MechanicType::Color, ColorType::Red},
        {&LevelScriptable::orange, &LevelScriptable::green, MechanicType::Color, ColorType::Orange},
        {&LevelScriptable::green, &LevelScriptable::yellow, MechanicType::Color, ColorType::Lime},
        {&LevelScriptable::yellow, &LevelScriptable::blue, MechanicType::Color, ColorType::Yellow},
        {&LevelScriptable::pink, &LevelScriptable::grey, MechanicType::Color, ColorType::Pink},
        {&LevelScriptable::grey, &LevelScriptable::brown, MechanicType::Color, ColorType::Grey},
        {&LevelScriptable::brown, &LevelScriptable::block, MechanicType::Color, ColorType::Brown},
        {&LevelScriptable::block, &LevelScriptable::multi, MechanicType::Block, ColorType::Null},
        {&LevelScriptable::multi, &LevelScriptable::empty, MechanicType::Multi, ColorType::Null},
    };
    // Further than 0.05 from each default colour in at least one channel, so only the two entries
    // set to it can match.
    const glm::vec4 shared(0.1f, 0.2f, 0.3f, 1.0f);
    for (const Case& c : cases) {
        // A new level for each case, or colours assigned by earlier pairs would match as well.
        LevelScriptable level;
        level.*c.first = shared;
        level.*c.second = shared;
        const Field f = level.Classify(shared);
        EXPECT_EQ(f.fieldMechanicType, c.mechanic) << colorTypeName(c.color);
        EXPECT_EQ(f.fieldColorType, c.color) << colorTypeName(c.color);
    }
}

// The drawing is given from the top down, but y = 0 is its last line and x runs fastest. Holes
// stay in the list as Null cells, so a full area has width times height entries.
TEST(LevelDecoding, ListIsInScanOrderFromTheBottomRow) {
    LevelScriptable level;
    level.GetLevel(drawImage({
                       "R.#",
                       "?BY",
                   }),
                   drawImage({"LK"}));
    const std::vector<Field> bottom = {
        cell(0, 0, MechanicType::Null, ColorType::Null),
        cell(1, 0, MechanicType::Color, ColorType::Blue),
        cell(2, 0, MechanicType::Color, ColorType::Yellow),
        cell(0, 1, MechanicType::Color, ColorType::Red),
        cell(1, 1, MechanicType::EMPTY, ColorType::Null),
        cell(2, 1, MechanicType::Block, ColorType::Null),
    };
    EXPECT_EQ(level.field_bottom, bottom);
    // In a single row the second pixel of the column scan sets maxY = 0: one row decodes.
    const std::vector<Field> top = {
        cell(0, 0, MechanicType::Color, ColorType::Lime),
        cell(1, 0, MechanicType::Color, ColorType::Pink),
    };
    EXPECT_EQ(level.field_top, top);
}

// The extent supplies only a width and a height, here 5 by 3, while reading starts at (0, 0). A
// margin on the left or at the bottom therefore pushes content out of the area: of the 15 content
// pixels just two are read.
TEST(LevelDecoding, AreaIsReadFromTheCornerWithTheSizeOfTheContent) {
    // Content at x = 3 to 7 of rows 2 to 4 (rows counted from the bottom).
    const platform::PixelImage image = drawImage({
        "__________",
        "___RRRRR__",
        "___RRRRR__",
        "___BBBBB__",
        "__________",
        "__________",
    });
    LevelScriptable level;
    level.GetFields(level.field_bottom, image);
    ASSERT_EQ(level.field_bottom.size(), 15u);  // x 0 to 4, y 0 to 2
    for (const Field& f : level.field_bottom) {
        EXPECT_LE(f.x, 4);
        EXPECT_LE(f.y, 2);
        // Only (3, 2) and (4, 2) of that area hold content; the rest is transparent.
        const bool content = f.y == 2 && f.x >= 3;
        EXPECT_EQ(f.fieldColorType, content ? ColorType::Blue : ColorType::Null)
            << f.x << ", " << f.y;
    }
}

// The scan sets a minimum first and considers a pixel for the maximum only if it did not lower the
// minimum. A single pixel at x = 1 thus gives minX = 1 and no maxX, while in a one-pixel-wide
// column the second row supplies maxX = 0.
TEST(LevelDecoding, ExtentOfTheContent) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        // Optional values keep an unset bound apart from a bound of 0, which is a valid column or
        // row.
        std::optional<int> minX, maxX, minY, maxY;
    };
    const std::vector<Case> cases = {
        {"blank", {"__", "__"}, {}, {}, {}, {}},
        {"single pixel", {"___", "_R_"}, 1, {}, 0, {}},
        {"full", {"RRR", "RRR"}, 0, 2, 0, 1},
        {"one column", {"R_", "R_", "R_"}, 0, 0, 0, 2},
        // Row 0 holds x = 3, row 1 only x = 1: that pixel lowers the minimum and is not
        // looked at for the maximum, which stays unset.
        {"minimum moved left", {"_R__", "___R"}, 1, {}, 0, {}},
    };
    // In the last case the column scan meets row 1 at x = 1 first and then row 0 at x = 3. The
    // second pixel lowers minY from 1 to 0, so maxY stays unset just like maxX.
    for (const Case& c : cases) {
        const LevelScriptable::Boundaries b = LevelScriptable::CheckBoundries(drawImage(c.lines));
        EXPECT_EQ(b.minX, c.minX) << c.name;
        EXPECT_EQ(b.maxX, c.maxX) << c.name;
        EXPECT_EQ(b.minY, c.minY) << c.name;
        EXPECT_EQ(b.maxY, c.maxY) << c.name;
    }
}

// An unusable image clears the old cells, so a level does not keep a layout that its image no
// longer shows. The tube entries hold the designer's work and must stay.
TEST(LevelDecoding, ImagesWithoutAUsableExtentEmptyTheList) {
    LevelScriptable level;
    level.field_bottom = {cell(0, 0, MechanicType::EMPTY, ColorType::Null)};
    level.field_tube.push_back({});
    level.field_tube[0].color = {ColorType::Red};
    const auto tubes = level.field_tube;

    for (const auto& lines : std::vector<std::vector<std::string>>{
             {"____", "____"},  // fully transparent
             {"____", "_R__"},  // a single content pixel
             {"_R__", "___R"},  // maxX unset: nothing is read
         }) {
        // Refilled in each round, since the previous one emptied the list and clearing an empty
        // list would prove nothing.
        level.field_bottom = {cell(0, 0, MechanicType::EMPTY, ColorType::Null)};
        level.GetFields(level.field_bottom, drawImage(lines));
        EXPECT_TRUE(level.field_bottom.empty()) << lines[0] << "/" << lines[1];
        EXPECT_EQ(level.field_tube, tubes);
    }
}

// Tube entries are matched by position and shared by both images. The cell lists are rebuilt on
// each decode, but the tube list only grows.
TEST(LevelDecoding, TubePixelsAddEntriesOnceAndDesignerEntriesSurvive) {
    LevelScriptable level;
    const platform::PixelImage bottom = drawImage({
        "R.T",
        "T..",
    });
    const platform::PixelImage top = drawImage({
        "RR",
        "TR",
    });
    level.GetLevel(bottom, top);
    // In the bottom image (0, 0) is scanned before (2, 1), which fixes the order of the entries
    // whatever the order of the drawn lines.
    ASSERT_EQ(level.field_tube.size(), 2u);  // (0, 0) appears in both images: one entry
    EXPECT_EQ(level.field_tube[0].x, 0);
    EXPECT_EQ(level.field_tube[0].y, 0);
    EXPECT_EQ(level.field_tube[1].x, 2);
    EXPECT_EQ(level.field_tube[1].y, 1);
    // A new entry starts with its mouth at (0, 0) and no cars; the image holds no information
    // about either.
    EXPECT_EQ(level.field_tube[1].insideX, 0);
    EXPECT_EQ(level.field_tube[1].insideY, 0);
    EXPECT_TRUE(level.field_tube[1].color.empty());

    // The designer fills one in, then the images are decoded again.
    level.field_tube[1].insideX = 1;
    level.field_tube[1].insideY = 1;
    level.field_tube[1].color = {ColorType::Red, ColorType::Blue};
    const auto filled = level.field_tube;
    const auto firstBottom = level.field_bottom;
    level.GetLevel(bottom, top);
    EXPECT_EQ(level.field_tube, filled);
    // Equal lists after a second decode show that the cells were replaced and not added to the old
    // ones.
    EXPECT_EQ(level.field_bottom, firstBottom);

    // A tube painted over stays listed; a new one is appended.
    level.GetLevel(drawImage({"R..", "..T"}), top);
    ASSERT_EQ(level.field_tube.size(), 3u);
    // The entry for (2, 1) no longer has a pixel in either image but keeps its data, so repainting
    // the tube later finds it again. The new one at (2, 0) shares its x, so both coordinates count
    // in the match.
    EXPECT_EQ(level.field_tube[1], filled[1]);
    EXPECT_EQ(level.field_tube[2].x, 2);
    EXPECT_EQ(level.field_tube[2].y, 0);
}

TEST(LevelDecoding, LogsTheHsvOfColumnTwoRowFiveOncePerImage) {
    // Rows from the top: row 5 is the first line of a six-line image.
    const platform::PixelImage reaches = drawImage({
        "..R",
        "...",
        "...",
        "...",
        "...",
        "...",
    });
    // Five rows end at row 4, so the probed row does not exist. The other image has six rows, but
    // its two columns end at column 1.
    const platform::PixelImage tooLow = drawImage({"...", "...", "...", "...", "..."});
    const platform::PixelImage tooNarrow = drawImage({"..", "..", "..", "..", "..", ".."});
    platform::PixelImage grey = reaches;
    // Differs from the first image in the probed pixel alone. Its line must show saturation 0 and
    // value 50, which proves that the second image was read at that spot too.
    grey.setPixel(2, 5, {0.5f, 0.5f, 0.5f, 1});

    {
        platform::LogCapture log;
        LevelScriptable level;
        // The bottom image is logged first and the top image second.
        level.GetLevel(reaches, grey);
        EXPECT_EQ(log.texts(), (std::vector<std::string>{"H:0 S:100 V:100", "H:0 S:0 V:50"}));
    }
    {
        platform::LogCapture log;
        LevelScriptable level;
        level.GetLevel(tooLow, tooNarrow);
        // An image too small for the probed pixel is skipped without a line, and without reading
        // outside its pixels.
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(LevelDecoding, LogLineUsesShortestRoundTripNumbers) {
    // Hue 180 degrees, saturation 0.5, value 0.8 (0.8f x 100 prints as 80).
    EXPECT_EQ(hsvLogLine({0.4f, 0.8f, 0.8f, 1}), "H:180 S:50 V:80");
    // Black has a maximum of 0, by which the saturation cannot be divided, and no hue; both must
    // come out as 0.
    EXPECT_EQ(hsvLogLine({0, 0, 0, 0}), "H:0 S:0 V:0");
}

}  // namespace
}  // namespace carpool
