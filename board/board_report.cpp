/*
 * Turns a built board into one JSON object by reading the live scene objects, without changing
 * them. The sections are filled one after another: grid and cells, slots, road, passenger columns,
 * frames. Small helpers shape vectors and frames and round the coordinates on the way out. Cars,
 * slots and passengers are dereferenced unchecked, so their lists must hold no null entries.
 */
#include "board/board_report.hpp"

#include <cmath>
#include <cstdint>

#include "board/border_script.hpp"
#include "board/game_manager.hpp"
#include "boarding/collectable_object.hpp"
#include "boarding/field_script.hpp"
#include "cars/clickable_object.hpp"
#include "platform/core/game_object.hpp"
#include "platform/spline/spline_road.hpp"
#include "shell/kivo.hpp"

namespace carpool {
namespace {

using nlohmann::json;

// Floats widened to double print their binary noise (2.8000001907); six decimals are
// plenty for scene units and read back as the same float.
double tidy(double v) {
    double r = std::round(v * 1e6) / 1e6;
    // A tiny negative such as -0.0000002 scales to -0.2 and rounds to -0.0, which compares equal
    // to 0.0 and so comes back as plain zero.
    return r == 0.0 ? 0.0 : r;  // no "-0.0"
}

json vec(glm::vec3 v) {
    return json::array({tidy(v.x), tidy(v.y), tidy(v.z)});
}

json border(const BorderScript* b) {
    // An unwired frame becomes JSON null, so its key is still present in the report.
    if (!b) return nullptr;
    return {{"x", tidy(b->x)}, {"y", tidy(b->y)}};
}

}  // namespace

json describeBoard(const GameManager& board) {
    json out;
    out["grid"] = {{"width", board.field_bottom.width()}, {"height", board.field_bottom.height()}};

    // Grid cars come first in spawn order; the hidden tube cars follow them and are
    // listed under their tube.
    json cells = json::array();
    for (const ClickableObject* car : board.clickables) {
        // This is the loop's only filter: a car without a cell, or whose cell has no field script,
        // gets no entry.
        const GameManager::Field* f = car->field;
        if (!f || !f->fieldScr) continue;
        json cell = {{"x", f->x},
                     {"y", f->y},
                     {"mechanicType", toInt(f->mechanicType)},
                     {"colorType", toInt(f->colorType)},
                     {"position", vec(car->transform().position())}};
        // Only Multi cells carry "inside" and "facing", so a reader must treat both keys as
        // optional.
        if (f->mechanicType == MechanicType::Multi) {
            json inside = json::array();
            for (const ClickableObject* hidden : car->inside)
                inside.push_back(toInt(hidden->colorType));
            cell["inside"] = inside;
            cell["facing"] = vec(car->transform().forward());
        }
        cells.push_back(cell);
    }
    out["cells"] = cells;

    // The saved counter starts at 0 while needLevel is compared with the level number: at counter
    // 1 the number is 2, so a slot needing 3 is locked and one needing 2 is open.
    // GetEmptyMiddleField applies the same rule.
    const std::int64_t levelNumber = std::int64_t{Kivo::GetLevel()} + 1;
    json slots = json::array();
    for (std::size_t i = 0; i < board.field_middle.size(); ++i) {
        const FieldScript* slot = board.field_middle[i];
        slots.push_back({{"index", i},
                         {"position", vec(slot->transform().position())},
                         {"needLevel", slot->needLevel},
                         {"locked", slot->needLevel > levelNumber}});
    }
    out["slots"] = slots;

    // Without a spline this stays an empty object, not null.
    json road = json::object();
    if (const platform::SplineRoad* spline = board.spline) {
        json points = json::array();
        // Control points pass through the spline's transform to become world positions;
        // evaluatePosition's result below is written as it comes.
        for (glm::vec3 p : spline->points())
            points.push_back(vec(spline->transform().transformPoint(p)));
        json triggers = json::array();
        for (std::size_t g = 0; g < spline->triggerGroupCount(); ++g) {
            const platform::SplineTriggerGroup* group = spline->triggerGroup(static_cast<int>(g));
            for (const auto& t : group->triggers) {
                triggers.push_back({{"group", g},
                                    {"name", t->name},
                                    {"percent", tidy(t->position)},
                                    {"position", vec(spline->evaluatePosition(t->position))}});
            }
        }
        road = {{"points", points},
                {"closed", spline->closed()},
                {"length", tidy(spline->length())},
                {"triggers", triggers}};
    }
    out["road"] = road;

    json columns = json::array();
    for (const auto& column : board.field_top) {
        json places = json::array();
        for (const CollectableObject* p : column) {
            places.push_back({{"colorType", toInt(p->colorType)},
                              {"position", vec(p->transform().position())},
                              {"shown", p->gameObject().activeSelf()}});
        }
        columns.push_back(places);
    }
    out["columns"] = columns;
    out["borders"] = {{"bot", border(board.borderBot)}, {"top", border(board.borderTop)}};
    return out;
}

}  // namespace carpool
