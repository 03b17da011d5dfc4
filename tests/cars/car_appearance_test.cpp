// The car's look: the design shown, paint and outline colours, the clickable highlight,
// and the jolt and emoji of a refusal with their timing.

#include <gtest/gtest.h>

#include "cars/color_setter.hpp"
#include "cars/design_handler.hpp"
#include "cars/tube_script.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/ui_components.hpp"
#include "support/board_part.hpp"

namespace carpool::testing {
namespace {

// Gives the first entry for the design, as a reference into the car's own list, so it is good only
// while that list is left unchanged. A car without such an entry throws, which fails the calling
// test instead of handing back something unusable.
const ClickableObject::ObjectDesign& look(const ClickableObject& car, Design design) {
    for (const auto& entry : car.objectDesigns) {
        if (entry.design == design) return entry;
    }
    throw std::runtime_error("no such look");
}

class CarLook : public ::testing::TestWithParam<Design> {};

// Runs once for each design listed below. The first row of text is the upper one, so the red car
// stands at (0, 1) and the blue one at (0, 0); both must follow the design set for the whole
// level.
TEST_P(CarLook, OnlyTheLevelsDesignIsShownAndItsHandlerIsUsed) {
    BoardLayout layout;
    layout.rows = {"R.", "B#"};
    layout.design = GetParam();
    BoardPart board;
    board.build(layout);
    for (ClickableObject* car : {board.objectAt(0, 1), board.objectAt(0, 0)}) {
        EXPECT_EQ(car->design, GetParam());
        // Comparing in both directions also catches a second look left switched on beside the
        // right one.
        for (const auto& entry : car->objectDesigns)
            EXPECT_EQ(entry.obj->activeSelf(), entry.design == GetParam()) << entry.n;
        EXPECT_EQ(car->designHandler, look(*car, GetParam()).obj->getComponent<DesignHandler>());
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, CarLook, ::testing::Values(Design::Stickman, Design::Car));

TEST(CarPaint, ACarGetsItsColoursMaterialsAndOutline) {
    BoardPart board;
    board.build({"RB"});
    ClickableObject* car = board.objectAt(1, 0);
    auto* setter = look(*car, car->design).obj->getComponent<ColorSetter>();
    const ColorSetter::MaterialSet* blue = setter->GetMaterialSet(ColorType::Blue);
    ASSERT_NE(blue, nullptr);
    // The sizes are asserted before the names are compared, so a part with a different number of
    // materials stops the test before its first material is read.
    for (platform::MeshRenderer* r : setter->renderer) {
        ASSERT_EQ(r->materials.size(), blue->materials.size());
        EXPECT_EQ(r->materials[0].name, blue->materials[0].name);
    }
    // Starts at all zeros and stays so if the car has no blue entry. The last check of the test
    // rejects that value, so the outline comparison cannot pass merely because both sides are
    // zero.
    glm::vec4 expected(0.0f);
    for (const auto& entry : car->outlineColors) {
        if (entry.t == ColorType::Blue) expected = entry.c;
    }
    EXPECT_EQ(car->carOutline->color, expected);
    EXPECT_NE(expected, glm::vec4(0.0f));
}

TEST(CarPaint, AColourWithoutAnOutlineEntryGivesATransparentOutline) {
    BoardPart board;
    board.build({"R."});
    ClickableObject* car = board.objectAt(0, 0);
    // With the list empty no colour can match, so the outline must become all zeros, alpha
    // included, and not keep the red it was built with.
    car->outlineColors.clear();
    car->SetOutlineColor(ColorType::Red);
    EXPECT_EQ(car->carOutline->color, glm::vec4(0.0f));
}

TEST(CarPaint, BlocksTubesAndEmptyCellsAreNeverPainted) {
    BoardPart board;
    board.build({"#T.", "R.."});
    // The upper row holds the block at x = 0, the tube at x = 1 and the empty cell at x = 2. The
    // red car below is not visited.
    for (int x = 0; x < 3; ++x) {
        ClickableObject* object = board.objectAt(x, 1);
        const glm::vec4 outlineBefore = object->carOutline->color;
        auto* setter = look(*object, object->design).obj->getComponent<ColorSetter>();
        // Reads the names afresh at each call, so the list taken before the repaint is a copy that
        // the repaint cannot alter.
        auto names = [&] {
            std::vector<std::string> n;
            for (const auto& m : setter->renderer[0]->materials) n.push_back(m.name);
            return n;
        };
        const std::vector<std::string> before = names();
        object->RefreshColor(ColorType::Red);
        EXPECT_EQ(names(), before);
        EXPECT_EQ(object->carOutline->color, outlineBefore);
    }
}

TEST(CarPaint, AMaterialSetIsLookedUpByColourFirstMatchWins) {
    platform::Engine engine;
    auto& setter = engine.createObject("look").addComponent<ColorSetter>();
    auto& part = engine.createObject("part").addComponent<platform::MeshRenderer>();
    setter.renderer = {&part};
    // Red is listed twice on purpose for the lookup, and grey not at all: a colour without a set
    // gives a null pointer, which callers have to expect.
    setter.materialSets = {
        {ColorType::Red, {{"red", glm::vec4(1), {}}}},
        {ColorType::Red, {{"red too", glm::vec4(1), {}}}},
        {ColorType::Blue, {{"blue", glm::vec4(1), {}}, {"trim", glm::vec4(1), {}}}}};
    EXPECT_EQ(setter.GetMaterialSet(ColorType::Red)->materials[0].name, "red");
    EXPECT_EQ(setter.GetMaterialSet(ColorType::Grey), nullptr);
    // The part starts with no materials. Blue brings two, so a size of 2 with "trim" second shows
    // that the whole set is handed over in order.
    setter.SetColor(ColorType::Blue);
    ASSERT_EQ(part.materials.size(), 2u);
    EXPECT_EQ(part.materials[1].name, "trim");
    setter.SetColor(ColorType::Grey);  // no set: the part keeps what it has
    EXPECT_EQ(part.materials.size(), 2u);
}

TEST(CarVisuals, EachKindShowsItsOwnChildAndAnEmptyCellShowsNone) {
    BoardPart board;
    board.build({"#T.", "R.."});
    struct Case {
        int x, y;
        bool color, block, multi;
    };
    for (Case c : {Case{0, 1, false, true, false}, Case{1, 1, false, false, true},
                   Case{2, 1, false, false, false}, Case{0, 0, true, false, false}}) {
        ClickableObject* o = board.objectAt(c.x, c.y);
        EXPECT_EQ(o->color->activeSelf(), c.color) << c.x << "," << c.y;
        EXPECT_EQ(o->block->activeSelf(), c.block) << c.x << "," << c.y;
        EXPECT_EQ(o->multi->activeSelf(), c.multi) << c.x << "," << c.y;
    }
}

// Red at (0, 0) is shut in: the block is above it, and the empty cell to its right leads only to
// the tube and the blue car. Blue at (2, 0) has the empty cell above it and can leave.
TEST(CarHighlight, BlocksAndTubesAreNeverHighlightedCarsFollowTheirPath) {
    BoardPart board;
    board.build({"#T.", "R.B"});
    for (int x : {0, 1}) {
        ClickableObject* o = board.objectAt(x, 1);
        // The clickable state is still stored, as the last check in the loop shows; only the
        // highlight and the enlarged scale are withheld from these kinds.
        o->SetClickable(true);
        EXPECT_FALSE(o->highlightEffect->on);
        EXPECT_EQ(o->transform().localScale(), glm::vec3(1.0f));
        EXPECT_TRUE(o->IsClickable());
    }
    ClickableObject* free = board.objectAt(2, 0);
    ClickableObject* stuck = board.objectAt(0, 0);
    EXPECT_TRUE(free->highlightEffect->on);
    EXPECT_EQ(free->transform().localScale(), glm::vec3(1.05f));
    EXPECT_FALSE(stuck->highlightEffect->on);
    EXPECT_EQ(stuck->transform().localScale(), glm::vec3(1.0f));
}

// The three phases add up to 0.125 + 0.5 + 0.125 = 0.75 s. The samples fall inside each phase,
// away from its ends, so a frame of rounding does not change the outcome.
TEST(Refusal, TheEmojiGrowsForAnEighthHoldsHalfASecondAndShrinksForAnEighth) {
    BoardPart board;
    board.build({"B", "R"});
    ClickableObject* car = board.objectAt(0, 0);
    const glm::vec3 home = car->transform().localPosition();
    car->OnCantClick();
    platform::Transform& icon = car->emojiIcon->transform;
    EXPECT_TRUE(car->emojiIcon->activeSelf());
    // The scale is zero at once, before a frame has run, so the icon never appears at full size
    // for a moment.
    EXPECT_EQ(icon.localScale(), glm::vec3(0.0f));

    // The argument is time added to what has already run, not a moment on the clock: 0.0625 and
    // then 0.1 lead to 0.1625 s. Rounding to the nearest frame keeps a float quotient just under a
    // whole number from losing one.
    auto runTo = [&](float seconds) {
        board.driver.runFrames(static_cast<int>(std::lround(seconds / kStep)));
    };
    runTo(0.0625f);
    EXPECT_GT(icon.localScale().x, 0.0f);
    EXPECT_LT(icon.localScale().x, 1.0f);
    runTo(0.1f);  // 0.1625 s
    EXPECT_FLOAT_EQ(icon.localScale().x, 1.0f);
    runTo(0.45f);  // 0.6125 s: still held
    EXPECT_FLOAT_EQ(icon.localScale().x, 1.0f);
    EXPECT_TRUE(car->IsCantClickAnimationPlaying());
    runTo(0.075f);  // 0.6875 s: shrinking
    EXPECT_LT(icon.localScale().x, 1.0f);
    EXPECT_TRUE(car->emojiIcon->activeSelf());
    runTo(0.1f);  // 0.7875 s
    EXPECT_FALSE(car->emojiIcon->activeSelf());
    EXPECT_FALSE(car->IsCantClickAnimationPlaying());
    // The jolt is over by now and the car is back where it stood.
    EXPECT_EQ(car->transform().localPosition(), home);
}

// The jolt is started on its own here, without the emoji. For this car the forward axis lies along
// z, so x and y must stay put on every frame.
TEST(Refusal, TheJoltGoesAlongTheCarsForwardAxisAndBack) {
    BoardPart board;
    board.build({"B", "R"});
    ClickableObject* car = board.objectAt(0, 0);
    const glm::vec3 home = car->transform().localPosition();
    car->PlayMoveAnimation();
    float furthest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        board.driver.step();
        const glm::vec3 d = car->transform().localPosition() - home;
        EXPECT_NEAR(d.x, 0.0f, 1e-5f);
        EXPECT_NEAR(d.y, 0.0f, 1e-5f);
        // Keeps the greatest distance in either direction. The peak may fall between two frames,
        // so the test asks only for visible movement above 0.01 and for no more than 1/15, about
        // 0.067, plus a small tolerance.
        furthest = std::max(furthest, std::abs(d.z));
    }
    EXPECT_GT(furthest, 0.01f);
    EXPECT_LE(furthest, 1.0f / 15.0f + 1e-4f);
    board.driver.runFrames(10);
    EXPECT_EQ(car->transform().localPosition(), home);
}

TEST(DesignHandlerParts, CountLabelAndAnimationParameters) {
    BoardPart board;
    board.build({"R."});
    DesignHandler* handler = board.objectAt(0, 0)->designHandler;
    // Hidden until the first passenger boards.
    EXPECT_FALSE(handler->txtCount->gameObject().activeInHierarchy());
    // Setting the count also reveals the label. Being active in the hierarchy requires its parents
    // to be active too, which the label's own flag would not show.
    handler->SetCount(2);
    EXPECT_TRUE(handler->txtCount->gameObject().activeInHierarchy());
    EXPECT_TRUE(handler->txtCount->gameObject().activeSelf());
    EXPECT_EQ(handler->txtCount->text, "2");
    handler->Move(true);
    EXPECT_TRUE(handler->anim->hasTrigger("start"));
    EXPECT_TRUE(handler->anim->getBool("move"));
    handler->Move(false);
    EXPECT_TRUE(handler->anim->hasTrigger("stop"));
    EXPECT_FALSE(handler->anim->getBool("move"));
    // With a value given, the name is set as a bool parameter; without one, as in the next call,
    // it is fired as a trigger.
    handler->SetAnimation("wave", true);
    handler->SetAnimation("honk");
    EXPECT_TRUE(handler->anim->getBool("wave"));
    EXPECT_TRUE(handler->anim->hasTrigger("honk"));
}

// The path check still finds a way out from the cell a car has left, but a tap on that car
// does nothing: it must not look like one that can move, driving, parked or full.
TEST(CarHighlight, ACarThatHasLeftItsCellIsNeverHighlightedOrEnlarged) {
    // The only row is the exit row, so red can leave at once. Three red passengers wait in the
    // column to fill it, which the last stage needs.
    BoardPart board;
    BoardLayout layout;
    layout.rows = {"R.B"};
    layout.columns = {"RRR"};
    board.build(layout);
    ClickableObject* car = board.objectAt(0, 0);
    ASSERT_TRUE(car->highlightEffect->on);
    board.tapCell(0, 0);
    // Checks the highlight's flag, its component and the scale together; the text passed in names
    // the stage in a failure message.
    auto expectPlain = [&](const char* when) {
        EXPECT_FALSE(car->highlightEffect->on) << when;
        EXPECT_FALSE(car->highlightEffect->enabled()) << when;
        EXPECT_EQ(car->transform().localScale(), glm::vec3(1.0f)) << when;
    };
    expectPlain("driving");
    EXPECT_TRUE(car->IsClickable());  // the path from its old cell is still there
    // Another tap refreshes every car's state: the one that left stays plain.
    board.tapCell(2, 0);
    expectPlain("driving, after another tap");
    bool parked = false;
    // Ends when the car is full, or after 900 frames so that a car that never fills fails the
    // assertion below instead of looping forever.
    for (int frame = 0; frame < 900 && !car->isFull; ++frame) {
        board.driver.step();
        if (car->atPark && !parked) {
            parked = true;
            // Sets the state directly, so the plain look must come from the car having left its
            // cell and not from a path check that happened to fail.
            car->SetClickable(true);
            expectPlain("parked");
        }
    }
    // Without this the parked stage could be missed and its checks skipped unnoticed.
    ASSERT_TRUE(parked);
    ASSERT_TRUE(car->isFull);
    car->SetClickable(true);
    expectPlain("full");
}

TEST(CountLabels, ATubeShowsItsCarsFromTheStartACarItsPassengersFromTheFirstBoarding) {
    BoardPart board;
    BoardLayout layout;
    layout.rows = {"RT", ".."};
    // The tube's mouth is taken by the red car: nothing leaves it until that car goes.
    layout.tubes = {{1, 1, 0, 1, {ColorType::Blue, ColorType::Blue, ColorType::Red}}};
    board.build(layout);
    board.driver.runFrames(2);
    ClickableObject* tube = board.objectAt(1, 1);
    EXPECT_TRUE(tube->tube->txt->gameObject().activeInHierarchy());
    EXPECT_EQ(tube->tube->txt->text, "3");
    // Fetched before the tap, so it stays the red car's handler after red has driven off and a
    // tube car has come out.
    DesignHandler* red = board.objectAt(0, 1)->designHandler;
    EXPECT_FALSE(red->txtCount->gameObject().activeInHierarchy());
    board.tapCell(0, 1);
    // By then red has cleared the mouth and one car has come out, so the label, which counts the
    // cars still inside, goes from 3 to 2.
    board.runFor(0.6f);
    EXPECT_EQ(tube->tube->txt->text, "2");
    // Driving and parking: still no one aboard, nothing shown.
    EXPECT_FALSE(red->txtCount->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace carpool::testing
