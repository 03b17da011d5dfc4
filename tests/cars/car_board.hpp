#pragma once
// A small board for the cars' tests: the real board part of the game scene, built from
// a level drawn as text (with its path search), and a camera looking straight down, run by
// the headless driver. Taps go through the screen and the camera like a player's.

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
#include "content/game_scene_board.hpp"
#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/device/headless/headless_device.hpp"
#include "platform/render/data/camera.hpp"

namespace carpool::testing {

// Rows as text, the first line being the exit row (the highest y):
// R O Y L B P K G N a car of that colour; # block; T tube; . empty; space: a hole.
struct BoardLayout {
    std::vector<std::string> rows;
    std::vector<LevelScriptable::Tube> tubes;
    std::vector<int> needLevels{1, 1, 1};
    Design design = Design::Car;
    bool midToTop = false;
};

inline ColorType colourOf(char c) {
    switch (c) {
        case 'R':
            return ColorType::Red;
        case 'O':
            return ColorType::Orange;
        case 'Y':
            return ColorType::Yellow;
        case 'L':
            return ColorType::Lime;
        case 'B':
            return ColorType::Blue;
        case 'P':
            return ColorType::Purple;
        case 'K':
            return ColorType::Pink;
        case 'G':
            return ColorType::Grey;
        case 'N':
            return ColorType::Brown;
        default:
            return ColorType::Null;
    }
}

inline std::shared_ptr<LevelScriptable> levelFromRows(const BoardLayout& layout) {
    auto level = std::make_shared<LevelScriptable>();
    level->design = layout.design;
    const int height = static_cast<int>(layout.rows.size());
    for (int r = 0; r < height; ++r) {
        const std::string& row = layout.rows[static_cast<std::size_t>(r)];
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            LevelScriptable::Field f;
            f.x = x;
            f.y = height - 1 - r;
            const char c = row[static_cast<std::size_t>(x)];
            if (c == '.') {
                f.fieldMechanicType = MechanicType::EMPTY;
            } else if (c == '#') {
                f.fieldMechanicType = MechanicType::Block;
            } else if (c == 'T') {
                f.fieldMechanicType = MechanicType::Multi;
            } else if (c != ' ') {
                f.fieldMechanicType = MechanicType::Color;
                f.fieldColorType = colourOf(c);
            }
            level->field_bottom.push_back(f);
        }
    }
    level->field_tube = layout.tubes;
    // One waiting passenger: the board needs a column, boarding is not under test here.
    LevelScriptable::Field passenger;
    passenger.fieldMechanicType = MechanicType::Color;
    passenger.fieldColorType = ColorType::Brown;
    level->field_top.push_back(passenger);
    return level;
}

class CarBoard {
  public:
    platform::LogCapture log;
    platform::HeadlessDevice device;
    platform::Engine engine;
    platform::HeadlessDriver driver{engine};
    GameManager* gm = nullptr;
    platform::Camera* camera = nullptr;

    CarBoard() { GameManager::canPlayHaptic = true; }

    // Builds the board and runs its first frame (the board is spawned, the tubes look at
    // their mouths, every car's clickable state is computed).
    void build(const BoardLayout& layout) {
        BoardSceneSetup setup;
        setup.data.settings.needLevels = layout.needLevels;
        setup.data.settings.midToTop = layout.midToTop;
        setup.data.settings.bottomFieldPosition = {0.0f, 0.0f, -2.2f};
        setup.data.settings.topFieldPosition = {0.0f, 0.0f, 2.2f};
        setup.data.selector.spawn = false;
        setup.authoredLevel = levelFromRows(layout);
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

    void build(std::vector<std::string> rows) {
        BoardLayout layout;
        layout.rows = std::move(rows);
        build(layout);
    }

    int width() const { return gm->field_bottom.width(); }
    int height() const { return gm->field_bottom.height(); }
    GameManager::Field* cell(int x, int y) const { return gm->field_bottom(x, y); }

    // The object spawned for the grid cell (x, y) (never a tube car).
    ClickableObject* objectAt(int x, int y) const {
        for (ClickableObject* c : gm->clickables) {
            if (c->field == cell(x, y)) return c;
        }
        return nullptr;
    }
    // The last shown car of kind Color whose cell record is at (x, y): a released tube
    // car where there is one, else the grid's car.
    ClickableObject* carAt(int x, int y) const {
        ClickableObject* found = nullptr;
        for (ClickableObject* c : gm->clickables) {
            if (c->field->x == x && c->field->y == y && c->gameObject().activeSelf() &&
                c->mechanicType == MechanicType::Color)
                found = c;
        }
        return found;
    }

    glm::vec2 screenOf(glm::vec3 world) {
        const glm::vec3 p = camera->worldToScreenPoint(world, engine.screen());
        return {p.x, p.y};
    }
    glm::vec2 screenOfCell(int x, int y) {
        return screenOf(cell(x, y)->waypoint->transform().position() + glm::vec3(0, 0.3f, 0));
    }
    // A press and release at the cell's place on the screen, one frame each.
    void tapCell(int x, int y) {
        GameManager::canPlayHaptic = true;
        driver.tap(screenOfCell(x, y));
    }

    std::size_t hapticCount() const { return device.haptics.played.size(); }
    void runFor(float seconds) { driver.runFor(seconds); }
};

// The grid positions of a path.
inline std::vector<glm::ivec2> gridPositions(const std::vector<Waypoint*>& path) {
    std::vector<glm::ivec2> out;
    for (const Waypoint* w : path) out.push_back(w->GetGridPos());
    return out;
}

}  // namespace carpool::testing
