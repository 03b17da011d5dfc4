/*
 * Carries the board between the game's objects and the solver. buildLiveModel makes the fixed
 * rules from the level and settings, readLiveBoard packs the present moment into the bit layout of
 * that model, and carStandingAt leads from a cell the solver names back to a car object. Where the
 * objects don't fit the model, readLiveBoard returns nullopt instead of a partial state, and
 * HintScript::give then leaves its request pending.
 */
#include "content/hint/live_board.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "board/game_manager.hpp"
#include "board/settings_script.hpp"
#include "boarding/field_script.hpp"
#include "cars/clickable_object.hpp"
#include "platform/core/game_object.hpp"
#include "shell/kivo.hpp"

namespace carpool::hint {

namespace {

// Of each midfield only needLevel is carried over, in the same order as the settings list.
SceneData::Settings sceneSettings(const SettingsScript& s) {
    SceneData::Settings out;
    out.fieldBotXDistance = s.fieldBotXDistance;
    out.fieldBotYDistance = s.fieldBotYDistance;
    out.fieldBotYStretch = s.fieldBotYStretch;
    out.fieldTopXDistance = s.fieldTopXDistance;
    out.fieldTopYDistance = s.fieldTopYDistance;
    out.fieldMiddleXDistance = s.fieldMiddleXDistance;
    out.bottomFieldPosition = s.bottomFieldPosition;
    out.middleFieldPosition = s.middleFieldPosition;
    out.topFieldPosition = s.topFieldPosition;
    out.midToTop = s.midToTop;
    for (const SettingsScript::Midfield& m : s.midfields) out.needLevels.push_back(m.needLevel);
    out.popupCurve = s.popupCurve;
    return out;
}

// The tube object standing on a cell.
const ClickableObject* tubeAt(const GameManager& gm, const GameManager::Field* cell) {
    // Matched by the cell's address, not its coordinates; a null result makes readLiveBoard refuse
    // the board.
    for (const ClickableObject* c : gm.clickables)
        if (c && c->field == cell && c->mechanicType == MechanicType::Multi) return c;
    return nullptr;
}

}  // namespace

solver::ModelBuild buildLiveModel(const GameManager& gm) {
    // Tested first because both currentLevel and the settings instance are dereferenced below.
    if (!gm.boardBuilt() || !gm.currentLevel || !SettingsScript::instance) {
        solver::ModelBuild none;
        none.error = "no board is built";
        return none;
    }
    // The saved counter may be INT32_MAX; the slots compare with the number after it.
    const std::int64_t number = std::int64_t{Kivo::GetLevel()} + 1;
    // Clamping makes the cast fit: a saved 2147483647 becomes 2147483648 in 64 bits and is brought
    // back to 2147483647, while a negative counter ends up as 1.
    const int levelNumber =
        static_cast<int>(std::clamp<std::int64_t>(number, 1, std::numeric_limits<int>::max()));
    return solver::buildRulesModel(*gm.currentLevel, sceneSettings(*SettingsScript::instance),
                                   levelNumber);
}

std::optional<solver::BoardState> readLiveBoard(const GameManager& gm,
                                                const solver::RulesModel& model) {
    using solver::LevelRules;
    const LevelRules& rules = model.rules();
    const solver::StateLayout& layout = model.layout();
    // The loops below take their bounds from the model but index the live arrays, so the sizes
    // must agree before anything is read.
    if (gm.field_bottom.width() != rules.width || gm.field_bottom.height() != rules.height ||
        static_cast<int>(gm.field_top.size()) != rules.columnCount() ||
        static_cast<int>(gm.field_middle.size()) != rules.slotCount())
        return std::nullopt;

    solver::BoardState state;
    // Everything starts at zero, and parts skipped below, such as a slot without a car, keep those
    // zero bits.
    state.words.assign(layout.words(), 0);
    solver::Word* w = state.words.data();
    for (int y = 0; y < rules.height; ++y) {
        for (int x = 0; x < rules.width; ++x) {
            const int i = rules.cellIndex(x, y);
            const LevelRules::Cell kind = rules.cells[static_cast<std::size_t>(i)];
            // Only these two kinds get an emptiness bit here; tubes are read in their own loop
            // below.
            if (kind != LevelRules::Cell::Car && kind != LevelRules::Cell::Empty) continue;
            const GameManager::Field* cell = gm.field_bottom(x, y);
            const bool empty = cell->mechanicType == MechanicType::EMPTY;
            solver::setCellEmpty(w, i, empty);
            // Negative for a cell that is not a mouth. Only an occupied mouth has its colour
            // written, and mouthHolds is asked first whether the layout can express it.
            const int mouth = rules.mouthOf[static_cast<std::size_t>(i)];
            if (mouth >= 0 && !empty) {
                const solver::Colour colour = solver::colourCode(cell->colorType);
                if (!layout.mouthHolds(mouth, colour)) return std::nullopt;
                layout.setMouthColour(w, mouth, colour);
            }
        }
    }
    for (std::size_t t = 0; t < rules.tubes.size(); ++t) {
        const LevelRules::Tube& tube = rules.tubes[t];
        const ClickableObject* object =
            tubeAt(gm, gm.field_bottom(tube.cell % rules.width, tube.cell / rules.width));
        // More cars inside than the level gave the tube would wrap the unsigned subtraction below.
        if (!object || object->inside.size() > tube.cars.size()) return std::nullopt;
        // The state counts cars already put out, not those left: 5 in the level with 2 still
        // inside stores 3.
        solver::writeBits(w, layout.tubeOut(static_cast<int>(t)),
                          static_cast<std::uint32_t>(tube.cars.size() - object->inside.size()));
    }
    // A mouth one tube alone puts cars out at has the colour the tube's count gives: a car
    // of another colour there is refused too.
    for (std::size_t i = 0; i < rules.cells.size(); ++i) {
        const int mouth = rules.mouthOf[i];
        // This check needs its own pass after the tube loop, because the colour read back can
        // depend on the tube counts written there.
        if (mouth < 0 || solver::cellEmpty(w, static_cast<int>(i))) continue;
        const int x = static_cast<int>(i) % rules.width;
        const int y = static_cast<int>(i) / rules.width;
        if (layout.mouthColour(w, mouth) != solver::colourCode(gm.field_bottom(x, y)->colorType))
            return std::nullopt;
    }
    for (int c = 0; c < rules.columnCount(); ++c) {
        const std::size_t length = rules.columns[static_cast<std::size_t>(c)].size();
        const std::size_t left = gm.field_top[static_cast<std::size_t>(c)].size();
        // Same guard as for tubes. The front is the number already gone from the column: 8 in the
        // level and 5 left gives 3.
        if (left > length) return std::nullopt;
        solver::writeBits(w, layout.columnFront(c), static_cast<std::uint32_t>(length - left));
    }
    for (int s = 0; s < rules.slotCount(); ++s) {
        const FieldScript* slot = gm.field_middle[static_cast<std::size_t>(s)];
        // A moving slot or one with a queue is between two states, which the model has no way to
        // hold.
        if (!slot || slot->isMoving || !slot->queue.empty()) return std::nullopt;
        const ClickableObject* car = slot->clickableObject;
        if (!car) continue;
        // At rest a car with three aboard has left.
        if (!car->atPark || car->collectableObjects.size() > 2) return std::nullopt;
        // The count is 0, 1 or 2 here, since a fuller car was refused just above.
        const solver::SlotCar parked{solver::colourCode(car->colorType),
                                     static_cast<int>(car->collectableObjects.size())};
        if (!layout.slotHolds(s, parked)) return std::nullopt;
        layout.setSlotCar(w, s, parked);
    }
    return state;
}

// Null when the cell lies off the grid, doesn't hold a plain coloured car, or no waiting car
// object is found for it.
ClickableObject* carStandingAt(const GameManager& gm, int x, int y) {
    if (!gm.field_bottom.contains(x, y)) return nullptr;
    if (gm.field_bottom(x, y)->mechanicType != MechanicType::Color) return nullptr;
    for (ClickableObject* c : gm.clickables) {
        if (!c || !c->field || c->field->x != x || c->field->y != y) continue;
        if (c->mechanicType != MechanicType::Color || !c->gameObject().activeSelf()) continue;
        // The same three flags that carsSentOff counts in the hint script: the car returned is not
        // yet in that count, so sending it off changes the number and ends the hint.
        if (c->myParkField || c->isFull || c->atPark) continue;
        return c;
    }
    return nullptr;
}

}  // namespace carpool::hint
