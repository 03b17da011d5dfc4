#pragma once
// Places on the screen as a finger meets them: the car under a point, how far a car's
// footprint is from it, and the first point around some cars where a situation holds.
// The touch tests find their points this way on whatever screen the board is fitted to.

#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "board/game_manager.hpp"
#include "cars/car_touch.hpp"
#include "cars/clickable_object.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/tap_router.hpp"

namespace carpool::testing {

// Pixels from a car's footprint to a point; very far for a car not on the screen.
inline float footprintDistance(platform::Engine& engine, const ClickableObject& car,
                               glm::vec2 point) {
    const std::optional<Footprint> f = carFootprint(engine, car);
    return f ? f->distanceTo(point) : 1e9f;
}

// The car taking touches whose collider lies under the point, or null (none, or a block,
// a tube or a car that has left).
inline ClickableObject* carUnder(platform::Engine& engine, const GameManager& gm, glm::vec2 point) {
    platform::GameObject* hit = engine.service<platform::TapRouter>().pickUnder(point);
    auto* car = hit ? dynamic_cast<ClickableObject*>(platform::findTapHandler(*hit)) : nullptr;
    return car && takesTouches(gm, *car) ? car : nullptr;
}

// The first point, in steps of two pixels over the cars' footprints widened by `reach`,
// where the situation holds.
inline std::optional<glm::vec2> findPlace(platform::Engine& engine,
                                          const std::vector<const ClickableObject*>& cars,
                                          float reach,
                                          const std::function<bool(glm::vec2)>& holds) {
    glm::vec2 low(1e9f), high(-1e9f);
    for (const ClickableObject* car : cars) {
        const std::optional<Footprint> f = car ? carFootprint(engine, *car) : std::nullopt;
        if (!f) continue;
        low = glm::min(low, f->min - reach);
        high = glm::max(high, f->max + reach);
    }
    for (float y = low.y; y <= high.y; y += 2.0f) {
        for (float x = low.x; x <= high.x; x += 2.0f) {
            if (holds({x, y})) return glm::vec2(x, y);
        }
    }
    return std::nullopt;
}

}  // namespace carpool::testing
