/*
 * Turns the controller's object list into JSON, keeping Color objects that sit on the grid and
 * asking each for its path out.
 */
#include "cars/car_report.hpp"

#include "board/game_manager.hpp"
#include "cars/clickable_object.hpp"
#include "cars/waypoint.hpp"

namespace carpool {

nlohmann::json describeCars(GameManager& board) {
    nlohmann::json cars = nlohmann::json::array();
    for (ClickableObject* car : board.clickables) {
        // The object's own type is tested, not its cell's, which changes as cars leave.
        if (!car || !car->field || car->mechanicType != MechanicType::Color) continue;
        const GameManager::Field* cell = car->field;
        // A tube car holds a record of its own; a grid car shares the grid's.
        if (!board.field_bottom.contains(cell->x, cell->y) ||
            board.field_bottom(cell->x, cell->y) != cell)
            continue;
        nlohmann::json path = nlohmann::json::array();
        for (const Waypoint* w : car->GetPath()) {
            const glm::ivec2 p = w->GetGridPos();
            path.push_back({p.x, p.y});
        }
        // clickable is the flag stored by the last SetClickable, while path was searched just now;
        // with no way out, path is an empty array.
        cars.push_back({{"x", cell->x},
                        {"y", cell->y},
                        {"colorType", toInt(car->colorType)},
                        {"mechanicType", toInt(car->mechanicType)},
                        {"clickable", car->IsClickable()},
                        {"path", std::move(path)}});
    }
    return cars;
}

}  // namespace carpool
