// Pictures of boards with their look, seen through the game's camera, checked by what a
// player sees: each car's colour where the camera puts its cell, the white highlight
// around a car that can move and none around a blocked or a parked one, the digits of the
// count labels (a tube's from the start, a car's from its first boarding), the colour-blind
// symbols while the setting is on, a tube's shot as it releases a car, bays that stand
// out from the road they stand on, and blocks that a phone shows unlike any grey car.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "board/level_asset_file.hpp"
#include "boarding/collectable_object.hpp"
#include "boarding/field_script.hpp"
#include "cars/design_handler.hpp"
#include "cars/tube_script.hpp"
#include "content/look/models.hpp"
#include "content/look/palette.hpp"
#include "look/look_fixture.hpp"
#include "picture.hpp"
#include "platform/backends/sdl/offscreen_picture.hpp"
#include "platform/image/png.hpp"
#include "platform/ui/ui_components.hpp"

namespace carpool::testing {
namespace {

// A portrait picture, as a phone shows the game; one context for the whole program.
platform::OffscreenPicture* portrait() {
    static std::unique_ptr<platform::OffscreenPicture> picture =
        platform::OffscreenPicture::open(540, 960).picture;
    return picture.get();
}

#define REQUIRE_PORTRAIT() \
    if (!portrait()) GTEST_SKIP() << "no offscreen GL context here"

// A region of the screen: [first, second) in pixels, origin top-left.
using Box = std::pair<glm::ivec2, glm::ivec2>;

// A board of the shipped game's layout, seen through the game's own camera.
struct Pictured : LookedBoard {
    void build(const BoardLayout& layout) {
        engine.screen().resize(portrait()->width(), portrait()->height());
        LookedBoard::build(layout, loadBoardSceneSetup().data);
    }
    platform::PixelImage picture() { return portrait()->capture(engine); }
    glm::vec2 onScreen(glm::vec3 world) { return screenOf(world); }
    // The screen box around the world points (pixels, origin top-left), grown by `margin`.
    Box box(std::initializer_list<glm::vec3> points, int margin) {
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (glm::vec3 p : points) {
            lo = glm::min(lo, onScreen(p));
            hi = glm::max(hi, onScreen(p));
        }
        return {glm::ivec2(lo) - margin, glm::ivec2(hi) + margin + 1};
    }
    // The screen box of a cell's footprint up to `height`, around a world position.
    Box cellBox(glm::vec3 centre, float height, int margin) {
        return box(
            {centre + glm::vec3(-0.55f, 0, -0.55f), centre + glm::vec3(0.55f, 0, 0.55f),
             centre + glm::vec3(-0.55f, height, -0.55f), centre + glm::vec3(0.55f, height, 0.55f)},
            margin);
    }
};

// Painted in `paint`, lit or in shade: the pixel is the paint times some brightness.
bool painted(glm::vec3 pixel, glm::vec4 paint) {
    const glm::vec3 p(paint);
    const float k = glm::dot(pixel, p) / glm::dot(p, p);
    return k > 0.35f && k < 1.4f && glm::length(pixel - k * p) < 0.12f;
}

// The highlight and the label text are pure white; no lit surface of the board is.
bool pureWhite(glm::vec3 c) {
    return c.r > 0.97f && c.g > 0.97f && c.b > 0.97f;
}

int countIn(const platform::PixelImage& image, const std::function<bool(glm::vec3)>& passes,
            Box box) {
    return render_test::count(image, passes, box.first, box.second);
}

// Pixels of the box (origin top-left) that differ between two pictures of one size.
int differingIn(const platform::PixelImage& a, const platform::PixelImage& b, Box box) {
    int n = 0;
    for (int y = std::max(0, box.first.y); y < std::min(a.height(), box.second.y); ++y) {
        for (int x = std::max(0, box.first.x); x < std::min(a.width(), box.second.x); ++x) {
            const int row = a.height() - 1 - y;
            n += a.pixel(x, row) != b.pixel(x, row) ? 1 : 0;
        }
    }
    return n;
}

// The top of a car's hood (car body) or of its front left figure's head (stick figures):
// a painted surface facing up, clear of the count label.
glm::vec3 paintedPoint(const ClickableObject& car) {
    const glm::vec3 at = car.transform().position();
    return car.design == Design::Car ? at + glm::vec3(0.0f, 0.36f, 0.3f)
                                     : at + glm::vec3(-0.22f, 0.93f, 0.16f);
}

class BoardPicture : public ::testing::TestWithParam<Design> {};

TEST_P(BoardPicture, EachCarShowsItsColourWhereTheCameraPutsItsCell) {
    REQUIRE_PORTRAIT();
    ColourBlindFor off(false);
    Pictured board;
    BoardLayout layout;
    layout.rows = {"ROY", "LBP", "KGN"};
    layout.columns = {"RB", "YL"};
    layout.design = GetParam();
    board.build(layout);
    const platform::PixelImage image = board.picture();
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const ClickableObject* car = board.objectAt(x, y);
            const glm::vec3 pixel = render_test::at(image, board.onScreen(paintedPoint(*car)));
            EXPECT_TRUE(painted(pixel, look::paintColour(car->colorType)))
                << colorTypeName(car->colorType) << " at " << x << "," << y << " shows " << pixel.r
                << " " << pixel.g << " " << pixel.b;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, BoardPicture, ::testing::Values(Design::Stickman, Design::Car));

TEST(BoardPicture, AShippedLevelShowsItsCarsInTheirColours) {
    REQUIRE_PORTRAIT();
    Pictured board;
    LevelAssetResult read =
        readLevelAsset(std::string(CARPOOL_SOURCE_ASSETS) + "/levels/level03.json");
    ASSERT_TRUE(read) << read.error;
    board.engine.screen().resize(portrait()->width(), portrait()->height());
    board.buildLevel(std::make_shared<LevelScriptable>(std::move(*read.level)),
                     loadBoardSceneSetup().data);
    const platform::PixelImage image = board.picture();
    int cars = 0;
    for (const ClickableObject* car : board.gm->clickables) {
        if (!car->gameObject().activeSelf() || car->mechanicType != MechanicType::Color) continue;
        ++cars;
        const glm::vec3 pixel = render_test::at(image, board.onScreen(paintedPoint(*car)));
        EXPECT_TRUE(painted(pixel, look::paintColour(car->colorType)))
            << colorTypeName(car->colorType) << " at " << car->field->x << "," << car->field->y;
    }
    EXPECT_GT(cars, 5);
}

TEST(BoardPicture, OnlyACarThatCanMoveIsRingedWithTheHighlight) {
    REQUIRE_PORTRAIT();
    Pictured board;
    BoardLayout layout;
    // The red car on the exit row can leave; the blue one behind the blocks cannot.
    layout.rows = {"R.#", "##.", "B#."};
    layout.columns = {"RRR"};
    board.build(layout);
    ClickableObject* free = board.objectAt(0, 2);
    ClickableObject* blocked = board.objectAt(0, 0);
    // White around a car, its count label left out.
    auto highlightAround = [&](const platform::PixelImage& image, const ClickableObject& car) {
        const glm::vec3 at = car.transform().position();
        const glm::vec3 label = car.designHandler->txtCount->transform().position();
        const Box cell = board.cellBox(at, 0.7f, 4);
        const Box text = board.box(
            {label + glm::vec3(-0.3f, -0.25f, -0.25f), label + glm::vec3(0.3f, 0.25f, 0.25f)}, 2);
        const Box textInCell{glm::max(cell.first, text.first), glm::min(cell.second, text.second)};
        return countIn(image, pureWhite, cell) - countIn(image, pureWhite, textInCell);
    };
    const platform::PixelImage start = board.picture();
    EXPECT_GT(highlightAround(start, *free), 40);
    EXPECT_EQ(highlightAround(start, *blocked), 0);

    // Sent off and parked: no highlight in its slot, though a path from its old cell is
    // still there.
    board.tapCell(0, 2);
    for (int frame = 0; frame < 600 && !free->atPark; ++frame) board.driver.step();
    ASSERT_TRUE(free->atPark);
    EXPECT_TRUE(free->IsClickable());
    const platform::PixelImage parked = board.picture();
    EXPECT_EQ(highlightAround(parked, *free), 0);
}

TEST(BoardPicture, ATubesCountShowsFromTheStartACarsFromItsFirstBoarding) {
    REQUIRE_PORTRAIT();
    Pictured board;
    BoardLayout layout;
    layout.rows = {"RT", ".."};
    layout.tubes = {{1, 1, 0, 1, {ColorType::Blue, ColorType::Blue, ColorType::Red}}};
    // One red passenger: the red car parks and keeps one aboard.
    layout.columns = {"RBB"};
    board.build(layout);
    ClickableObject* car = board.objectAt(0, 1);
    const ClickableObject* tube = board.objectAt(1, 1);
    platform::TextLabel& count = *car->designHandler->txtCount;
    // White glyphs, drawn unlit, in a dark outline.
    auto textAround = [&](const platform::PixelImage& image, const platform::TextLabel& label) {
        const glm::vec3 at = label.transform().position();
        return countIn(
            image, [](glm::vec3 c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; },
            board.box({at + glm::vec3(-0.3f, -0.2f, -0.2f), at + glm::vec3(0.3f, 0.2f, 0.2f)}, 0));
    };
    auto outlineAround = [&](const platform::PixelImage& image, const platform::TextLabel& label) {
        const glm::vec3 at = label.transform().position();
        return countIn(
            image, [](glm::vec3 c) { return c.r < 0.3f && c.g < 0.3f && c.b < 0.3f; },
            board.box({at + glm::vec3(-0.3f, -0.2f, -0.2f), at + glm::vec3(0.3f, 0.2f, 0.2f)}, 0));
    };
    const platform::PixelImage start = board.picture();
    EXPECT_EQ(tube->tube->txt->text, "3");
    EXPECT_GT(textAround(start, *tube->tube->txt), 15);
    EXPECT_GT(outlineAround(start, *tube->tube->txt), 15);
    // Nothing of a label where the car's would be: shown, it changes those pixels.
    count.gameObject().setActive(true);
    const platform::PixelImage withLabel = board.picture();
    count.gameObject().setActive(false);
    const Box labelBox = board.box({count.transform().position() + glm::vec3(-0.3f, -0.2f, -0.2f),
                                    count.transform().position() + glm::vec3(0.3f, 0.2f, 0.2f)},
                                   0);
    EXPECT_GT(differingIn(start, withLabel, labelBox), 30);

    board.tapCell(0, 1);
    for (int frame = 0; frame < 900 && car->collectableObjects.empty(); ++frame)
        board.driver.step();
    ASSERT_EQ(car->collectableObjects.size(), 1u);
    board.runFor(2.0f);
    const platform::PixelImage boarded = board.picture();
    EXPECT_EQ(count.text, "1");
    EXPECT_GT(textAround(boarded, count), 15);
    EXPECT_GT(outlineAround(boarded, count), 15);
}

TEST(BoardPicture, ColourBlindSymbolsShowOnCarsPassengersAndSlotIconsWhenOn) {
    REQUIRE_PORTRAIT();
    ColourBlindFor off(false);
    Pictured board;
    BoardLayout layout;
    layout.rows = {"YL"};
    layout.columns = {"G", "K"};
    board.build(layout);
    ClickableObject* yellow = board.objectAt(0, 0);
    const auto hood = [&](const ClickableObject& car) {
        const glm::vec3 at = car.transform().position() + glm::vec3(0.0f, 0.38f, 0.32f);
        return board.box({at + glm::vec3(-0.17f, 0, -0.17f), at + glm::vec3(0.17f, 0, 0.17f)}, 1);
    };
    const auto aboveHead = [&](int column) {
        const glm::vec3 at =
            board.gm->field_top[column][0]->transform().position() + glm::vec3(0, 1.0f, 0);
        return board.box({at + glm::vec3(-0.2f, 0, -0.2f), at + glm::vec3(0.2f, 0, 0.2f)}, 1);
    };
    // A symbol is white and lit: pixels that turn that light when the setting goes on.
    const auto light = [](glm::vec3 c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };
    const platform::PixelImage before = board.picture();
    ColourBlindMode::set(true);
    board.driver.step();
    const platform::PixelImage on = board.picture();
    const auto turnedLight = [&](const platform::PixelImage& then, const platform::PixelImage& now,
                                 Box box) {
        int n = 0;
        for (int y = box.first.y; y < box.second.y; ++y) {
            for (int x = box.first.x; x < box.second.x; ++x) {
                const int row = now.height() - 1 - y;
                n += light(glm::vec3(now.pixel(x, row))) && !light(glm::vec3(then.pixel(x, row)));
            }
        }
        return n;
    };
    EXPECT_GT(turnedLight(before, on, hood(*yellow)), 10);
    EXPECT_GT(turnedLight(before, on, aboveHead(0)), 10);
    EXPECT_GT(turnedLight(before, on, aboveHead(1)), 10);

    // A slot icon has one while its slot is kept for a car.
    const glm::vec3 slot = board.gm->field_middle[0]->transform().position();
    const auto slotMiddle =
        board.box({slot + glm::vec3(-0.2f, 0, -0.2f), slot + glm::vec3(0.2f, 0, 0.2f)}, 1);
    board.tapCell(1, 0);
    board.driver.step();
    const platform::PixelImage kept = board.picture();
    EXPECT_GT(turnedLight(on, kept, slotMiddle), 10);

    ColourBlindMode::set(false);
    board.driver.step();
    const platform::PixelImage offAgain = board.picture();
    EXPECT_EQ(turnedLight(offAgain, on, hood(*yellow)), turnedLight(before, on, hood(*yellow)));
}

TEST(BoardPicture, ATubesShotShowsAsItReleasesACar) {
    REQUIRE_PORTRAIT();
    Pictured board;
    BoardLayout layout;
    // The tube's mouth is empty: it releases its first car half a second in.
    layout.rows = {"BT", "B."};
    layout.tubes = {{1, 1, 1, 0, {ColorType::Blue, ColorType::Blue}}};
    layout.columns = {"BBB"};
    board.build(layout);
    const ClickableObject* tube = board.objectAt(1, 1);
    const glm::vec3 at = tube->transform().position();
    ASSERT_FALSE(tube->inside.empty());
    const glm::vec3 mouth = tube->inside.front()->transform().position();
    const Box around =
        board.box({at + glm::vec3(-0.7f, 0.0f, 0.7f), at + glm::vec3(0.7f, 1.2f, 0.7f),
                   mouth + glm::vec3(-0.7f, 0.0f, -0.7f), mouth + glm::vec3(0.7f, 1.2f, -0.7f)},
                  4);
    // The flash: warm, unlike the blue cars, the grey ground and the dark tube.
    auto flash = [](glm::vec3 c) {
        return c.r > 0.7f && c.g > 0.45f && c.g < c.r && c.b < c.r - 0.35f;
    };
    const platform::PixelImage before = board.picture();
    EXPECT_EQ(countIn(before, flash, around), 0);
    for (int frame = 0; frame < 120 && tube->tube->anim->playCount == 0; ++frame)
        board.driver.step();
    ASSERT_EQ(tube->tube->anim->playCount, 1);
    board.driver.runFrames(5);
    const platform::PixelImage shot = board.picture();
    EXPECT_GT(countIn(shot, flash, around), 40);
    // The barrel kicks: squashed back from the mouth, its roof is wider on the screen.
    const glm::vec4 barrel = look::material(look::Fixed::Tube).color;
    auto width = [&](const platform::PixelImage& image) {
        const glm::vec2 centre = board.onScreen(at + glm::vec3(0.0f, 0.62f, -0.3f));
        const Box cell = board.cellBox(at, 0.8f, 8);
        int n = 0;
        for (int x = cell.first.x; x < cell.second.x; ++x)
            n += painted(render_test::at(image, {static_cast<float>(x), centre.y}), barrel) ? 1 : 0;
        return n;
    };
    EXPECT_GT(width(shot), width(before) * 1.08f) << width(before);
    // Then it is over: the tube as it was, the car out at the mouth.
    board.driver.runFrames(60);
    const platform::PixelImage after = board.picture();
    EXPECT_EQ(countIn(after, flash, around), 0);
    EXPECT_EQ(width(after), width(before));
    if (const char* folder = std::getenv("RENDER_TEST_PICTURES")) {
        for (const auto& [name, image] :
             {std::pair{"before", &before}, {"shot", &shot}, {"after", &after}})
            platform::writePng(std::string(folder) + "/tube-shot-" + name + ".png", *image);
    }
}

TEST(BoardPicture, TheBaysStandOutWholeFromTheRoadAroundThem) {
    REQUIRE_PORTRAIT();
    Pictured board;
    board.build(layoutOf({"R"}, {"N"}));
    const platform::PixelImage image = board.picture();
    auto brightness = [&](glm::vec3 world) {
        const glm::vec3 c = render_test::at(image, board.onScreen(world));
        return (c.r + c.g + c.b) / 3.0f;
    };
    const auto& slots = board.gm->field_middle;
    // Between the lane's dashed centre line and its edge.
    const glm::vec3 lane = slots[1]->transform().position() + glm::vec3(0.0f, 0.0f, 1.2f);
    const float road = brightness(lane);
    // The middle of every bay, and the outer part of the end bays, where the loop turns
    // beneath them, are clearly lighter than the road.
    for (const glm::vec3 bay : {slots.front()->transform().position() + glm::vec3(-0.3f, 0, 0),
                                slots[1]->transform().position(),
                                slots.back()->transform().position() + glm::vec3(0.3f, 0, 0)}) {
        EXPECT_GT(brightness(bay), road + 0.25f);
    }
    // Between the bays and between them and the lanes is road too, not the sky.
    const glm::vec3 first = slots[0]->transform().position(),
                    next = slots[1]->transform().position();
    for (const glm::vec3 gap : {0.5f * (first + next), first + glm::vec3(0.0f, 0.0f, 0.61f),
                                first + glm::vec3(0.0f, 0.0f, -0.61f)}) {
        const glm::vec3 c = render_test::at(image, board.onScreen(gap));
        EXPECT_LT(brightness(gap), brightness(next) - 0.25f);
        EXPECT_LT(c.b - c.r, 0.15f) << "sky blue: " << c.r << " " << c.g << " " << c.b;
    }
}

// A board as wide as a phone's, grey cars and blocks side by side, on the screen of a
// phone, in each look, with and without the colour-blind symbols.
struct PhoneLook {
    Design design;
    glm::ivec2 screen;
    bool colourBlind;
};

void PrintTo(const PhoneLook& look, std::ostream* out) {
    *out << (look.design == Design::Car ? "cars" : "stick figures") << " on " << look.screen.x
         << " x " << look.screen.y << (look.colourBlind ? ", symbols on" : ", symbols off");
}

class BlockOnAPhone : public ::testing::TestWithParam<PhoneLook> {};

TEST_P(BlockOnAPhone, ItsTopIsClearlyNotTheColourOfAGreyCarsRoof) {
    REQUIRE_PORTRAIT();
    const PhoneLook look = GetParam();
    ColourBlindFor mode(look.colourBlind);
    Pictured board;
    BoardLayout layout;
    layout.rows = {"RYLBPKO", "G#G#G#G", "#G#G#G#", "G#G#G#G", "BKRYLOP"};
    layout.columns = {"GGG", "RRR"};
    layout.design = look.design;
    board.engine.screen().resize(look.screen.x, look.screen.y);
    board.LookedBoard::build(layout, loadBoardSceneSetup().data);
    const platform::PixelImage image = render_test::capture(board.engine, look.screen);
    ASSERT_EQ(image.width(), look.screen.x);

    // The widest grey surface facing up: the roof, or the plate the figures stand on
    // (beside the front figure, clear of the symbol above the group).
    const glm::vec3 roofAt =
        look.design == Design::Car ? glm::vec3(0.0f, 0.58f, -0.08f) : glm::vec3(0.3f, 0.07f, -0.3f);
    const glm::vec4 grey = look::paintColour(ColorType::Grey);
    std::vector<glm::vec3> roofs;
    for (const ClickableObject* car : board.gm->clickables) {
        if (car->mechanicType != MechanicType::Color || car->colorType != ColorType::Grey) continue;
        const glm::vec3 roof =
            render_test::at(image, board.onScreen(car->transform().position() + roofAt));
        EXPECT_TRUE(painted(roof, grey)) << "grey car at " << car->field->x << "," << car->field->y
                                         << " shows " << roof.r << " " << roof.g << " " << roof.b;
        roofs.push_back(roof);
    }
    ASSERT_EQ(roofs.size(), 11u);

    // Every pixel of a block's top, stripes, slab and the edges between them alike, is far
    // from every grey roof: a player never has to look twice.
    constexpr float kClearly = 0.4f;
    int blocks = 0;
    for (const ClickableObject* block : board.gm->clickables) {
        if (block->mechanicType != MechanicType::Block) continue;
        ++blocks;
        const glm::vec3 top =
            block->transform().position() + glm::vec3(0.0f, look::kBlockHeight, 0.0f);
        const Box box =
            board.box({top + glm::vec3(-0.3f, 0, -0.3f), top + glm::vec3(0.3f, 0, 0.3f)}, 0);
        float nearest = 10.0f;
        int pixels = 0;
        for (int y = box.first.y; y < box.second.y; ++y) {
            for (int x = box.first.x; x < box.second.x; ++x) {
                const glm::vec3 pixel =
                    render_test::at(image, {static_cast<float>(x), static_cast<float>(y)});
                for (glm::vec3 roof : roofs) nearest = std::min(nearest, glm::length(pixel - roof));
                ++pixels;
            }
        }
        EXPECT_GT(pixels, 100) << "a block's top is a few pixels only";
        EXPECT_GT(nearest, kClearly) << "block at " << block->field->x << "," << block->field->y;
    }
    EXPECT_EQ(blocks, 10);
}

INSTANTIATE_TEST_SUITE_P(Looks, BlockOnAPhone,
                         ::testing::Values(PhoneLook{Design::Car, {390, 844}, false},
                                           PhoneLook{Design::Car, {390, 844}, true},
                                           PhoneLook{Design::Car, {360, 800}, false},
                                           PhoneLook{Design::Car, {360, 800}, true},
                                           PhoneLook{Design::Stickman, {390, 844}, false},
                                           PhoneLook{Design::Stickman, {390, 844}, true},
                                           PhoneLook{Design::Stickman, {360, 800}, false},
                                           PhoneLook{Design::Stickman, {360, 800}, true}),
                         [](const auto& info) {
                             const PhoneLook& l = info.param;
                             return std::string(l.design == Design::Car ? "Car" : "Stickman") +
                                    std::to_string(l.screen.x) + "x" + std::to_string(l.screen.y) +
                                    (l.colourBlind ? "Symbols" : "Plain");
                         });

}  // namespace
}  // namespace carpool::testing
