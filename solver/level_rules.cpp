#include "solver/level_rules.hpp"

#include <algorithm>
#include <cstdint>

#include "board/level_validation.hpp"

namespace carpool::solver {

Colour colourCode(ColorType colour) {
    if (!isCarColor(colour)) return 1;
    return static_cast<Colour>(toInt(colour) - toInt(ColorType::Red) + 2);
}

ColorType colorTypeOf(Colour code) {
    if (code <= 1) return ColorType::Null;
    return static_cast<ColorType>(code - 2 + toInt(ColorType::Red));
}

namespace {

LevelRules::Cell cellOf(const LevelScriptable::Field& f) {
    switch (f.fieldMechanicType) {
        case MechanicType::Null:
            // Only a cell without kind and colour is a hole; with a colour it has ground.
            return f.fieldColorType == ColorType::Null ? LevelRules::Cell::Hole
                                                       : LevelRules::Cell::Fixed;
        case MechanicType::EMPTY:
            return LevelRules::Cell::Empty;
        case MechanicType::Color:
            return LevelRules::Cell::Car;
        case MechanicType::Block:
        case MechanicType::Multi:
            break;
    }
    return LevelRules::Cell::Fixed;
}

void buildGrid(const LevelScriptable& level, LevelRules& rules) {
    for (const auto& f : level.field_bottom) {
        rules.width = std::max(rules.width, f.x + 1);
        rules.height = std::max(rules.height, f.y + 1);
    }
    const auto cells =
        static_cast<std::size_t>(rules.width) * static_cast<std::size_t>(rules.height);
    rules.cells.assign(cells, LevelRules::Cell::Hole);
    rules.carColour.assign(cells, kNoCar);
    std::vector<bool> tube(cells, false);
    // Later entries of a cell overwrite earlier ones, as the board build has it.
    for (const auto& f : level.field_bottom) {
        const auto i = static_cast<std::size_t>(rules.cellIndex(f.x, f.y));
        rules.cells[i] = cellOf(f);
        rules.carColour[i] =
            rules.cells[i] == LevelRules::Cell::Car ? colourCode(f.fieldColorType) : kNoCar;
        tube[i] = f.fieldMechanicType == MechanicType::Multi;
    }
    rules.totalCars =
        static_cast<int>(std::count(rules.cells.begin(), rules.cells.end(), LevelRules::Cell::Car));

    // A tube list joins the cars of the object on its cell, in list order; only a tube
    // object puts them out, in the board's order of objects (row by row from the bottom).
    std::vector<std::vector<LevelRules::TubeCar>> inside(cells);
    for (const auto& t : level.field_tube) {
        const auto holder = static_cast<std::size_t>(rules.cellIndex(t.x, t.y));
        for (ColorType c : t.color)
            inside[holder].push_back({colourCode(c), rules.cellIndex(t.insideX, t.insideY)});
        rules.totalCars += static_cast<int>(t.color.size());
    }
    rules.mouthOf.assign(cells, -1);
    for (std::size_t i = 0; i < cells; ++i) {
        if (inside[i].empty()) continue;
        if (!tube[i]) {
            rules.stuckCars += static_cast<int>(inside[i].size());
            continue;
        }
        for (const LevelRules::TubeCar& car : inside[i]) {
            const auto m = static_cast<std::size_t>(car.mouth);
            const LevelRules::Cell kind = rules.cells[m];
            // Holes and fixed cells are never empty: such a mouth never lets a car out.
            if ((kind == LevelRules::Cell::Car || kind == LevelRules::Cell::Empty) &&
                rules.mouthOf[m] < 0)
                rules.mouthOf[m] = rules.mouthCount++;
        }
        rules.tubes.push_back({static_cast<int>(i), std::move(inside[i])});
    }
}

}  // namespace

RulesBuild buildLevelRules(const LevelScriptable& level, const SceneData::Settings& scene,
                           int levelNumber) {
    RulesBuild build;
    if (scene.midToTop) {
        build.error =
            "road-boarding mode (midToTop) is not modelled: the rules model plays passengers "
            "boarding parked cars only";
        return build;
    }
    if (levelNumber < 1) {
        build.error = "level numbers start at 1";
        return build;
    }
    const auto problems = validateLevel(level, static_cast<int>(scene.needLevels.size()));
    if (hasErrors(problems)) {
        build.error = "the game refuses this level: " + errorSummary(problems);
        return build;
    }

    LevelRules rules;
    buildGrid(level, rules);

    int columns = 0;
    for (const auto& entry : level.field_top) columns = std::max(columns, entry.x + 1);
    rules.columns.resize(static_cast<std::size_t>(columns));
    // A passenger's place is its rank in its column in list order; entries without a
    // colour are no passengers.
    for (const auto& entry : level.field_top) {
        if (entry.fieldColorType == ColorType::Null) continue;
        rules.columns[static_cast<std::size_t>(entry.x)].push_back(
            colourCode(entry.fieldColorType));
    }

    for (int needLevel : scene.needLevels)
        rules.slotOpen.push_back(std::int64_t{needLevel} <= std::int64_t{levelNumber});
    rules.clock = BoardingClock(scene, columns, rules.slotCount());
    build.rules = std::move(rules);
    return build;
}

}  // namespace carpool::solver
