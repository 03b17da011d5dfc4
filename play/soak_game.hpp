#pragma once
// One soak game: a finger without a plan plays the level the game scene shows, from its
// menu to the press that reloads the scene. It taps grid cells at random moments (while
// cars drive, passengers walk and jump, cars pop and drive off, fades run and end panels
// come), now and then visits the settings, restarts mid-level or during the end, and
// presses the end panel's button through the screen. A SoakWatch checks every frame.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/level_scriptable.hpp"
#include "play/headless_game.hpp"
#include "play/soak_random.hpp"
#include "play/soak_watch.hpp"

namespace carpool::play {

// A level as the soak plays it.
struct SoakLevel {
    std::string name;            // "level03.json", or "random" for one made for the game
    std::filesystem::path file;  // the asset (a random one's is removed unless kept)
    std::shared_ptr<LevelScriptable> level;
    int number = 1;  // the level number it is played as (slots open by it)
};

enum class GameEnd { Won, Lost, Stuck, Restarted };
std::string_view gameEndName(GameEnd end);

struct SoakGame {
    int index = 0;
    std::uint64_t seed = 0;  // the game's own draws start from it
    SoakLevel level;
    // Taps on the menu, before PLAY; their frames count from the menu.
    std::vector<TapRecord> menuTaps;
    // Taps from PLAY until the press that ends the game; frames count from PLAY.
    std::vector<TapRecord> taps;
    std::string press;  // the button pressed at the end ("NextButton"), empty for none
    long long pressFrame = 0;
    GameEnd end = GameEnd::Stuck;
    std::string stuck;                  // why a stuck game was given up
    long long frames = 0;               // from the menu to the press and the new menu
    std::vector<SoakProblem> problems;  // filled in by the run, which watches the reload too
    // Frames of the session from this game's menu to the moment the run asks whether time
    // is up (right before the press), and to the next game's menu (the reload included):
    // what a run split across processes needs to tell when its time came.
    long long framesToCheck = 0;
    long long framesToNext = 0;
};

// Longest a level is played before the game counts as stuck.
constexpr long long kMaxLevelFrames = 5 * 60 * 60;

// Plays the game on the scene's level (game.level must be set: it names that level).
// `prepareNext` runs right before the press that reloads the scene, so that the next
// game's level is the one loaded. The watch must be the game's frame observer. False when
// the game could not be left by a press that reloads the scene (the session ends).
bool playSoakGame(HeadlessGame& game, SoakWatch& watch, SoakRandom& random, SoakGame& record,
                  const std::function<void()>& prepareNext);

}  // namespace carpool::play
