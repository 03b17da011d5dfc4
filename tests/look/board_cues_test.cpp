// What the board shows at a glance: the arrows on the slot a tap would take, the ring
// under each column's front passenger, the slot icon in its car's colour, and the
// colour-blind symbols on cars, passengers and slot icons while the setting is on.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <utility>

#include "boarding/collectable_object.hpp"
#include "boarding/field_script.hpp"
#include "content/look/board_cues.hpp"
#include "content/look/colour_symbol.hpp"
#include "content/look/palette.hpp"
#include "look_fixture.hpp"
#include "platform/backends/headless/headless_driver.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/ui/ui_components.hpp"
#include "shell/colour_blind_mode.hpp"
#include "shell/preferences.hpp"
#include "support/temp_folder.hpp"

namespace carpool::testing {
namespace {

bool nextMarked(const FieldScript* slot) {
    return slot->gameObject().getComponent<look::NextSlotCue>()->marker->activeInHierarchy();
}

bool ringed(const CollectableObject* passenger) {
    return passenger->gameObject()
        .getComponent<look::FrontPassengerCue>()
        ->marker->activeInHierarchy();
}

// The symbol mesh shown under an object, or empty.
std::string symbolShown(const platform::GameObject& object) {
    for (const std::string& mesh : shownMeshes(object)) {
        if (mesh.rfind("symbol_", 0) == 0 && mesh != "symbol_backing") return mesh;
    }
    return {};
}

TEST(BoardCues, TheArrowsShowTheSlotATapWouldTakeNow) {
    LookedBoard board;
    BoardLayout layout;
    layout.rows = {"RBY"};
    layout.columns = {"N"};
    layout.needLevels = {5, 1, 1};  // the first slot is locked
    board.build(layout);
    const auto& slots = board.gm->field_middle;
    auto marked = [&] {
        std::vector<bool> m;
        for (const FieldScript* s : slots) m.push_back(nextMarked(s));
        return m;
    };
    EXPECT_EQ(marked(), (std::vector<bool>{false, true, false}));
    board.tapCell(0, 0);
    board.driver.step();
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, true}));
    board.tapCell(1, 0);
    board.driver.step();
    // Every open slot is taken: no slot to point at.
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, false}));
}

TEST(BoardCues, TheRingIsUnderEachColumnsFrontAndMovesOnWhenItBoards) {
    LookedBoard board;
    BoardLayout layout;
    layout.rows = {"R"};
    layout.columns = {"RB", "BR"};
    board.build(layout);
    const auto top = board.gm->field_top;
    EXPECT_TRUE(ringed(top[0][0]));
    EXPECT_FALSE(ringed(top[0][1]));
    EXPECT_TRUE(ringed(top[1][0]));
    EXPECT_FALSE(ringed(top[1][1]));
    // The red front of column 0 boards; the blue one behind it is the front then.
    board.tapCell(0, 0);
    board.runFor(6.0f);
    EXPECT_FALSE(top[0][0]->gameObject().activeSelf());
    EXPECT_TRUE(ringed(top[0][1]));
    EXPECT_TRUE(ringed(top[1][0]));
}

TEST(BoardCues, TheSlotIconShowsInItsCarsColourWhileTheSlotIsKeptForIt) {
    LookedBoard board;
    BoardLayout layout;
    layout.rows = {"B"};
    board.build(layout);
    FieldScript* slot = board.gm->field_middle[0];
    platform::GameObject& icon = slot->imgIcon->gameObject();
    EXPECT_EQ(shownMeshes(icon), std::vector<std::string>{});
    board.tapCell(0, 0);
    board.driver.step();
    const auto renderers = shownRenderers(icon);
    ASSERT_EQ(renderers.size(), 1u);
    EXPECT_EQ(renderers[0]->mesh, "slot_icon");
    ASSERT_EQ(renderers[0]->materials.size(), 1u);
    EXPECT_EQ(renderers[0]->materials[0].color, look::paintColour(ColorType::Blue));
}

// The icon's material follows its image frame by frame: each new colour gets the material
// of that colour, a colour seen before gets its own again, a hidden image hides the model.
TEST(BoardCues, TheSlotIconModelTakesEachColourItsImageGets) {
    platform::Engine engine;
    platform::HeadlessDriver driver{engine};
    platform::GameObject& object = engine.createObject("icon");
    auto& image = object.addComponent<platform::Image>();
    auto& renderer = object.addComponent<platform::MeshRenderer>();
    auto& model = object.addComponent<look::SlotIconModel>();
    model.image = &image;
    model.renderer = &renderer;
    struct Step {
        glm::vec4 colour;
        bool shown;
        const char* material;  // when shown
    };
    const Step steps[] = {
        {{0.0f, 0.0f, 1.0f, 1.0f}, true, "tint_0000ff"},
        {{1.0f, 0.0f, 0.0f, 1.0f}, true, "tint_ff0000"},
        {{1.0f, 0.0f, 0.0f, 0.5f}, true, "tint_ff0000"},
        {{0.0f, 0.0f, 1.0f, 1.0f}, true, "tint_0000ff"},
        {{0.0f, 1.0f, 0.0f, 1.0f}, false, ""},
        {{0.0f, 1.0f, 0.0f, 1.0f}, true, "tint_00ff00"},
        {{2.0f, 0.5f, -1.0f, 1.0f}, true, "tint_ff8000"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.material);
        image.color = step.colour;
        image.setEnabled(step.shown);
        driver.step();
        EXPECT_EQ(renderer.visible, step.shown);
        if (!step.shown) continue;
        ASSERT_EQ(renderer.materials.size(), 1u);
        EXPECT_EQ(renderer.materials[0].name, step.material);
    }
}

TEST(BoardCues, ColourBlindSymbolsFollowTheSettingOnCarsPassengersAndSlotIcons) {
    ColourBlindFor off(false);
    LookedBoard board;
    BoardLayout layout;
    layout.rows = {"RK", "GN"};
    layout.columns = {"YL", "OP"};
    board.build(layout);
    ClickableObject* red = board.objectAt(0, 1);
    FieldScript* slot = board.gm->field_middle[0];
    EXPECT_EQ(symbolShown(red->gameObject()), "");
    EXPECT_EQ(symbolShown(board.gm->field_top[0][0]->gameObject()), "");

    // Switched on in the settings: every symbol shows in the next frame.
    ColourBlindMode::set(true);
    board.driver.step();
    const std::pair<ClickableObject*, const char*> cars[] = {
        {board.objectAt(0, 1), "symbol_Red"},
        {board.objectAt(1, 1), "symbol_Pink"},
        {board.objectAt(0, 0), "symbol_Grey"},
        {board.objectAt(1, 0), "symbol_Brown"}};
    for (const auto& [car, symbol] : cars) EXPECT_EQ(symbolShown(car->gameObject()), symbol);
    const std::pair<int, const char*> passengers[] = {{0, "symbol_Yellow"}, {1, "symbol_Orange"}};
    for (const auto& [column, symbol] : passengers)
        EXPECT_EQ(symbolShown(board.gm->field_top[column][0]->gameObject()), symbol);
    EXPECT_EQ(symbolShown(board.gm->field_top[1][1]->gameObject()), "symbol_Purple");
    // A slot icon shows one only while it is kept for a car.
    EXPECT_EQ(symbolShown(slot->gameObject()), "");
    board.tapCell(0, 1);
    board.driver.step();
    EXPECT_EQ(symbolShown(slot->imgIcon->gameObject()), "symbol_Red");

    ColourBlindMode::set(false);
    board.driver.step();
    EXPECT_EQ(symbolShown(board.objectAt(1, 1)->gameObject()), "");
    EXPECT_EQ(symbolShown(slot->gameObject()), "");
}

// With the setting off the symbols rest (they do not look at it every frame); each way
// the setting comes on mid-level shows them in the next frame's drawing, and off again
// for a while, then on, shows them again.
TEST(BoardCues, RestingSymbolsShowInTheNextFrameHoweverTheSettingComesOn) {
    const std::pair<const char*, std::function<void()>> switches[] = {
        {"in the settings", [] { ColourBlindMode::set(true); }},
        {"by reading the preferences file again",
         [] {
             // Another data folder whose file has it on (a tool that switches folders).
             TempFolder folder;
             platform::HeadlessDevice device(folder.path());
             std::ofstream(preferencesPath()) << "{\"colourBlind\": true}";
             ColourBlindMode::reload();
         }},
    };
    for (const auto& [how, switchOn] : switches) {
        SCOPED_TRACE(how);
        ColourBlindFor off(false);
        LookedBoard board;
        BoardLayout layout;
        layout.rows = {"R"};
        layout.columns = {"B"};
        board.build(layout);
        platform::GameObject& car = board.objectAt(0, 0)->gameObject();
        platform::GameObject& passenger = board.gm->field_top[0][0]->gameObject();
        board.runFor(1.0f);
        EXPECT_EQ(symbolShown(car), "");
        EXPECT_EQ(symbolShown(passenger), "");

        switchOn();
        ASSERT_TRUE(ColourBlindMode::enabled());
        board.driver.step();
        EXPECT_EQ(symbolShown(car), "symbol_Red");
        EXPECT_EQ(symbolShown(passenger), "symbol_Blue");

        ColourBlindMode::set(false);
        board.driver.step();
        EXPECT_EQ(symbolShown(car), "");
        board.runFor(0.5f);
        EXPECT_EQ(symbolShown(car), "");
        EXPECT_EQ(symbolShown(passenger), "");
        ColourBlindMode::set(true);
        board.driver.step();
        EXPECT_EQ(symbolShown(car), "symbol_Red");
        EXPECT_EQ(symbolShown(passenger), "symbol_Blue");
    }
}

TEST(BoardCues, ASymbolStaysUprightOnATurnedPassenger) {
    ColourBlindFor on(true);
    LookedBoard board;
    BoardLayout layout;
    layout.rows = {"R"};
    layout.columns = {"B"};
    board.build(layout);
    // Passengers stand turned half round, facing the road.
    const CollectableObject* passenger = board.gm->field_top[0][0];
    const auto* symbol = passenger->gameObject().getComponentInChildren<look::ColourSymbol>();
    ASSERT_NE(symbol, nullptr);
    const glm::vec3 forward = symbol->transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(forward.z, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace carpool::testing
