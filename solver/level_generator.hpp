#pragma once
// Levels made to order: a grid of a given size, colours, tubes and blocks is drawn from
// one seed, its passenger columns laid out for an order the cars can leave in, and the
// result, decoded from its two images as `carpool-tool new` decodes them, is solved at the
// level number where the game scene opens the slots asked for. Drafts are drawn until one
// is winnable in the difficulty band asked for, within a budget of drafts and of solver
// states per draft. The same options give the same level.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/level_scriptable.hpp"
#include "board/scene_data.hpp"
#include "solver/difficulty_band.hpp"
#include "solver/generate_layout.hpp"
#include "solver/level_shape.hpp"
#include "solver/level_sketch.hpp"
#include "solver/seeded_random.hpp"
#include "solver/solve.hpp"

namespace carpool::solver {

inline constexpr int kDefaultAttempts = 300;
inline constexpr int kMaxAttempts = 100'000;
inline constexpr std::size_t kDefaultStatesPerAttempt = 500'000;

struct GenerateOptions {
    std::uint64_t seed = 0;
    int width = 0;
    int height = 0;
    // The picture the grid is cut to; its size is the grid's (width and height are set
    // from it). None: a filled grid of width x height.
    std::optional<LevelShape> shape;
    int colours = 1;
    int tubes = 0;
    int blocks = 0;
    // Open slots the level is played with; 0 takes those the scene opens at level 1.
    int slots = 0;
    int difficulty = 1;  // band, solver/difficulty_band.hpp
    // Passenger columns; 0 takes one fewer than the grid's columns, 2 to 6.
    int columns = 0;
    Design design = Design::Car;
    int maxAttempts = kDefaultAttempts;
    std::size_t maxStates = kDefaultStatesPerAttempt;  // per draft's solve
};

// The first problem of the options against the limits and the scene's slots, as one line
// naming the option ("--size 20x4: ..."); empty when they can be generated from.
std::string checkGenerateOptions(const GenerateOptions& options, const SceneData::Settings& scene);

// The first level number at which the scene opens exactly `slots` slots; 0 when it never does.
int levelNumberForSlots(const SceneData::Settings& scene, int slots);
// The open slots the options ask for (their default resolved).
int slotsAsked(const GenerateOptions& options, const SceneData::Settings& scene);

struct GenerateReport {
    std::optional<LevelSketch> sketch;  // the level found
    LevelScriptable level;              // its asset, decoded from its images
    LevelMeasure measure;               // its proof and difficulty
    int band = 0;
    int levelNumber = 0;     // the level number it was solved at
    int attempts = 0;        // drafts made
    std::size_t states = 0;  // solver states over all drafts
    // When none was found: why, and the band of the draft nearest the one asked for
    // (0: no draft was solved in full; 11: the nearest could not be won).
    std::string error;
    int closestBand = 0;
};

// Options must have passed checkGenerateOptions.
GenerateReport generateLevel(const GenerateOptions& options, const SceneData::Settings& scene);

// generateLevel one draft at a time, for a caller that spreads the work over frames: the
// same options give the same level, however the steps are spread.
class LevelGeneration {
  public:
    // Options must have passed checkGenerateOptions.
    LevelGeneration(GenerateOptions options, const SceneData::Settings& scene);
    // The drawing request points into the options held here.
    LevelGeneration(const LevelGeneration&) = delete;
    LevelGeneration& operator=(const LevelGeneration&) = delete;
    // Makes and measures one draft; true once the generation is over (a level found, the
    // drafts spent or the solver refused), and from then on without doing anything.
    bool step();
    bool done() const;
    // What generateLevel returns; complete once done().
    const GenerateReport& report() const& { return report_; }
    GenerateReport report() && { return std::move(report_); }

  private:
    bool finishIfOutOfDrafts();
    void giveUp();

    GenerateOptions options_;
    LayoutRequest request_;
    int columns_;
    SeededRandom random_;
    SolveOptions solveOptions_;
    double spread_;
    double step_;
    int lastMiss_ = 0;  // -1: too easy, +1: too hard
    std::optional<LevelSketch> layout_;
    int unknown_ = 0;
    int onLayout_ = 0;
    bool finished_ = false;
    GenerateReport report_;
};

}  // namespace carpool::solver
