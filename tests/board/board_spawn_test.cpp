// Building the board from a level: object names and hierarchy, positions of every zone,
// the car objects and the hidden tube cars, the slots with their locks, the road's
// points and its two trigger groups, and refusal of bad level data.

#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/epsilon.hpp>

#include "board/board_report.hpp"
#include "board/border_script.hpp"
#include "board/game_manager.hpp"
#include "board/settings_script.hpp"
#include "boarding/collectable_object.hpp"
#include "boarding/field_script.hpp"
#include "cars/clickable_object.hpp"
#include "cars/waypoint.hpp"
#include "content/game_scene_board.hpp"
#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/log.hpp"
#include "platform/spline/spline_follower.hpp"
#include "platform/spline/spline_road.hpp"
#include "platform/ui/ui_components.hpp"
#include "shell/kivo.hpp"

namespace carpool {
namespace {

using MT = MechanicType;
using CT = ColorType;

::testing::AssertionResult near(glm::vec3 actual, glm::vec3 expected) {
    // Compares each component within 1e-4, because the positions are float sums: -1.1f plus two
    // steps of 1.1f need not give 1.1f to the last bit.
    if (glm::all(glm::epsilonEqual(actual, expected, 1e-4f))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") expected ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Builds levels from rows of cell codes, top row first as a designer draws them:
// '.' hole, 'e' free, 'b' block, 't' tube, and car colours r o y l u p k g n.
LevelScriptable::Field cell(int x, int y, char code) {
    // The coordinates are set before the code is looked at, so a hole is still a listed cell with
    // a place in the grid; it differs from a cell that is absent from the list, which
    // BadLevelDataIsOneErrorAndNoBoard expects to be refused.
    LevelScriptable::Field f;
    f.x = x;
    f.y = y;
    switch (code) {
        case '.':
            break;
        case 'e':
            f.fieldMechanicType = MT::EMPTY;
            break;
        case 'b':
            f.fieldMechanicType = MT::Block;
            break;
        case 't':
            f.fieldMechanicType = MT::Multi;
            break;
        default: {
            f.fieldMechanicType = MT::Color;
            const std::string codes = "roylupkgn";
            // The letter's place in the string plus 4 is the enum value, so the string must follow
            // the order of CT: 'r' gives 4 (red), 'u' at place 4 gives 8 (blue). Blue is 'u'
            // because 'b' already means a block.
            f.fieldColorType = static_cast<CT>(4 + codes.find(code));
        }
    }
    return f;
}

// Turns the picture upside down: y = 0 reads the last string. For {"reu", "ubr"} cell (0, 0) is
// 'u' and (0, 1) is 'r'. The cells come out row by row from the bottom, left to right, and the
// missing-cell case counts on that order when it erases the second one.
std::vector<LevelScriptable::Field> rows(const std::vector<std::string>& topFirst) {
    std::vector<LevelScriptable::Field> out;
    const int h = static_cast<int>(topFirst.size());
    for (int y = 0; y < h; ++y) {
        const std::string& row = topFirst[static_cast<std::size_t>(h - 1 - y)];
        for (int x = 0; x < static_cast<int>(row.size()); ++x)
            out.push_back(cell(x, y, row[static_cast<std::size_t>(x)]));
    }
    return out;
}

// Holds one engine with a setup that is valid as it stands. A test first changes the setup, the
// level or the saved progress, then calls build(), and only then may it use gm or node().
struct Board : ::testing::Test {
    platform::Engine engine;
    platform::HeadlessDriver driver{engine};
    BoardSceneSetup setup;
    GameManager* gm = nullptr;

    // The shell state and the saved data live outside the engine, so they are put into a known
    // state before each test. The fresh save also makes the level number start from the same
    // value.
    void SetUp() override {
        resetShellState();
        Kivo::SaveData = SaveData{};
        // Five slots that need level 1 only, so none is locked unless a test sets other levels.
        setup.data.settings.needLevels = {1, 1, 1, 1, 1};
        setup.data.selector.spawn = false;
        setup.data.settings.bottomFieldPosition = {0, 0, -3};
        setup.data.settings.middleFieldPosition = {0, 0, 0};
        setup.data.settings.topFieldPosition = {0, 0, 3};
        auto level = std::make_shared<LevelScriptable>();
        level->design = Design::Car;
        // Seen from the bottom, row 0 is blue, block, red and row 1 is red, free, blue. With no
        // hole, the object of cell (x, y) is clickables[3 * y + x]; several tests pick their cars
        // by that index.
        level->field_bottom = rows({"reu", "ubr"});
        level->field_top = rows({"urr", "rub"});
        setup.authoredLevel = level;
    }
    // Also runs after a fatal assertion has ended a test early, so a failed test does not hand its
    // shell state on to the next one.
    void TearDown() override {
        resetShellState();
        Kivo::SaveData.reset();
    }

    // The level that the setup itself points to, not a copy: changes made before build() reach the
    // board. Copies of the setup share the same level too.
    LevelScriptable& level() { return *setup.authoredLevel; }

    // Runs one step after building the scene, so the tests look at the board once the engine has
    // had a turn.
    GameManager& build() {
        gm = &buildBoardScene(engine, setup);
        driver.step();
        return *gm;
    }
    // The path starts below the root, so it is "MIDDLE" and not "GAME FIELD/MIDDLE". Ask only for
    // paths the board is known to have.
    platform::GameObject& node(const char* path) {
        platform::GameObject* o = gm->gameField() ? gm->gameField()->find(path) : nullptr;
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
};

// Child order is part of what is checked: the bottom zone has its ground first and its objects
// second, the top zone the other way round. All six cells of the 3 by 2 grid count under FIELD
// OBJECTS, the block and the free cell included.
TEST_F(Board, HierarchyOfNamedZones) {
    build();
    ASSERT_TRUE(gm->boardBuilt());
    platform::GameObject* root = gm->gameField();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "GAME FIELD");
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_TRUE(near(root->transform.position(), {0, 0, 0}));
    std::vector<std::string> zones;
    for (std::size_t i = 0; i < root->childCount(); ++i) zones.push_back(root->child(i)->name());
    EXPECT_EQ(zones, (std::vector<std::string>{"FIELD BOTTOM", "MIDDLE", "FIELD TOP"}));
    platform::GameObject& bottom = node("FIELD BOTTOM");
    ASSERT_EQ(bottom.childCount(), 2u);
    EXPECT_EQ(bottom.child(0)->name(), "FIELD GROUND");
    EXPECT_EQ(bottom.child(1)->name(), "FIELD OBJECTS");
    platform::GameObject& top = node("FIELD TOP");
    ASSERT_EQ(top.childCount(), 2u);
    EXPECT_EQ(top.child(0)->name(), "FIELD TOP OBJECTS");
    EXPECT_EQ(top.child(1)->name(), "FIELD TOP GROUND");
    EXPECT_EQ(gm->spline->gameObject().parent(), &node("MIDDLE"));
    EXPECT_EQ(node("FIELD BOTTOM/FIELD GROUND").childCount(), 6u);
    EXPECT_EQ(node("FIELD BOTTOM/FIELD OBJECTS").childCount(), 6u);
    EXPECT_EQ(node("MIDDLE").childCount(), 6u);  // five slots and the road
}

// Cells are 1.1 apart. Three columns are centred on x = 0, so column 2 stands at -1.1 + 2 * 1.1 =
// 1.1, while the upper of the two rows stands at z = 0 of the zone. The zone's own z of -3 then
// puts cell (0, 0) at z = -4.1 in the world.
TEST_F(Board, BottomCellsStandOnTheirGridPlaces) {
    build();
    ASSERT_EQ(gm->field_bottom.width(), 3);
    ASSERT_EQ(gm->field_bottom.height(), 2);
    EXPECT_TRUE(near(node("FIELD BOTTOM").transform.localPosition(), {0, 0, -3}));
    // startX = -1.1, startY = -1.1; positions relative to FIELD BOTTOM.
    struct Case {
        int x, y;
        glm::vec3 local;
    };
    for (Case c :
         {Case{0, 0, {-1.1f, 0, -1.1f}}, Case{2, 1, {1.1f, 0, 0}}, Case{1, 0, {0, 0, -1.1f}}}) {
        GameManager::Field* f = gm->GetField(c.x, c.y);
        ASSERT_NE(f->waypoint, nullptr);
        platform::GameObject& tile = f->waypoint->gameObject();
        EXPECT_TRUE(near(tile.transform.localPosition(), c.local)) << c.x << "," << c.y;
        EXPECT_TRUE(near(tile.transform.position(), c.local + glm::vec3(0, 0, -3)));
        EXPECT_EQ(f->waypoint->pos, glm::vec2(c.x, c.y));
        EXPECT_EQ(f->fieldScr, tile.getComponent<FieldScript>());
    }
}

// The hole at (2, 0) is skipped, so the third entry is already (0, 1). Way points and cars must
// skip it alike: entry i of both lists belongs to the same cell, and the two stand at the same
// place.
TEST_F(Board, SpawnOrderIsRowByRowFromTheBottom) {
    level().field_bottom = rows({"ree", "ub."});
    build();
    ASSERT_EQ(gm->wayPoints.size(), 5u);
    ASSERT_EQ(gm->clickables.size(), 5u);
    const std::pair<int, int> order[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(gm->wayPoints[i]->pos, glm::vec2(order[i].first, order[i].second));
        ClickableObject* car = gm->clickables[i];
        EXPECT_EQ(car->field, gm->GetField(order[i].first, order[i].second));
        EXPECT_EQ(car->colorType, car->field->colorType);
        EXPECT_EQ(car->mechanicType, car->field->mechanicType);
        EXPECT_TRUE(near(car->transform().position(), gm->wayPoints[i]->transform().position()));
    }
}

// GetField still returns the cell of a hole, so code that walks the grid has to look at its
// waypoint or fieldScr for null before using them.
TEST_F(Board, AHoleGetsNothingButKeepsItsCell) {
    level().field_bottom = rows({"rue", ".br"});
    build();
    GameManager::Field* hole = gm->GetField(0, 0);
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->waypoint, nullptr);
    EXPECT_EQ(hole->fieldScr, nullptr);
    EXPECT_EQ(gm->wayPoints.size(), 5u);
    EXPECT_EQ(gm->clickables.size(), 5u);
    for (ClickableObject* car : gm->clickables) EXPECT_NE(car->field, hole);
}

// Free cells and cells under a car show the marking; a block and a tube hide it. The tube at (2,
// 1) gets an entry with its mouth at (2, 0), inside the grid, so that the level is accepted.
TEST_F(Board, GridMarkingShowsOnlyWhereNothingCoversTheTile) {
    level().field_bottom = rows({"ebt", "rru"});
    level().field_tube = {{2, 1, 2, 0, {CT::Red}}};
    level().field_top = rows({"rrr", "rru"});
    build();
    ASSERT_TRUE(gm->boardBuilt());
    struct Case {
        int x, y;
        bool shown;
    };
    for (Case c : {Case{0, 1, true}, Case{1, 1, false}, Case{2, 1, false}, Case{0, 0, true}}) {
        FieldScript* tile = gm->GetField(c.x, c.y)->fieldScr;
        ASSERT_NE(tile->grid, nullptr);
        EXPECT_EQ(tile->grid->activeSelf(), c.shown) << c.x << "," << c.y;
    }
}

TEST_F(Board, CarsGetTheirCellsDesignAndRoad) {
    build();
    for (ClickableObject* car : gm->clickables) {
        EXPECT_EQ(car->gameObject().parent(), &node("FIELD BOTTOM/FIELD OBJECTS"));
        EXPECT_EQ(car->splineFollower->road(), gm->spline);
        EXPECT_EQ(car->design, Design::Car);
    }
    // The car holds the grid's own cell: a change through the grid is seen by the car.
    gm->SetField(1, 1, MT::EMPTY, CT::Null);
    // Entry 4 is cell (1, 1). SetField may touch the mechanic and the colour only: the two checks
    // after this one fail if it replaces the whole cell and so loses the way point and the tile
    // script.
    EXPECT_EQ(gm->clickables[4]->field->mechanicType, MT::EMPTY);
    EXPECT_NE(gm->clickables[4]->field->waypoint, nullptr);
    EXPECT_NE(gm->clickables[4]->field->fieldScr, nullptr);
}

TEST_F(Board, TubesFaceTheirMouthAndHoldTheirCarsHidden) {
    //  row 1: t e t
    //  row 0: e t e
    level().field_bottom = rows({"tet", "ete"});
    // Each entry gives the tube's cell, the mouth's cell and the colours inside. Two entries may
    // name the same tube: their cars are joined in list order, and the last entry decides the
    // facing.
    level().field_tube = {
        {0, 1, 1, 1, {CT::Red, CT::Blue}},  // mouth to its right: faces +x
        {1, 0, 1, 1, {}},                   // mouth above: faces +z, holds nothing
        {2, 1, 1, 1, {CT::Lime}},           // first entry of (2, 1): faces -x
        {2, 1, 2, 0, {CT::Pink}},           // later entry of (2, 1): faces -z and wins
    };
    level().field_top = rows({"ulk", "rlk"});
    build();
    ASSERT_TRUE(gm->boardBuilt());
    // Six objects for the cells, then the hidden cars in the order of the entries: 6 red, 7 blue,
    // 8 lime, 9 pink. The entry without colours adds none.
    ASSERT_EQ(gm->clickables.size(), 6u + 4u);

    // Compares cell pointers, not coordinates, so it finds the tube itself and not a hidden car,
    // which holds a copy of its mouth's cell. With no match the zero vector comes back and fails
    // the comparison.
    auto facing = [&](int x, int y) {
        for (ClickableObject* c : gm->clickables)
            if (c->field == gm->GetField(x, y)) return c->transform().forward();
        return glm::vec3(0);
    };
    EXPECT_TRUE(near(facing(0, 1), {1, 0, 0}));
    EXPECT_TRUE(near(facing(1, 0), {0, 0, 1}));
    EXPECT_TRUE(near(facing(2, 1), {0, 0, -1}));

    ClickableObject* tubeA = gm->clickables[3];  // (0, 1)
    ClickableObject* tubeB = gm->clickables[1];  // (1, 0)
    ClickableObject* tubeC = gm->clickables[5];  // (2, 1)
    ASSERT_EQ(tubeA->field, gm->GetField(0, 1));
    ASSERT_EQ(tubeC->field, gm->GetField(2, 1));
    EXPECT_TRUE(tubeB->inside.empty());
    ASSERT_EQ(tubeA->inside.size(), 2u);
    ASSERT_EQ(tubeC->inside.size(), 2u);
    EXPECT_EQ(tubeA->inside[0], gm->clickables[6]);
    EXPECT_EQ(tubeA->inside[1], gm->clickables[7]);
    EXPECT_EQ(tubeA->inside[0]->colorType, CT::Red);
    EXPECT_EQ(tubeA->inside[1]->colorType, CT::Blue);
    EXPECT_EQ(tubeC->inside[0]->colorType, CT::Lime);
    EXPECT_EQ(tubeC->inside[1]->colorType, CT::Pink);

    GameManager::Field* mouth = gm->GetField(1, 1);
    // A hidden car is already complete except for being inactive: it has a cell of the colour
    // mechanic and the road to follow. Its cell has no tile script, though, so code that reads
    // fieldScr must allow for null here.
    for (std::size_t i = 6; i < gm->clickables.size(); ++i) {
        ClickableObject* hidden = gm->clickables[i];
        EXPECT_FALSE(hidden->gameObject().activeSelf());
        EXPECT_NE(hidden->field, nullptr);
        EXPECT_EQ(hidden->field->mechanicType, MT::Color);
        EXPECT_EQ(hidden->field->fieldScr, nullptr);
        EXPECT_EQ(hidden->splineFollower->road(), gm->spline);
        if (i < 9) {  // the mouth (1, 1): a copy of that cell, not the grid's own
            EXPECT_NE(hidden->field, mouth);
            EXPECT_EQ(hidden->field->x, 1);
            EXPECT_EQ(hidden->field->y, 1);
            EXPECT_EQ(hidden->field->waypoint, mouth->waypoint);
            EXPECT_TRUE(
                near(hidden->transform().position(), mouth->waypoint->transform().position()));
        }
    }
    // The pink car came with the later entry of (2, 1), so it waits at that entry's mouth (2, 0),
    // while the lime car of the same tube waits at (1, 1).
    EXPECT_EQ(gm->clickables[9]->field->x, 2);
    EXPECT_EQ(gm->clickables[9]->field->y, 0);
}

// Slots are 1.2 apart and centred on the zone: five start at -2.4, two at -0.6. The road's ends
// lie 0.5 beyond the outer slots, which gives -2.9 and -1.1; a single slot at 0 gives -0.5.
TEST_F(Board, SlotsAreCentredAndTheRoadRunsAroundThem) {
    struct Case {
        int slots;
        float my;  // y of the middle zone's position: moves the lanes along z
        std::vector<float> xs;
        float e;
    };
    const Case cases[] = {
        {5, 0.0f, {-2.4f, -1.2f, 0, 1.2f, 2.4f}, -2.9f},
        {1, 0.0f, {0}, -0.5f},
        {2, 0.3f, {-0.6f, 0.6f}, -1.1f},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case, because the scene is built anew with another number of
        // slots and the fixture's engine would keep the earlier one.
        platform::Engine e;
        platform::HeadlessDriver d(e);
        BoardSceneSetup s = setup;
        s.data.settings.needLevels.assign(static_cast<std::size_t>(c.slots), 1);
        // The three components differ so that a mix-up shows: only y may reach the road's points.
        // With y = 0.3 the lanes run at z = 1.3 and -0.7, whatever the zone's x and z are.
        s.data.settings.middleFieldPosition = {1.0f, c.my, 0.5f};
        GameManager& g = buildBoardScene(e, s);
        d.step();
        SCOPED_TRACE(c.slots);
        ASSERT_TRUE(g.boardBuilt());
        ASSERT_EQ(g.field_middle.size(), c.xs.size());
        platform::GameObject* middle = g.gameField()->find("MIDDLE");
        EXPECT_TRUE(near(middle->transform.localPosition(), {1.0f, c.my, 0.5f}));
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_EQ(g.field_middle[i]->gameObject().parent(), middle);
            EXPECT_TRUE(near(g.field_middle[i]->transform().localPosition(), {c.xs[i], 0, 0}));
        }
        const auto& points = g.spline->points();
        ASSERT_EQ(points.size(), 4u);
        // The order of the points sets the direction of travel: along the upper lane from left to
        // right, then back along the lower lane from right to left.
        EXPECT_TRUE(near(points[0], {c.e, 0, c.my + 1}));
        EXPECT_TRUE(near(points[1], {-c.e, 0, c.my + 1}));
        EXPECT_TRUE(near(points[2], {-c.e, 0, c.my - 1}));
        EXPECT_TRUE(near(points[3], {c.e, 0, c.my - 1}));
        resetShellState();
    }
}

// The saved level counts from 0 and the needed level from 1, so a saved 3 is level number 4. A
// slot that needs exactly 4 is open, one that needs 5 is locked; the label shows the needed level
// in both cases.
TEST_F(Board, SlotsLockBelowTheirLevel) {
    setup.data.settings.needLevels = {1, 4, 5};
    Kivo::SaveData->level = 3;  // level number 4
    build();
    ASSERT_EQ(gm->field_middle.size(), 3u);
    struct Case {
        int needLevel;
        bool locked;
        const char* label;
    };
    const Case cases[] = {{1, false, "LVL 1"}, {4, false, "LVL 4"}, {5, true, "LVL 5"}};
    for (std::size_t i = 0; i < 3; ++i) {
        FieldScript* slot = gm->field_middle[i];
        EXPECT_EQ(slot->needLevel, cases[i].needLevel);
        EXPECT_EQ(slot->locked->activeSelf(), cases[i].locked) << i;
        EXPECT_EQ(slot->levelTxt->text, cases[i].label);
        EXPECT_FALSE(slot->imgIcon->enabled());
        EXPECT_EQ(slot->clickableObject, nullptr);
    }
}

// Trigger i belongs to slot i. A trigger stores a place along the road, so it has to be evaluated
// before it can be compared. With the zone at (0.5, 0, 1), slot 0 stands at (-1.9, 0, 1) and its
// trigger at (-1.9, 0, 2).
TEST_F(Board, ParkTriggersLieOneUnitBeyondEachSlot) {
    setup.data.settings.middleFieldPosition = {0.5f, 0, 1};
    build();
    ASSERT_EQ(gm->spline->triggerGroupCount(), 2u);
    const platform::SplineTriggerGroup* park = gm->spline->triggerGroup(0);
    ASSERT_EQ(park->size(), gm->field_middle.size());
    for (std::size_t i = 0; i < park->size(); ++i) {
        EXPECT_EQ((*park)[i].name, "Park");
        glm::vec3 at = gm->spline->evaluatePosition((*park)[i].position);
        EXPECT_TRUE(near(at, gm->field_middle[i]->transform().position() + glm::vec3(0, 0, 1)))
            << i;
    }
}

// Trigger x belongs to column x. The fronts stand at z = 3 with x at -1.1, 0 and 1.1, and the
// nearest point of the road keeps the x and lies on the upper lane, so column 0 gets (-1.1, 0, 1).
TEST_F(Board, CollectTriggersLieNearestEachColumnsFront) {
    build();
    const platform::SplineTriggerGroup* collect = gm->spline->triggerGroup(1);
    ASSERT_NE(collect, nullptr);
    ASSERT_EQ(collect->size(), gm->field_top.size());
    for (std::size_t x = 0; x < collect->size(); ++x) {
        EXPECT_EQ((*collect)[x].name, "Collect");
        glm::vec3 front = gm->field_top[x].front()->transform().position();
        glm::vec3 at = gm->spline->evaluatePosition((*collect)[x].position);
        // The upper lane runs at z = 1 past every column of this board.
        EXPECT_TRUE(near(at, {front.x, 0, 1})) << x;
    }
}

TEST_F(Board, SlotListenersRunBeforeTheCars) {
    build();
    ClickableObject* car = gm->clickables[2];  // (2, 0), red
    ASSERT_EQ(car->colorType, CT::Red);
    FieldScript* slot = gm->field_middle[2];
    // The slot and the car must know each other, and the car must be riding, before a crossing
    // means anything; the test sets all three by hand instead of playing a tap.
    slot->SetObject(car);
    car->myParkField = slot;
    car->splineFollower->setFollow(true);
    auto park = [&](std::size_t i) {
        gm->spline->triggerGroup(0)->triggers[i]->onCross.raise(car->splineFollower);
    };
    // Another slot's trigger: the car rides on.
    park(1);
    EXPECT_TRUE(car->splineFollower->follow());
    // Its own slot's trigger: the slot marks the car before the car's own listener looks,
    // so the car leaves the road to park; the mark lasts only for the crossing.
    park(2);
    EXPECT_FALSE(car->splineFollower->follow());
    EXPECT_EQ(car->triggedField, nullptr);
}

TEST_F(Board, ColumnListenerMarksTheCarBeforeLaterListeners) {
    build();
    ClickableObject* red = gm->clickables[2];
    gm->field_middle[1]->SetObject(red);
    platform::SplineTrigger& collect = *gm->spline->triggerGroup(1)->triggers[0];
    CollectableObject* seen = nullptr;
    // Added after the build, so it comes behind the listeners the board installed. It notes the
    // mark during the crossing itself; a look after raise() could not tell which listener ran
    // first.
    collect.onCross.add([&](platform::SplineFollower*) { seen = red->collectTrigger; });
    collect.onCross.raise(red->splineFollower);
    EXPECT_EQ(seen, gm->field_top[0].front());
}

TEST_F(Board, CollectListenerTakesTheFirstSlotWithACarOfTheFrontsColour) {
    build();
    // Slots 0 and 3 hold the blue car of (0, 0) and the red car of (2, 0).
    ClickableObject* blue = gm->clickables[0];
    ClickableObject* red = gm->clickables[2];
    ASSERT_EQ(blue->colorType, CT::Blue);
    ASSERT_EQ(red->colorType, CT::Red);
    gm->field_middle[0]->SetObject(blue);
    gm->field_middle[3]->SetObject(red);
    auto raise = [&](std::size_t column) {
        // The follower passed is null on purpose: the choice depends on what the slots hold and on
        // the column's front, not on who crosses.
        gm->spline->triggerGroup(1)->triggers[column]->onCross.raise(nullptr);
    };
    raise(0);  // red front
    EXPECT_EQ(red->collectTrigger, gm->field_top[0].front());
    EXPECT_EQ(blue->collectTrigger, nullptr);
    // Cleared by hand, so that the next crossing is judged by what it sets and not by a mark left
    // from this one.
    red->collectTrigger = nullptr;
    // Column 1's front is blue ("rub" from the left): slot 0's car gets it.
    raise(1);
    EXPECT_EQ(blue->collectTrigger, gm->field_top[1].front());
    EXPECT_EQ(red->collectTrigger, nullptr);
    // An emptied column changes nothing.
    blue->collectTrigger = nullptr;
    // A column can run empty while its trigger stays on the road, so the listener has to check for
    // a front before it reads one.
    gm->field_top[1].clear();
    raise(1);
    EXPECT_EQ(blue->collectTrigger, nullptr);
    // No slot holds a car of that colour: nothing.
    gm->field_middle[3]->SetObject(nullptr);
    raise(0);
    EXPECT_EQ(red->collectTrigger, nullptr);
}

// A passenger's place is its number in the queue, not its row in the level: the pink one from row
// 7 is third in column 0 and so stands at z = 2 * 1.1 = 2.2 in the zone, 6.2 in the world.
TEST_F(Board, PassengersQueueByColumnAndOnlyFiveShow) {
    // Column 0: passengers at rows 0 and 3 only (gaps close up); column 1: seven.
    level().field_top = rows({"eu", "er", "eu", "ur", "eu", "er", "ru"});
    // Leaves the top field without a cell at (1, 7). The upper field need not be a full rectangle,
    // unlike the bottom one, where a missing cell is refused.
    level().field_top.push_back(cell(0, 7, 'k'));  // an eighth row, column 0 only
    setup.data.settings.topFieldPosition = {0, 0, 4};
    build();
    ASSERT_TRUE(gm->boardBuilt());
    ASSERT_EQ(gm->field_top.size(), 2u);
    ASSERT_EQ(gm->field_top[0].size(), 3u);
    ASSERT_EQ(gm->field_top[1].size(), 7u);
    // t = -0.55; place k of column x at (t + 1.1 x, 0, 1.1 k) under FIELD TOP.
    const CT column0[] = {CT::Red, CT::Blue, CT::Pink};
    for (std::size_t k = 0; k < 3; ++k) {
        CollectableObject* p = gm->field_top[0][k];
        EXPECT_EQ(p->colorType, column0[k]);
        EXPECT_EQ(p->x, 0);
        EXPECT_TRUE(
            near(p->transform().localPosition(), {-0.55f, 0, 1.1f * static_cast<float>(k)}));
        EXPECT_TRUE(near(p->transform().position(), {-0.55f, 0, 4 + 1.1f * static_cast<float>(k)}));
        EXPECT_TRUE(near(p->transform().forward(), {0, 0, -1}));
    }
    for (std::size_t k = 0; k < 7; ++k) {
        CollectableObject* p = gm->field_top[1][k];
        EXPECT_TRUE(near(p->transform().localPosition(), {0.55f, 0, 1.1f * static_cast<float>(k)}));
        // Passengers beyond the fifth exist and have their place, but are inactive; here these are
        // k = 5 and 6.
        EXPECT_EQ(p->gameObject().activeSelf(), k < 5) << k;
    }
    platform::GameObject& ground = node("FIELD TOP/FIELD TOP GROUND");
    // Five tiles for each of the two columns, whether or not a passenger stands there: column 0
    // has three passengers and still five tiles. They are listed column by column, so child 4 is
    // the last place of column 0 and child 5 the first of column 1.
    ASSERT_EQ(ground.childCount(), 10u);
    EXPECT_TRUE(near(ground.child(4)->transform.localPosition(), {-0.55f, 0, 4.4f}));
    EXPECT_TRUE(near(ground.child(5)->transform.localPosition(), {0.55f, 0, 0}));
}

TEST_F(Board, FramesFitTheGridAndTheColumns) {
    level().field_bottom =
        rows({"eeeeee", "eeeeee", "eeeeee", "eeeeee", "eeeeee", "eeeeee", "eeeeee", "reeeee"});
    level().field_top = rows({"rrrrr"});
    build();
    ASSERT_TRUE(gm->boardBuilt());
    // The expected sizes fit 1.1 per cell less 0.5: six columns give 6.1, eight rows 8.3, five
    // passenger columns 5.0. The top height of 4.65 does not follow the number of passengers; the
    // report test expects the same with two rows.
    EXPECT_NEAR(gm->borderBot->x, 6.1f, 1e-4f);
    EXPECT_NEAR(gm->borderBot->y, 8.3f, 1e-4f);
    EXPECT_NEAR(gm->borderTop->x, 5.0f, 1e-4f);
    EXPECT_NEAR(gm->borderTop->y, 4.65f, 1e-4f);
    // Both values carry 0.85 more than the frame: 8.3 + 0.85 = 9.15 below the zone, and 5.0 + 0.85
    // = 5.85 by 4.65 + 0.85 = 5.5 for the ground.
    EXPECT_TRUE(near(gm->borderBot->mid->transform.localPosition(), {0, 0, -9.15f}));
    EXPECT_TRUE(near(gm->borderTop->ground->transform.localScale(), {5.85f, 1, 5.5f}));
}

// No Kivo object exists in this test, only its saved data, so the list in setup.levels must be
// ignored. The other level is two cells wide, which makes a wrong choice show in the width.
TEST_F(Board, WithoutTheFrameworkRootTheAuthoredLevelIsBuilt) {
    auto other = std::make_shared<LevelScriptable>(level());
    other->field_bottom = rows({"rr"});
    setup.levels = {other};
    build();
    EXPECT_EQ(gm->currentLevel, setup.authoredLevel);
    EXPECT_EQ(gm->field_bottom.width(), 3);
}

TEST_F(Board, WithTheFrameworkRootTheSavedProgressPicksTheLevel) {
    auto first = std::make_shared<LevelScriptable>(level());
    auto second = std::make_shared<LevelScriptable>(level());
    second->field_bottom = rows({"rrrr"});
    setup.levels = {first, second};
    setup.data.selector.levelCount = 2;
    // The root must be there before the scene is built, since its presence decides between the
    // saved progress and the authored level.
    auto& root = engine.createObject("Kivo").addComponent<Kivo>();
    ASSERT_EQ(Kivo::instance, &root);
    // Counts from 0, so 1 picks the second entry, the only one that is four cells wide.
    Kivo::SaveData->level = 1;
    build();
    EXPECT_EQ(gm->currentLevel, second);
    EXPECT_EQ(gm->field_bottom.width(), 4);
}

// Each case spoils one thing in a level that is otherwise valid, so the message can only come from
// that. The message is a part of the error's text, not the whole of it.
TEST_F(Board, BadLevelDataIsOneErrorAndNoBoard) {
    struct Case {
        const char* what;
        std::function<void(LevelScriptable&, SceneData&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"empty bottom", [](LevelScriptable& l, SceneData&) { l.field_bottom.clear(); },
         "field_bottom: empty"},
        {"missing cell",
         [](LevelScriptable& l, SceneData&) { l.field_bottom.erase(l.field_bottom.begin() + 1); },
         "missing"},
        {"tube outside",
         [](LevelScriptable& l, SceneData&) {
             l.field_tube = {{7, 0, 0, 0, {CT::Red}}};
         },
         "outside"},
        {"mouth outside",
         [](LevelScriptable& l, SceneData&) {
             // The tube itself stands on a proper tube cell at (1, 1), so only the mouth's row 9
             // is out of range in a grid of two rows.
             l.field_bottom = rows({"ete", "rbr"});
             l.field_tube = {{1, 1, 1, 9, {CT::Red}}};
         },
         "mouth (1, 9) outside"},
        {"tube on a hole",
         [](LevelScriptable& l, SceneData&) {
             // Cell (1, 0) is the hole. The mouth at (1, 1) is inside the grid and free, so the
             // refusal is about the tube's own cell.
             l.field_bottom = rows({"eee", "r.r"});
             l.field_tube = {{1, 0, 1, 1, {CT::Red}}};
         },
         "hole"},
        {"exit-row hole",
         [](LevelScriptable& l, SceneData&) {
             // The exit row is the top one, here y = 1; a hole lower down is allowed, as
             // AHoleGetsNothingButKeepsItsCell shows.
             l.field_bottom = rows({"e.e", "rbr"});
         },
         "exit-row cell (1, 1) is a hole"},
        {"empty column",
         [](LevelScriptable& l, SceneData&) {
             // Column 1 has a free cell and a hole, so it exists in the data but holds no
             // passenger.
             l.field_top = rows({"r.r", "rer"});
         },
         "column 1"},
        {"empty top", [](LevelScriptable& l, SceneData&) { l.field_top.clear(); }, "field_top"},
        {"no slots", [](LevelScriptable&, SceneData& d) { d.settings.needLevels.clear(); }, "slot"},
    };
    for (const Case& c : cases) {
        platform::Engine e;
        platform::HeadlessDriver d(e);
        BoardSceneSetup s = setup;
        // A copy of the setup still points to the fixture's level, so the level is copied as well;
        // otherwise each case would add its damage to that of the cases before it.
        s.authoredLevel = std::make_shared<LevelScriptable>(level());
        c.spoil(*s.authoredLevel, s.data);
        platform::LogCapture log;
        GameManager& g = buildBoardScene(e, s);
        // Several frames, so that an error repeated on each frame would push the count above one.
        d.runFrames(3);
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(g.boardBuilt());
        EXPECT_EQ(g.gameField(), nullptr);
        EXPECT_TRUE(g.clickables.empty());
        // The frames belong to the scene and exist without a board, so a refusal has to hide them.
        EXPECT_FALSE(g.borderBot->gameObject().activeSelf());
        EXPECT_FALSE(g.borderTop->gameObject().activeSelf());
        int errors = 0;
        std::string text;
        for (const auto& line : log.lines()) {
            if (line.level == platform::LogLevel::Error) {
                ++errors;
                text = line.text;
            }
        }
        EXPECT_EQ(errors, 1);
        EXPECT_NE(text.find("refused, no board"), std::string::npos) << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
        // Clears the shared shell state before the next case builds its own scene in a new engine.
        resetShellState();
    }
}

TEST_F(Board, ReportListsTheBuiltBoardInWorldPositions) {
    level().field_bottom = rows({"tee", "ubr"});
    level().field_tube = {{0, 1, 1, 1, {CT::Red, CT::Blue}}};
    setup.data.settings.needLevels = {1, 2};
    build();
    ASSERT_TRUE(gm->boardBuilt());
    nlohmann::json r = describeBoard(*gm);
    EXPECT_EQ(r["grid"], (nlohmann::json{{"width", 3}, {"height", 2}}));
    ASSERT_EQ(r["cells"].size(), 6u);  // grid cells only; tube cars under their tube
    // Compared as exact doubles, so the report has to round: -1.1f widened to double is about
    // -1.10000002 and would not match. The z is -1.1 in the zone plus the zone's -3.
    EXPECT_EQ(r["cells"][0]["position"], nlohmann::json::array({-1.1, 0.0, -4.1}));
    // Cell 3 is (0, 1), the tube, in the same bottom-up order as the grid. The report writes enums
    // as numbers: the colours 4 and 8 are the red and blue put into the tube.
    EXPECT_EQ(r["cells"][3]["mechanicType"], 4);
    EXPECT_EQ(r["cells"][3]["inside"], nlohmann::json::array({4, 8}));
    ASSERT_EQ(r["slots"].size(), 2u);
    EXPECT_EQ(r["slots"][1]["locked"], true);
    EXPECT_EQ(r["slots"][1]["position"], nlohmann::json::array({0.6, 0.0, 0.0}));
    EXPECT_EQ(r["road"]["points"].size(), 4u);
    // Two park triggers, one per slot, come first, then three collect triggers, one per column;
    // index 4 is therefore the last of group 1.
    ASSERT_EQ(r["road"]["triggers"].size(), 2u + 3u);
    EXPECT_EQ(r["road"]["triggers"][0]["name"], "Park");
    EXPECT_EQ(r["road"]["triggers"][0]["position"], nlohmann::json::array({-0.6, 0.0, 1.0}));
    EXPECT_EQ(r["road"]["triggers"][4]["group"], 1);
    ASSERT_EQ(r["columns"].size(), 3u);
    EXPECT_EQ(r["columns"][0][0]["shown"], true);
    EXPECT_NEAR(r["borders"]["bot"]["x"].get<double>(), 2.8, 1e-6);
    EXPECT_NEAR(r["borders"]["top"]["y"].get<double>(), 4.65, 1e-6);
}

}  // namespace
}  // namespace carpool
