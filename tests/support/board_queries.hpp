#pragma once
// Looking at a built board as a test does: the object or car standing at a grid cell,
// and where a world point or a cell is on the screen.

#include <glm/glm.hpp>

#include "board/game_manager.hpp"
#include "cars/clickable_object.hpp"
#include "cars/waypoint.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/input.hpp"
#include "platform/render/data/camera.hpp"

namespace carpool::testing {

// The object spawned for the grid cell (x, y) (never a tube car).
inline ClickableObject* objectAt(const GameManager& gm, int x, int y) {
    const GameManager::Field* cell = gm.field_bottom(x, y);
    for (ClickableObject* c : gm.clickables) {
        if (c->field == cell) return c;
    }
    return nullptr;
}

// The last shown car of kind Color whose cell record is at (x, y): a released tube car
// where there is one, else the grid's car.
inline ClickableObject* carAt(const GameManager& gm, int x, int y) {
    ClickableObject* found = nullptr;
    for (ClickableObject* c : gm.clickables) {
        if (c->field->x == x && c->field->y == y && c->gameObject().activeSelf() &&
            c->mechanicType == MechanicType::Color)
            found = c;
    }
    return found;
}

// Pixels from the top-left corner, as pointer events are.
inline glm::vec2 screenPoint(const platform::Camera& camera, const platform::Screen& screen,
                             glm::vec3 world) {
    const glm::vec3 p = camera.worldToScreenPoint(world, screen);
    return {p.x, p.y};
}

// A point a little above the ground, within a car's body, where a finger taps.
inline glm::vec3 tapHeightAbove(glm::vec3 ground) {
    return ground + glm::vec3(0, 0.3f, 0);
}

// Where a finger taps what stands in the middle of the cell.
inline glm::vec3 cellTapPoint(const GameManager& gm, int x, int y) {
    return tapHeightAbove(gm.field_bottom(x, y)->waypoint->transform().position());
}

// Where a finger taps the car, wherever it stands.
inline glm::vec3 carTapPoint(const ClickableObject& car) {
    return tapHeightAbove(car.transform().position());
}

}  // namespace carpool::testing
