#include "solver/rules_model.hpp"

#include <bit>

#include "platform/files/data_limits.hpp"

namespace carpool::solver {

// The cell sets move a row by shifting a word by the grid's width.
static_assert(platform::limits::kMaxGridSide < 64, "a row must be narrower than a word");

RulesModel::RulesModel(LevelRules rules)
    : rules_(std::move(rules)),
      layout_(rules_),
      carCells_((rules_.cells.size() + 63) / 64, 0),
      exitRow_(carCells_.size(), 0),
      leftEdge_(carCells_.size(), 0),
      rightEdge_(carCells_.size(), 0),
      reached_(carCells_.size(), 0),
      grown_(carCells_.size(), 0),
      leaving_(carCells_.size(), 0),
      cascade_(rules_, layout_) {
    for (std::size_t i = 0; i < rules_.cells.size(); ++i) {
        const Word bit = Word{1} << (i % 64);
        if (rules_.cells[i] == LevelRules::Cell::Car || rules_.cells[i] == LevelRules::Cell::Empty)
            carCells_[i / 64] |= bit;
        const auto x = static_cast<int>(i) % rules_.width;
        const auto y = static_cast<int>(i) / rules_.width;
        if (y == rules_.height - 1) exitRow_[i / 64] |= bit;
        if (x == 0) leftEdge_[i / 64] |= bit;
        if (x == rules_.width - 1) rightEdge_[i / 64] |= bit;
    }
}

BoardState RulesModel::initialState() const {
    BoardState state;
    state.words.assign(layout_.words(), 0);
    Word* w = state.words.data();
    for (std::size_t i = 0; i < rules_.cells.size(); ++i) {
        const int cell = static_cast<int>(i);
        if (rules_.cells[i] == LevelRules::Cell::Empty) setCellEmpty(w, cell, true);
        if (rules_.mouthOf[i] >= 0 && rules_.cells[i] == LevelRules::Cell::Car)
            layout_.setMouthColour(w, rules_.mouthOf[i], rules_.carColour[i]);
    }
    // The tubes look at their mouths once the board is built.
    checkTubes(w);
    return state;
}

Colour RulesModel::carAt(const Word* state, int cell) const {
    const auto i = static_cast<std::size_t>(cell);
    const LevelRules::Cell kind = rules_.cells[i];
    if (kind != LevelRules::Cell::Car && kind != LevelRules::Cell::Empty) return kNoCar;
    if (cellEmpty(state, cell)) return kNoCar;
    const int mouth = rules_.mouthOf[i];
    return mouth >= 0 ? layout_.mouthColour(state, mouth) : rules_.carColour[i];
}

void RulesModel::neighbours(const Word* from, Word* out) const {
    // Bit i is cell (i % width, i / width): a row up is `width` bits higher, a column to
    // the right one bit higher, except across the grid's edges.
    const std::size_t n = carCells_.size();
    const auto up = static_cast<unsigned>(rules_.width);
    for (std::size_t i = 0; i < n; ++i) {
        Word w = from[i] << up;
        if (i > 0) w |= from[i - 1] >> (64 - up);
        if (i + 1 < n) w |= from[i + 1] << (64 - up);
        w |= from[i] >> up;
        const Word right = from[i] & ~rightEdge_[i];
        const Word left = from[i] & ~leftEdge_[i];
        w |= right << 1 | left >> 1;
        if (i > 0) w |= (from[i - 1] & ~rightEdge_[i - 1]) >> 63;
        if (i + 1 < n) w |= (from[i + 1] & ~leftEdge_[i + 1]) << 63;
        out[i] = w;
    }
}

void RulesModel::findLeavingCells(const Word* state, Word* leaving) const {
    // The board's search from the exit row over the empty cells (board/exit_reach.hpp), on
    // cell sets: the open exit-row cells, grown by their open neighbours until nothing is
    // added. A car leaves from the exit row or from next to a reached cell.
    const std::size_t n = carCells_.size();
    Word* reached = reached_.data();
    Word* grown = grown_.data();
    for (std::size_t i = 0; i < n; ++i) reached[i] = state[i] & carCells_[i] & exitRow_[i];
    for (bool more = true; more;) {
        neighbours(reached, grown);
        more = false;
        for (std::size_t i = 0; i < n; ++i) {
            const Word next = (grown[i] | reached[i]) & state[i] & carCells_[i];
            more = more || next != reached[i];
            reached[i] = next;
        }
    }
    neighbours(reached, grown);
    for (std::size_t i = 0; i < n; ++i)
        leaving[i] = carCells_[i] & ~state[i] & (exitRow_[i] | grown[i]);
}

void RulesModel::findCarsThatCanLeave(const Word* state, std::vector<int>& cells) const {
    cells.clear();
    findLeavingCells(state, leaving_.data());
    for (std::size_t i = 0; i < leaving_.size(); ++i) {
        for (Word w = leaving_[i]; w != 0; w &= w - 1)
            cells.push_back(static_cast<int>(i * 64) + std::countr_zero(w));
    }
}

int RulesModel::freeSlot(const Word* state) const {
    for (int s = 0; s < rules_.slotCount(); ++s) {
        if (rules_.slotOpen[static_cast<std::size_t>(s)] && !layout_.slotTaken(state, s)) return s;
    }
    return -1;
}

void RulesModel::checkTubes(Word* state) const {
    // In the board's order; a car put out fills its mouth at once, so a second tube with
    // the same mouth waits.
    for (std::size_t t = 0; t < rules_.tubes.size(); ++t) {
        const LevelRules::Tube& tube = rules_.tubes[t];
        const BitField outField = layout_.tubeOut(static_cast<int>(t));
        const std::uint32_t out = readBits(state, outField);
        if (out >= tube.cars.size()) continue;
        const LevelRules::TubeCar& next = tube.cars[out];
        const int mouth = rules_.mouthOf[static_cast<std::size_t>(next.mouth)];
        if (mouth < 0 || !cellEmpty(state, next.mouth)) continue;
        setCellEmpty(state, next.mouth, false);
        layout_.setMouthColour(state, mouth, next.colour);
        writeBits(state, outField, out + 1);
    }
}

bool RulesModel::tap(const Word* state, int cell, Word* next) const {
    if (cell < 0 || static_cast<std::size_t>(cell) >= rules_.cells.size()) return false;
    const Colour colour = carAt(state, cell);
    if (colour == kNoCar) return false;
    const int slot = freeSlot(state);
    if (slot < 0) return false;
    findLeavingCells(state, leaving_.data());
    const auto c = static_cast<std::size_t>(cell);
    if (((leaving_[c / 64] >> (c % 64)) & 1) == 0) return false;
    sendOff(state, cell, next);
    return true;
}

void RulesModel::sendOff(const Word* state, int cell, Word* next) const {
    const Colour colour = carAt(state, cell);
    const int slot = freeSlot(state);
    std::copy(state, state + layout_.words(), next);
    layout_.setSlotCar(next, slot, {colour, 0});
    // The cell is empty before the car moves; tubes then look at their mouths. An empty
    // mouth keeps no colour, so equal boards have equal words.
    setCellEmpty(next, cell, true);
    if (const int mouth = rules_.mouthOf[static_cast<std::size_t>(cell)]; mouth >= 0)
        layout_.setMouthColour(next, mouth, kNoCar);
    checkTubes(next);
    // Nothing else moves while the car drives to its slot: boarding starts as it parks.
    cascade_.run(next, slot);
}

std::size_t RulesModel::workingBytes() const {
    return cascade_.memoBytes() +
           (reached_.capacity() + grown_.capacity() + leaving_.capacity()) * sizeof(Word);
}

int RulesModel::carsLeft(const Word* state) const {
    int left = rules_.stuckCars;
    // A cell that can hold a car and is not empty holds one.
    for (std::size_t w = 0; w < carCells_.size(); ++w)
        left += std::popcount(carCells_[w] & ~state[w]);
    for (std::size_t t = 0; t < rules_.tubes.size(); ++t)
        left += static_cast<int>(rules_.tubes[t].cars.size()) -
                static_cast<int>(readBits(state, layout_.tubeOut(static_cast<int>(t))));
    for (int s = 0; s < rules_.slotCount(); ++s)
        if (layout_.slotTaken(state, s)) ++left;
    return left;
}

Outcome RulesModel::outcome(const Word* state) const {
    // Won as the last car leaves full; a level without cars never sees one leave.
    if (rules_.totalCars > 0 && carsLeft(state) == 0) return Outcome::Won;
    // At rest, nothing can free a slot any more.
    if (freeSlot(state) < 0) return Outcome::Lost;
    // This is also the answer when a slot is free but no car can leave; randomWinShare tests for
    // that case itself.
    return Outcome::Playing;
}

BoardPicture RulesModel::picture(const Word* state) const {
    BoardPicture p;
    p.width = rules_.width;
    p.height = rules_.height;
    const std::size_t cells = rules_.cells.size();
    p.empty.resize(cells);
    p.car.resize(cells);
    p.colours.resize(cells, ColorType::Null);
    for (std::size_t i = 0; i < cells; ++i) {
        const int cell = static_cast<int>(i);
        const LevelRules::Cell kind = rules_.cells[i];
        p.empty[i] = (kind == LevelRules::Cell::Car || kind == LevelRules::Cell::Empty) &&
                     cellEmpty(state, cell);
        const Colour c = carAt(state, cell);
        p.car[i] = c != kNoCar;
        if (p.car[i]) p.colours[i] = colorTypeOf(c);
    }
    for (std::size_t t = 0; t < rules_.tubes.size(); ++t)
        p.tubeOut.push_back(
            static_cast<int>(readBits(state, layout_.tubeOut(static_cast<int>(t)))));
    for (int c = 0; c < rules_.columnCount(); ++c)
        p.fronts.push_back(static_cast<int>(readBits(state, layout_.columnFront(c))));
    for (int s = 0; s < rules_.slotCount(); ++s) {
        BoardPicture::Slot slot;
        slot.open = rules_.slotOpen[static_cast<std::size_t>(s)];
        const SlotCar car = layout_.slotCar(state, s);
        slot.hasCar = car.colour != kNoCar;
        if (slot.hasCar) slot.colour = colorTypeOf(car.colour);
        slot.aboard = car.aboard;
        p.slots.push_back(slot);
    }
    p.outcome = outcome(state);
    return p;
}

ModelBuild buildRulesModel(const LevelScriptable& level, const SceneData::Settings& scene,
                           int levelNumber) {
    ModelBuild build;
    RulesBuild rules = buildLevelRules(level, scene, levelNumber);
    if (!rules.rules) {
        build.error = std::move(rules.error);
        return build;
    }
    // The model can be neither copied nor moved, so it is built on the heap and ModelBuild hands
    // over the pointer.
    build.model = std::make_unique<RulesModel>(std::move(*rules.rules));
    return build;
}

std::string_view outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Won:
            return "won";
        case Outcome::Lost:
            return "lost";
        case Outcome::Playing:
            break;
    }
    return "playing";
}

}  // namespace carpool::solver
