// The parking slot record: reservation and its icon, the lock by level, the "Park"
// listener, and the choice of the leftmost open free slot.

#include <gtest/gtest.h>

#include <limits>

#include "board/game_manager.hpp"
#include "boarding/field_script.hpp"
#include "cars/clickable_object.hpp"
#include "content/board_templates.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/ui_components.hpp"
#include "shell/kivo.hpp"

namespace carpool {
namespace {

struct Slots : ::testing::Test {
    platform::Engine engine;
    GameManager* gm = nullptr;

    void SetUp() override {
        resetShellState();
        Kivo::SaveData = SaveData{};
        gm = &engine.createObject("GameManager").addComponent<GameManager>();
        gm->currentLevel = std::make_shared<LevelScriptable>();
    }
    void TearDown() override {
        resetShellState();
        Kivo::SaveData.reset();
    }

    FieldScript& slot(int needLevel) {
        auto& s = *engine.instantiate(templates::slot, nullptr).getComponent<FieldScript>();
        s.CheckLock(needLevel);
        gm->field_middle.push_back(&s);
        return s;
    }
    ClickableObject& car(ColorType color) {
        auto& c = engine.createObject("car").addComponent<ClickableObject>();
        c.colorType = color;
        return c;
    }
};

TEST_F(Slots, LockAndLabelFollowTheLevelNumber) {
    Kivo::SaveData->level = 3;  // level number 4
    struct Case {
        int needLevel;
        bool locked;
        const char* label;
    };
    for (Case c : {Case{1, false, "LVL 1"}, Case{4, false, "LVL 4"}, Case{5, true, "LVL 5"},
                   Case{12, true, "LVL 12"}}) {
        FieldScript& s = slot(c.needLevel);
        EXPECT_EQ(s.needLevel, c.needLevel);
        EXPECT_EQ(s.locked->activeSelf(), c.locked) << c.needLevel;
        EXPECT_EQ(s.levelTxt->text, c.label);
    }
}

TEST_F(Slots, ReservationShowsTheIconInTheCarsColour) {
    gm->currentLevel->blue = {0.1f, 0.2f, 0.3f, 0.4f};
    FieldScript& s = slot(1);
    EXPECT_FALSE(s.imgIcon->enabled());
    ClickableObject& blue = car(ColorType::Blue);
    s.SetObject(&blue);
    EXPECT_EQ(s.clickableObject, &blue);
    EXPECT_TRUE(s.imgIcon->enabled());
    // The palette colour with its alpha made opaque.
    EXPECT_EQ(s.imgIcon->color, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    s.SetObject(nullptr);
    EXPECT_EQ(s.clickableObject, nullptr);
    EXPECT_FALSE(s.imgIcon->enabled());
}

TEST_F(Slots, ParkListenerMarksOnlyTheReservedCar) {
    FieldScript& s = slot(1);
    s.SetTriggerField();  // free slot: nothing to mark
    ClickableObject& red = car(ColorType::Red);
    s.SetObject(&red);
    s.SetTriggerField();
    EXPECT_EQ(red.triggedField, &s);
}

TEST_F(Slots, TheLeftmostOpenFreeSlotIsChosen) {
    // Level number 1: a slot that needs level 2 is locked even while free.
    FieldScript& locked = slot(2);
    FieldScript& a = slot(1);
    FieldScript& b = slot(1);
    EXPECT_EQ(gm->GetEmptyMiddleField(), &a);
    a.SetObject(&car(ColorType::Red));
    EXPECT_EQ(gm->GetEmptyMiddleField(), &b);
    b.SetObject(&car(ColorType::Blue));
    EXPECT_EQ(gm->GetEmptyMiddleField(), nullptr);
    // A slot freed by its departing car can be taken again at once.
    a.SetObject(nullptr);
    EXPECT_EQ(gm->GetEmptyMiddleField(), &a);
    // Once the level number reaches it, the locked slot opens for the choice.
    a.SetObject(&car(ColorType::Red));
    Kivo::SaveData->level = 1;
    EXPECT_EQ(gm->GetEmptyMiddleField(), &locked);
}

TEST_F(Slots, AtTheHighestSavedCounterEverySlotIsOpen) {
    // The counter INT32_MAX: its level number is one more than an int holds.
    Kivo::SaveData->level = std::numeric_limits<int>::max();
    FieldScript& last = slot(std::numeric_limits<int>::max());
    EXPECT_FALSE(last.locked->activeSelf());
    EXPECT_EQ(gm->GetEmptyMiddleField(), &last);
}

TEST_F(Slots, GridMarkingCanBeShownAndHidden) {
    FieldScript& s = slot(1);
    s.SetGrid(false);
    EXPECT_FALSE(s.grid->activeSelf());
    s.SetGrid(true);
    EXPECT_TRUE(s.grid->activeSelf());
}

}  // namespace
}  // namespace carpool
