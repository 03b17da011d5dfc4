// The controller's small operations: palette colours, cells outside the grid, the
// one-time screen factors of the settings, and the singletons' registration.

#include <gtest/gtest.h>

#include "board/game_manager.hpp"
#include "board/settings_script.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace carpool {
namespace {

// Follows one controller from creation to destruction, since GetColor depends on the current level
// and the static instance on the component's lifetime.
TEST(Controller, PaletteColourPerCarColour) {
    platform::Engine engine;
    auto& gm = engine.createObject("GameManager").addComponent<GameManager>();
    EXPECT_EQ(GameManager::instance, &gm);
    EXPECT_EQ(gm.GetColor(ColorType::Red), glm::vec4(0.0f));  // no level yet
    auto level = std::make_shared<LevelScriptable>();
    level->green = {0.2f, 0.9f, 0.1f, 0.5f};
    level->brown = {0.5f, 0.25f, 0.0f, 1.0f};
    gm.currentLevel = level;
    // The Lime colour type reads the palette member called green; the names differ, so the mapping
    // is pinned here.
    EXPECT_EQ(gm.GetColor(ColorType::Lime), level->green);
    EXPECT_EQ(gm.GetColor(ColorType::Brown), level->brown);
    EXPECT_EQ(gm.GetColor(ColorType::Red), level->red);
    EXPECT_EQ(gm.GetColor(ColorType::Null), glm::vec4(0.0f));
    // A number without a palette entry gets the same zero colour as Null.
    EXPECT_EQ(gm.GetColor(static_cast<ColorType>(2)), glm::vec4(0.0f));
    engine.destroy(gm.gameObject());
    // The instance is checked after a zero-length step, so a removal put off until the engine's
    // next step has also happened by then.
    engine.step(0.0f);
    EXPECT_EQ(GameManager::instance, nullptr);
}

TEST(Controller, CellsOutsideTheGridAreRefusedNotTouched) {
    platform::Engine engine;
    auto& gm = engine.createObject("GameManager").addComponent<GameManager>();
    EXPECT_EQ(gm.GetField(0, 0), nullptr);  // no board yet
    // The capture has to exist before SetField runs, or the message would be logged unseen. With
    // no board built, the call must report the cell and return.
    platform::LogCapture log;
    gm.SetField(3, -1, MechanicType::EMPTY, ColorType::Null);
    EXPECT_TRUE(log.contains("SetField outside the grid at (3, -1)"));
}

TEST(Settings, ScreenFactorsAreWorkedOutOncePerRun) {
    // The flag is static and outlives a single test, so it is cleared here; left set by an earlier
    // settings object, it would keep the factors from being worked out for this screen.
    SettingsScript::once = false;
    platform::Engine engine;
    // The size is set before the component is added, because adding it already fixes the factors.
    // The expected 0.5 equals 720 / 1440 and 1280 / 2560.
    engine.screen().resize(1440, 2560);
    auto& first = engine.createObject("Settings").addComponent<SettingsScript>();
    EXPECT_EQ(SettingsScript::instance, &first);
    EXPECT_FLOAT_EQ(SettingsScript::mulX, 0.5f);
    EXPECT_FLOAT_EQ(SettingsScript::mulY, 0.5f);
    EXPECT_TRUE(SettingsScript::once);
    // A second settings object (a scene reload) on another screen changes nothing.
    engine.screen().resize(720, 1280);
    auto& second = engine.createObject("Settings").addComponent<SettingsScript>();
    EXPECT_EQ(SettingsScript::instance, &second);
    EXPECT_FLOAT_EQ(SettingsScript::mulX, 0.5f);
    // A direct call is held back by the same flag as the creation of a second object.
    second.SetSensivity();
    EXPECT_FLOAT_EQ(SettingsScript::mulY, 0.5f);
}

TEST(Settings, DefaultsOfANewSettingsObject) {
    // Built without an engine or game object, so these are the plain initial values. The last
    // three are static and shared by all settings objects.
    SettingsScript s;
    EXPECT_FLOAT_EQ(s.fieldBotXDistance, 1.1f);
    EXPECT_FLOAT_EQ(s.fieldMiddleXDistance, 1.2f);
    EXPECT_EQ(s.bottomFieldPosition, glm::vec3(0.0f));
    EXPECT_FALSE(s.midToTop);
    EXPECT_TRUE(s.midfields.empty());
    EXPECT_TRUE(s.popupCurve.empty());
    EXPECT_FLOAT_EQ(SettingsScript::moveSpeed, 11.0f);
    EXPECT_FLOAT_EQ(SettingsScript::popupTime, 0.1f);
    EXPECT_FLOAT_EQ(SettingsScript::scaleTime, 0.25f);
}

}  // namespace
}  // namespace carpool
