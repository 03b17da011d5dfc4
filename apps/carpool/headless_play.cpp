/*
 * Plays through taps on the screen rather than direct calls on the cars, so the camera and the
 * interface take part as they do for a player. Each round picks a car from the board's list,
 * projects its position to the screen, waits until no interface lies over that point, taps, and
 * waits for the car to park. The board and the main camera must exist before the call, or the
 * report comes back with its defaults.
 */
#include "headless_play.hpp"

#include <sstream>

#include "board/game_manager.hpp"
#include "cars/clickable_object.hpp"
#include "platform/core/log.hpp"
#include "platform/render/data/camera.hpp"
#include "platform/ui/ui_raycast.hpp"
#include "shell/kivo.hpp"
#include "shell/panel_manager.hpp"

namespace carpool {
namespace {

// Takes the first match in list order. A car that already has a park field has been sent off and
// is passed over.
ClickableObject* firstCarThatCanLeave(GameManager& board) {
    for (ClickableObject* car : board.clickables) {
        if (car->gameObject().activeInHierarchy() && car->mechanicType == MechanicType::Color &&
            car->IsClickable() && !car->myParkField) {
            return car;
        }
    }
    return nullptr;
}

}  // namespace

std::string HeadlessPlayReport::summary() const {
    std::ostringstream out;
    out << taps << " taps, " << parked << " cars parked, " << refused << " refused; "
        << (ended ? "the level ended" : "the level is still on");
    return out.str();
}

HeadlessPlayReport playCurrentLevel(platform::HeadlessDriver& driver, int maxFrames) {
    HeadlessPlayReport report;
    platform::Engine& engine = driver.engine();
    GameManager* board = GameManager::instance;
    const platform::Camera* camera = platform::Camera::main(engine);
    if (!board || !camera) return report;

    if (PanelManager::manager) {
        PanelManager::manager->StartGame();
    } else {
        Kivo::StartGame(true);
    }
    platform::LogCapture log;
    // Counted from after the start and tested only between rounds, so a round begun just before
    // lastFrame still finishes its waits.
    const std::int64_t lastFrame = engine.time().frameCount + maxFrames;
    while (engine.time().frameCount < lastFrame && Kivo::IsGame()) {
        ClickableObject* car = firstCarThatCanLeave(*board);
        if (!car) break;
        glm::vec3 screen = camera->worldToScreenPoint(car->transform().position(), engine.screen());
        const glm::vec2 point(screen.x, screen.y);
        // Wait, as a player would, until nothing on the screen (a fade) covers the car.
        if (!driver.runUntil([&] { return !platform::raycastUi(engine, point); }, 300)) break;
        driver.tap(point);
        ++report.taps;
        // Refused: with every open slot taken only boarding can free one; stop tapping.
        if (!car->myParkField) break;
        // Let the car drive off and park before the next tap.
        driver.runUntil([&] { return !car->myParkField || car->atPark; }, 600);
        driver.runFrames(30);
    }
    for (ClickableObject* car : board->clickables) report.parked += car->atPark ? 1 : 0;
    // Refusals are counted from the captured log, so this figure depends on the wording of those
    // two messages.
    report.refused = log.count("NO PATH") + log.count("FULL");
    report.ended = !Kivo::IsGame();
    return report;
}

}  // namespace carpool
