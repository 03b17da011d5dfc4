#include "play/soak_game.hpp"

#include <algorithm>
#include <string_view>

#include "board/game_manager.hpp"
#include "cars/clickable_object.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/ui_raycast.hpp"
#include "shell/kivo.hpp"

namespace carpool::play {

namespace {

// The panels' buttons: where they are below the canvas, and what the report calls them.
struct Button {
    const char* path;
    const char* name;
};
constexpr Button kSettingsButton{"MenuPanel/pan_safeArea/SettingsButton", "settings"};
constexpr Button kColourBlindToggle{"SettingsPanel/pan_safeArea/ColourBlindToggle", "colour-blind"};
constexpr Button kCloseButton{"SettingsPanel/pan_safeArea/CloseButton", "close"};
constexpr Button kRestartButton{"GamePanel/pan_safeArea/RestartButton", "restart"};
constexpr Button kWinNextButton{"WinPanel/pan_safeArea/NextButton/Button", "next"};
constexpr Button kLoseRetryButton{"LosePanel/pan_safeArea/RetryButton/Button", "retry"};
// An end panel follows its level's end within a second; ten are plenty.
constexpr long long kEndPanelFrames = 10 * 60;

// A car standing in its cell, the kind of thing a finger goes for.
bool standing(const GameManager& board, const ClickableObject& car) {
    if (!car.gameObject().activeInHierarchy() || car.mechanicType != MechanicType::Color ||
        !car.field || car.myParkField || car.atPark || car.isFull)
        return false;
    const auto& grid = board.field_bottom;
    return grid.contains(car.field->x, car.field->y) &&
           grid(car.field->x, car.field->y)->mechanicType == MechanicType::Color;
}

class Finger {
  public:
    Finger(HeadlessGame& game, SoakWatch& watch, SoakRandom& random, SoakGame& record)
        : game_(game), watch_(watch), random_(random), record_(record) {}

    // False when the session cannot go on (no press reloads the scene).
    bool play(const std::function<void()>& prepareNext) {
        const long long start = game_.framesRun();
        if (menu()) level();
        if (!game_.framesLeft()) giveUp("the run's frame limit came");
        const bool reloads = leave(prepareNext);
        record_.frames = game_.framesRun() - start;
        return reloads;
    }

  private:
    bool boardThere() const { return GameManager::instance && GameManager::instance->boardBuilt(); }

    void giveUp(const std::string& why) {
        record_.end = GameEnd::Stuck;
        if (record_.stuck.empty()) record_.stuck = why;
    }

    void wait(long long frames) {
        for (long long i = 0; i < frames && game_.step(); ++i) {
        }
    }

    // Often a car that stands in its cell, else any cell of the grid.
    std::pair<int, int> pickCell() {
        const GameManager& board = game_.board();
        if (random_.chance(75)) {
            std::vector<const ClickableObject*> cars;
            for (const ClickableObject* car : board.clickables)
                if (car && standing(board, *car)) cars.push_back(car);
            if (!cars.empty()) {
                const ClickableObject* car =
                    cars[static_cast<std::size_t>(random_.below(static_cast<int>(cars.size())))];
                return {car->field->x, car->field->y};
            }
        }
        return {random_.below(board.field_bottom.width()),
                random_.below(board.field_bottom.height())};
    }

    // A tap on a cell; on the menu only where no button lies over it, since the menu's
    // buttons lead away from the level.
    void tapSomewhere(std::vector<TapRecord>& into, bool boardOnly = false) {
        if (!boardThere() || game_.reloading()) return;
        const auto [x, y] = pickCell();
        if (boardOnly && platform::raycastUi(game_.engine(), game_.cellScreenPoint(x, y))) return;
        if (std::optional<TapRecord> tap = game_.tapCell(x, y)) into.push_back(*tap);
    }

    bool press(const Button& which) {
        platform::GameObject* button = game_.canvasObject(which.path);
        if (!button) {
            watch_.report(std::string("no ") + which.name + " button");
            return false;
        }
        const std::string failed = game_.pressButton(*button);
        if (!failed.empty()) {
            watch_.report(failed);
            return false;
        }
        return true;
    }

    bool shown(const Button& which) const {
        const platform::GameObject* object = game_.canvasObject(which.path);
        return object && object->activeInHierarchy();
    }

    // The menu, perhaps the settings, then PLAY; false when the level did not start.
    bool menu() {
        if (random_.chance(20)) {
            const int taps = random_.between(1, 2);
            for (int i = 0; i < taps; ++i) {
                wait(random_.between(0, 20));
                tapSomewhere(record_.menuTaps, true);
            }
        }
        if (random_.chance(10) && press(kSettingsButton)) {
            if (random_.chance(50)) press(kColourBlindToggle);
            press(kCloseButton);
        }
        if (const std::string failed = game_.pressPlay(); !failed.empty()) {
            watch_.report(failed);
            giveUp(failed);
            return false;
        }
        const GameManager& board = game_.board();
        if (std::any_of(board.clickables.begin(), board.clickables.end(),
                        [](const ClickableObject* car) {
                            return car && (car->myParkField || car->atPark || car->isFull);
                        }))
            watch_.report("a car left its cell before the level started");
        watch_.levelStarted();
        return true;
    }

    // Taps until the level ends, the finger restarts it, or nothing can change any more.
    void level() {
        while (game_.outcome() == Outcome::Playing && game_.framesLeft()) {
            if (game_.levelFrame() >= kMaxLevelFrames) {
                giveUp("no end within " + std::to_string(kMaxLevelFrames) + " frames");
                return;
            }
            // Mostly quick taps while things move, now and then one once all is still.
            const int roll = random_.below(100);
            if (roll < 15) {
                game_.runUntil(
                    [&] { return game_.atRest() || game_.outcome() != Outcome::Playing; },
                    kMaxLevelFrames - game_.levelFrame());
                if (game_.outcome() != Outcome::Playing) break;
                if (game_.atRest() && deadBoard()) {
                    giveUp(game_.board().GetEmptyMiddleField()
                               ? "at rest with no car that can leave"
                               : "at rest with every open slot taken");
                    return;
                }
            } else {
                wait(roll < 80   ? random_.between(0, 6)
                     : roll < 95 ? random_.between(7, 30)
                                 : random_.between(31, 90));
            }
            // A long wait can outlast the end of the level and its panel's delay: the
            // panel then covers RESTART, so the level's end is what counts.
            if (game_.outcome() != Outcome::Playing) break;
            if (random_.below(1000) < 5) {
                record_.end = GameEnd::Restarted;
                return;
            }
            tapSomewhere(record_.taps);
            if (game_.reloading()) {
                record_.end = GameEnd::Restarted;
                return;
            }
        }
        if (game_.outcome() != Outcome::Playing)
            record_.end = game_.outcome() == Outcome::Won ? GameEnd::Won : GameEnd::Lost;
    }

    bool deadBoard() const {
        GameManager& board = game_.board();
        if (!board.GetEmptyMiddleField()) return true;
        return std::none_of(board.clickables.begin(), board.clickables.end(),
                            [&](const ClickableObject* car) {
                                return car && standing(board, *car) && car->IsClickable();
                            });
    }

    // The end of the game: taps while the end panel comes, then its button; or the
    // restart button, mid-level, during the end or on a stuck board. False when no press
    // was possible.
    bool leave(const std::function<void()>& prepareNext) {
        Button button = kRestartButton;
        const bool ended = record_.end == GameEnd::Won || record_.end == GameEnd::Lost;
        if (ended && !(random_.chance(10) && shown(kRestartButton))) {
            const int taps = random_.below(4);
            for (int i = 0; i < taps && !game_.reloading(); ++i) {
                wait(random_.between(0, 30));
                tapSomewhere(record_.taps);
            }
            if (game_.runUntil([&] { return game_.ended() || game_.reloading(); },
                               kEndPanelFrames)) {
                if (!game_.reloading()) {
                    watch_.checkSaveFile();
                    wait(random_.between(0, 20));
                }
                button = record_.end == GameEnd::Won ? kWinNextButton : kLoseRetryButton;
            } else {
                watch_.report("no end panel within " + std::to_string(kEndPanelFrames) +
                              " frames of the end");
            }
        }
        watch_.leaving();
        prepareNext();
        record_.pressFrame = game_.levelFrame();
        if (game_.reloading()) {
            // The last tap landed on a button that reloads the scene.
            record_.press = "tap";
            return true;
        }
        record_.press = button.name;
        const bool restartInEnd = ended && std::string_view(button.path) == kRestartButton.path;
        if (!press(button)) return false;
        // RESTART pressed in the end's delay can meet the end panel coming up under the
        // finger: the release lands on the panel and is no click, as for a player. The
        // panel's own button takes over.
        if (restartInEnd && !game_.reloading()) {
            if (!game_.runUntil([&] { return game_.ended(); }, kEndPanelFrames)) {
                watch_.report("RESTART did not reload and no end panel came");
                return false;
            }
            button = record_.end == GameEnd::Won ? kWinNextButton : kLoseRetryButton;
            record_.press = button.name;
            if (!press(button)) return false;
        }
        // A finger that keeps tapping while the screen fades.
        if (random_.chance(30)) {
            wait(random_.between(0, 10));
            const auto [x, y] = pickCell();
            game_.tapCell(x, y);
        }
        return true;
    }

    HeadlessGame& game_;
    SoakWatch& watch_;
    SoakRandom& random_;
    SoakGame& record_;
};

}  // namespace

std::string_view gameEndName(GameEnd end) {
    switch (end) {
        case GameEnd::Won:
            return "won";
        case GameEnd::Lost:
            return "lost";
        case GameEnd::Restarted:
            return "restarted";
        case GameEnd::Stuck:
            break;
    }
    return "stuck";
}

bool playSoakGame(HeadlessGame& game, SoakWatch& watch, SoakRandom& random, SoakGame& record,
                  const std::function<void()>& prepareNext) {
    return Finger(game, watch, random, record).play(prepareNext);
}

}  // namespace carpool::play
