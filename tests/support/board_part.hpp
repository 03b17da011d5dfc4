#pragma once
// The board part of the game scene alone, built from a board written as text (see
// board_layout.hpp) under a camera looking straight down, or from a shipped level under
// the game's camera, run by the headless driver: no start-up, no panels, no play flag.
// Taps go through the screen and the camera like a player's.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/game_manager.hpp"
#include "board/level_scriptable.hpp"
#include "board/settings_script.hpp"
#include "boarding/field_script.hpp"
#include "cars/clickable_object.hpp"
#include "cars/pathfinder.hpp"
#include "cars/waypoint.hpp"
#include "content/car_template.hpp"
#include "content/game_scene_board.hpp"
#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/device/headless/headless_device.hpp"
#include "platform/render/data/camera.hpp"
#include "shell/kivo.hpp"
#include "support/board_layout.hpp"
#include "support/board_queries.hpp"

namespace carpool::testing {

// The headless driver's frame step, which the board part runs at.
constexpr float kStep = platform::HeadlessDriver::kDefaultStep;

class BoardPart {
  public:
    platform::LogCapture log;
    platform::HeadlessDevice device;
    platform::Engine engine;
    platform::HeadlessDriver driver{engine};
    GameManager* gm = nullptr;
    platform::Camera* camera = nullptr;

    BoardPart() { GameManager::canPlayHaptic = true; }
    ~BoardPart() { resetShellState(); }

    // Builds the board and runs its first frame (the board is spawned, the tubes look at
    // their mouths, every car's clickable state is computed).
    void build(const BoardLayout& layout) {
        BoardSceneSetup setup;
        setup.data.settings.needLevels = layout.needLevels;
        setup.data.settings.midToTop = layout.midToTop;
        setup.data.settings.bottomFieldPosition = {0.0f, 0.0f, -2.2f};
        setup.data.settings.topFieldPosition = {0.0f, 0.0f, 2.2f};
        setup.data.selector.spawn = false;
        setup.authoredLevel = levelFromLayout(layout);
        // The level number the slots' locks compare with.
        Kivo::SaveData = SaveData{};
        Kivo::SaveData->level = layout.level - 1;
        setup.levels = {setup.authoredLevel};
        gm = &buildBoardScene(engine, setup);
        auto& cameraObject = engine.createObject("Main Camera");
        cameraObject.transform.setPosition({0.0f, 40.0f, -2.0f});
        cameraObject.transform.setRotation(
            platform::Transform::lookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
        camera = &cameraObject.addComponent<platform::Camera>();
        driver.step();
        ASSERT_TRUE(gm->boardBuilt()) << "the test board was refused";
    }

    // Builds the shipped level with this number from the shipped scene values, seen by
    // the game's own camera and dressed in its look, and runs its first frame.
    void buildShipped(int number) {
        BoardSceneSetup setup = loadBoardSceneSetup();
        ASSERT_GE(setup.levels.size(), static_cast<std::size_t>(number));
        setup.authoredLevel = setup.levels[static_cast<std::size_t>(number - 1)];
        setup.data.selector.spawn = false;
        gm = &buildBoardScene(engine, setup);
        buildCarSceneParts(engine);
        camera = platform::Camera::main(engine);
        ASSERT_NE(camera, nullptr);
        driver.step();
        ASSERT_TRUE(gm->boardBuilt()) << "shipped level " << number << " was refused";
    }

    void build(std::vector<std::string> rows) {
        BoardLayout layout;
        layout.rows = std::move(rows);
        build(layout);
    }

    int width() const { return gm->field_bottom.width(); }
    int height() const { return gm->field_bottom.height(); }
    GameManager::Field* cell(int x, int y) const { return gm->field_bottom(x, y); }
    ClickableObject* objectAt(int x, int y) const { return testing::objectAt(*gm, x, y); }
    ClickableObject* carAt(int x, int y) const { return testing::carAt(*gm, x, y); }
    glm::vec2 screenOf(glm::vec3 world) { return screenPoint(*camera, engine.screen(), world); }
    glm::vec2 screenOfCell(int x, int y) { return screenOf(cellTapPoint(*gm, x, y)); }
    glm::vec2 screenOfCar(const ClickableObject& car) { return screenOf(carTapPoint(car)); }
    // A press and release at the cell's place on the screen, one frame each.
    void tapCell(int x, int y) { tapAt(screenOfCell(x, y)); }
    // A press and release where the car is on the screen, one frame each.
    void tapCar(const ClickableObject& car) { tapAt(screenOfCar(car)); }

    std::size_t hapticCount() const { return device.haptics.played.size(); }
    void runFor(float seconds) { driver.runFor(seconds); }

  private:
    void tapAt(glm::vec2 point) {
        GameManager::canPlayHaptic = true;
        driver.tap(point);
    }
};

// The grid positions of a path.
inline std::vector<glm::ivec2> gridPositions(const std::vector<Waypoint*>& path) {
    std::vector<glm::ivec2> out;
    for (const Waypoint* w : path) out.push_back(w->GetGridPos());
    return out;
}

}  // namespace carpool::testing
