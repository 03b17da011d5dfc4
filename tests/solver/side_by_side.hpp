#pragma once
// One level played through the real game headless (the path of `carpool-tool play`) and
// through the rules model side by side: the same taps on both, and after each, once the
// game's board is at rest, a list of every way the two boards differ — empty cells, the
// cars on the grid and which of them can leave, the tubes, each slot's car and its
// passengers, the column fronts and the outcome — plus the state read back from the game
// (content/hint/live_board.hpp) against the model's.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/game_manager.hpp"
#include "boarding/field_script.hpp"
#include "cars/clickable_object.hpp"
#include "content/hint/live_board.hpp"
#include "play/headless_game.hpp"
#include "solver/rules_model.hpp"

namespace carpool::testing {

class SideBySide {
  public:
    SideBySide(std::shared_ptr<LevelScriptable> level, const SceneData& scene, int levelNumber)
        : game_({level, scene, {}, levelNumber}) {
        solver::ModelBuild build = solver::buildRulesModel(*level, scene.settings, levelNumber);
        model_ = std::move(build.model);
        error_ = build.error;
    }

    // Starts the game and presses PLAY. Empty when both are ready and agree.
    std::string start() {
        if (!model_) return "the model refused the level: " + error_;
        if (std::string refused = game_.startUp(); !refused.empty()) return refused;
        if (std::string failed = game_.pressPlay(); !failed.empty()) return failed;
        state_ = model_->initialState();
        next_ = state_;
        if (!settle()) return "the game did not come to rest after PLAY";
        return difference();
    }

    // The same tap on both. Empty when they agree afterwards.
    std::string tap(int x, int y) {
        if (!game_.tapCell(x, y)) return "the game could not be tapped";
        if (model_->tap(state_.words.data(), model_->rules().cellIndex(x, y), next_.words.data()))
            state_ = next_;
        if (!settle()) return "the game did not come to rest after the tap";
        return difference();
    }

    const solver::RulesModel& model() const { return *model_; }
    const solver::BoardState& state() const { return state_; }
    play::HeadlessGame& game() { return game_; }
    bool playing() const { return game_.outcome() == play::Outcome::Playing; }

    // Every way the game's board differs from the model's, one line each.
    std::string difference() {
        const GameManager& gm = game_.board();
        const solver::BoardPicture p = model_->picture(state_.words.data());
        std::string out;
        const auto add = [&out](const std::string& line) { out += line + "\n"; };
        std::vector<int> leaving;
        model_->findCarsThatCanLeave(state_.words.data(), leaving);
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const auto i = static_cast<std::size_t>(y * p.width + x);
                const GameManager::Field* cell = gm.field_bottom(x, y);
                const std::string at = "cell (" + std::to_string(x) + "," + std::to_string(y) + ")";
                const bool empty = cell->mechanicType == MechanicType::EMPTY;
                if (empty != p.empty[i])
                    add(at + ": game " + (empty ? "empty" : "taken") + ", model " +
                        (p.empty[i] ? "empty" : "taken"));
                const bool car = cell->mechanicType == MechanicType::Color;
                if (car != p.car[i] || (car && cell->colorType != p.colours[i]))
                    add(at + ": game " + carText(car, cell->colorType) + ", model " +
                        carText(p.car[i], p.colours[i]));
                if (!car) continue;
                const ClickableObject* standing = hint::carStandingAt(gm, x, y);
                const bool gameLeaves = standing && standing->IsClickable();
                const bool modelLeaves =
                    std::find(leaving.begin(), leaving.end(), static_cast<int>(i)) != leaving.end();
                if (gameLeaves != modelLeaves)
                    add(at + ": can leave in the game " + yesNo(gameLeaves) + ", in the model " +
                        yesNo(modelLeaves));
            }
        }
        for (std::size_t t = 0; t < p.tubeOut.size(); ++t) {
            const int cellIndex = model_->rules().tubes[t].cell;
            const GameManager::Field* cell =
                gm.field_bottom(cellIndex % p.width, cellIndex / p.width);
            for (const ClickableObject* c : gm.clickables) {
                if (c->field != cell || c->mechanicType != MechanicType::Multi) continue;
                const int out =
                    static_cast<int>(model_->rules().tubes[t].cars.size() - c->inside.size());
                if (out != p.tubeOut[t])
                    add("tube " + std::to_string(t) + ": game put out " + std::to_string(out) +
                        ", model " + std::to_string(p.tubeOut[t]));
            }
        }
        for (std::size_t s = 0; s < p.slots.size(); ++s) {
            const ClickableObject* car = gm.field_middle[s]->clickableObject;
            const std::string game = car ? carText(true, car->colorType) + " with " +
                                               std::to_string(car->collectableObjects.size())
                                         : std::string("free");
            const std::string model = p.slots[s].hasCar
                                          ? carText(true, p.slots[s].colour) + " with " +
                                                std::to_string(p.slots[s].aboard)
                                          : std::string("free");
            if (game != model)
                add("slot " + std::to_string(s) + ": game " + game + ", model " + model);
        }
        for (std::size_t c = 0; c < p.fronts.size(); ++c) {
            const int gone = static_cast<int>(model_->rules().columns[c].size()) -
                             static_cast<int>(gm.field_top[c].size());
            if (gone != p.fronts[c])
                add("column " + std::to_string(c) + ": game front " + std::to_string(gone) +
                    ", model " + std::to_string(p.fronts[c]));
        }
        const std::string gameOutcome(play::outcomeName(game_.outcome()));
        const std::string modelOutcome(solver::outcomeName(p.outcome));
        if (gameOutcome != modelOutcome)
            add("outcome: game " + gameOutcome + ", model " + modelOutcome);
        if (out.empty()) {
            const std::optional<solver::BoardState> read = hint::readLiveBoard(gm, *model_);
            if (!read)
                add("the game's board could not be read at rest");
            else if (*read != state_)
                add("the state read from the game differs from the model's");
        }
        return out;
    }

  private:
    static std::string yesNo(bool b) { return b ? "yes" : "no"; }
    static std::string carText(bool car, ColorType colour) {
        return car ? "car " + std::string(colorTypeName(colour)) : std::string("no car");
    }
    // At rest, or ended and at rest; a board that never rests fails.
    bool settle() {
        return game_.runUntil([&] { return game_.atRest(); }, 60 * 300);
    }

    play::HeadlessGame game_;
    std::unique_ptr<solver::RulesModel> model_;
    std::string error_;
    solver::BoardState state_;
    solver::BoardState next_;
};

}  // namespace carpool::testing
