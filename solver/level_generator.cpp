/*
 * Checks the options for a level, then searches for one of the asked band by drafting, measuring
 * and correcting. A step makes one draft: a grid, shared by several drafts, gets passengers laid
 * out for an order in which its cars can leave, and the measured band moves the spread for the
 * next draft. All draws come from one random stream started at the seed, so adding or reordering a
 * draw changes the levels that seeds give. The search ends at the first draft in the band, at a
 * solver error or when the attempts run out.
 */
#include "solver/level_generator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/files/data_limits.hpp"
#include "solver/difficulty_band.hpp"
#include "solver/generate_layout.hpp"
#include "solver/generate_passengers.hpp"

namespace carpool::solver {

namespace {

namespace limits = platform::limits;

constexpr int kCarColourCount = static_cast<int>(kCarColors.size());
// Drafts of passengers tried on one drawn grid before another grid is drawn.
constexpr int kDraftsPerLayout = 6;
// How far the spread moves after a draft that missed its band: the first step, and the
// least it halves to when the drafts fall on either side of the band in turn.
constexpr double kFirstStep = 0.4;
constexpr double kLeastStep = 0.05;
// A band beyond the hardest: the draft could not be won.
constexpr int kUnwinnable = kHardestBand + 1;

// One column fewer than the grid's width, held to 2 to 6: width 2 gives 2, width 5 gives 4, width
// 9 gives 6.
int defaultColumns(int width) {
    return std::clamp(width - 1, 2, 6);
}

std::string sizeText(const GenerateOptions& o) {
    return std::to_string(o.width) + "x" + std::to_string(o.height);
}

// "3 from level 1, 4 from level 3, 5 from level 5".
std::string openedSlots(const SceneData::Settings& scene) {
    std::vector<int> levels = scene.needLevels;
    std::sort(levels.begin(), levels.end());
    std::string text;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Slots that open at the same level are named once, by the last of them, so the text lists
        // just the counts levelNumberForSlots accepts. Needs of 1, 1, 1, 3, 5 skip the first two
        // and give the example above.
        if (i + 1 < levels.size() && levels[i + 1] <= std::max(levels[i], 1)) continue;
        if (!text.empty()) text += ", ";
        text += std::to_string(i + 1) + " from level " + std::to_string(std::max(levels[i], 1));
    }
    return text.empty() ? "none" : text;
}

struct ShapeCounts {
    int cars = 0;           // cars' cells
    int carsBelowExit = 0;  // of them, below the exit row
    int tubes = 0;          // tubes drawn in the shape
};

ShapeCounts countCells(const GenerateOptions& o) {
    // A filled grid counts a car in each cell, one row of them being the exit row: 5x6 gives 30
    // cars, 25 of them below it.
    if (!o.shape) return {o.width * o.height, o.width * (o.height - 1), 0};
    ShapeCounts counts;
    for (int y = 0; y < o.shape->height; ++y)
        for (int x = 0; x < o.shape->width; ++x) {
            const LevelSketch::Cell cell = o.shape->at(x, y);
            if (cell == LevelSketch::Cell::Car) {
                ++counts.cars;
                // The last row, at the highest y, is the exit row, so its cars are left out.
                if (y + 1 < o.shape->height) ++counts.carsBelowExit;
            }
            if (cell == LevelSketch::Cell::Tube) ++counts.tubes;
        }
    return counts;
}

}  // namespace

// The level number at which exactly this many slots are open, or 0 when there is none. Sorted, the
// need at index slots - 1 opens the last slot wanted, and needs below 1 count as 1. With needs 0,
// 1, 1, 3, three slots give level 1 and four give level 3, but two give 0 because the third opens
// at level 1 as well.
int levelNumberForSlots(const SceneData::Settings& scene, int slots) {
    std::vector<int> levels = scene.needLevels;
    std::sort(levels.begin(), levels.end());
    if (slots < 1 || slots > static_cast<int>(levels.size())) return 0;
    const int opens = std::max(levels[static_cast<std::size_t>(slots - 1)], 1);
    // The next slot must not open at the same level.
    if (slots < static_cast<int>(levels.size()) && levels[static_cast<std::size_t>(slots)] <= opens)
        return 0;
    return opens;
}

// With no count given, this is the number of slots open from level 1. A negative count ends up
// here too, which is why checkGenerateOptions also tests the option itself.
int slotsAsked(const GenerateOptions& options, const SceneData::Settings& scene) {
    if (options.slots > 0) return options.slots;
    return static_cast<int>(std::count_if(scene.needLevels.begin(), scene.needLevels.end(),
                                          [](int need) { return need <= 1; }));
}

// Returns an empty string for options that can be used, else one line about the first rule broken.
// The sides are bounded before countCells multiplies them.
std::string checkGenerateOptions(const GenerateOptions& o, const SceneData::Settings& scene) {
    const int side = limits::kMaxGridSide;
    if (o.width < 2 || o.height < 2 || o.width > side || o.height > side)
        return "--size " + sizeText(o) + ": a grid has 2 to " + std::to_string(side) +
               " columns and rows (platform/files/data_limits.hpp)";
    if (o.colours < 1 || o.colours > kCarColourCount)
        return "--colors " + std::to_string(o.colours) + ": there are 1 to " +
               std::to_string(kCarColourCount) + " car colours";
    if (o.tubes < 0 || o.blocks < 0) return "--tubes and --blocks count cells: 0 or more";
    if (o.shape && (o.shape->width != o.width || o.shape->height != o.height))
        return "--size " + sizeText(o) + ": the shape '" + o.shape->name + "' is " +
               std::to_string(o.shape->width) + "x" + std::to_string(o.shape->height);
    const ShapeCounts cells = countCells(o);
    const std::string grid = o.shape ? "the shape '" + o.shape->name + "'" : sizeText(o);
    // A tube needs two cells, its own and its mouth. A filled 5x6 grid has 25 cells below the exit
    // row, so 3 blocks and 11 tubes just fit (3 + 22), while a twelfth tube is refused.
    if (o.blocks + 2 * o.tubes > cells.carsBelowExit)
        return "--blocks " + std::to_string(o.blocks) + " --tubes " + std::to_string(o.tubes) +
               ": blocks, tubes and the tubes' mouths need " +
               std::to_string(o.blocks + 2 * o.tubes) + " cells below the exit row, " + grid +
               " has " + std::to_string(cells.carsBelowExit);
    // Mouths are not taken off, as they count as car cells here: 5x6 with 3 blocks and 2 tubes
    // leaves 25.
    const int gridCars = cells.cars - o.blocks - o.tubes;
    if (gridCars < o.colours)
        return "--colors " + std::to_string(o.colours) + ": " + grid + " with " +
               std::to_string(o.blocks + o.tubes) + (o.shape ? " more" : "") +
               " blocks and tubes has room for " + std::to_string(gridCars) +
               " cars, fewer than the colours";
    // The upper bound takes each tube, asked for or drawn in the shape, as full: 25 cars on the
    // grid and 2 tubes of 4 make 33.
    const int mostCars = gridCars + (o.tubes + cells.tubes) * kMaxDrawnTubeCars;
    if (mostCars > limits::kMaxLevelCars)
        return "--size " + sizeText(o) + ": up to " + std::to_string(mostCars) +
               " cars with the tubes' cars; a level holds at most " +
               std::to_string(limits::kMaxLevelCars);
    // 0 passes, and the constructor then picks the count from the grid's width.
    if (o.columns < 0 || o.columns > limits::kMaxTopColumns)
        return "--columns " + std::to_string(o.columns) + ": 1 to " +
               std::to_string(limits::kMaxTopColumns) + " passenger columns";
    if (o.difficulty < kEasiestBand || o.difficulty > kHardestBand)
        return "--difficulty " + std::to_string(o.difficulty) + ": bands are " +
               std::to_string(kEasiestBand) + " to " + std::to_string(kHardestBand);
    if (o.maxAttempts < 1 || o.maxAttempts > kMaxAttempts)
        return "--max-attempts " + std::to_string(o.maxAttempts) + ": 1 to " +
               std::to_string(kMaxAttempts);
    if (o.maxStates < 1 || o.maxStates > kMaxStatesLimit)
        return "--max-states " + std::to_string(o.maxStates) + ": 1 to " +
               std::to_string(kMaxStatesLimit);
    const int slots = slotsAsked(o, scene);
    if (o.slots < 0 || levelNumberForSlots(scene, slots) == 0)
        return "--slots " + std::to_string(slots) +
               ": the game scene never opens exactly that many slots (it opens " +
               openedSlots(scene) + ")";
    return {};
}

// request_ points at the shape held inside options_, so options_ must be initialised first and
// stay in place while grids are drawn. The starting spread runs evenly over the bands, from 0 for
// the easiest to kMaxSpread for the hardest; a band halfway between starts at 1.
LevelGeneration::LevelGeneration(GenerateOptions options, const SceneData::Settings& scene)
    : options_(std::move(options)),
      request_{options_.width, options_.height, options_.colours,
               options_.tubes, options_.blocks, options_.shape ? &*options_.shape : nullptr},
      columns_(options_.columns > 0 ? options_.columns : defaultColumns(options_.width)),
      random_(options_.seed),
      // Harder bands start more spread; each miss moves the spread towards the band.
      spread_(kMaxSpread * (options_.difficulty - kEasiestBand) / (kHardestBand - kEasiestBand)),
      step_(kFirstStep) {
    // The slot count reaches the solver as a level number, the one at which the scene has that
    // many slots open.
    report_.levelNumber = levelNumberForSlots(scene, slotsAsked(options_, scene));
    solveOptions_.scene = scene;
    solveOptions_.levelNumber = report_.levelNumber;
    solveOptions_.maxStates = options_.maxStates;
    onLayout_ = kDraftsPerLayout;  // the first draft draws a grid
}

bool LevelGeneration::done() const {
    return finished_;
}

// Makes at most one draft and returns true once the search is over; calls after that change
// nothing.
bool LevelGeneration::step() {
    if (finished_) return true;
    if (report_.attempts >= options_.maxAttempts) {
        giveUp();
        return true;
    }
    report_.attempts += 1;
    // With 6 drafts to a grid, the counter goes from 1 to 6 and the seventh draft draws anew.
    if (onLayout_ == kDraftsPerLayout) {
        layout_ = drawLayout(request_, random_);
        onLayout_ = 0;
    }
    ++onLayout_;
    // A failed draw still uses up an attempt. Setting the counter to its limit makes the next step
    // draw again instead of finding the same empty layout.
    if (!layout_) {
        onLayout_ = kDraftsPerLayout;
        return finishIfOutOfDrafts();
    }
    // Works on a copy, so the kept grid has no passengers when the next draft starts from it.
    LevelSketch sketch = *layout_;
    sketch.design = options_.design;
    // The more spread, the more the order wanders from the nearest cars.
    const double wander = std::clamp(spread_ - 1.0, 0.0, 1.0);
    const std::vector<ColorType> order = leavingOrder(sketch, wander, random_);
    sketch.columns = arrangePassengers(order, columns_, spread_, random_);
    LevelScriptable level = decodeSketch(sketch);
    LevelMeasure measure = measureLevel(level, solveOptions_);
    report_.states += measure.solved.states;
    // A solver error ends the whole search instead of costing one draft.
    if (!measure.solved.error.empty()) {
        report_.error = measure.solved.error;
        finished_ = true;
        return true;
    }
    // Ranking an unwinnable draft one past the hardest band makes it steer the spread down, as a
    // draft that is too hard does.
    const int band = measure.solved.result == SolveResult::Unwinnable ? kUnwinnable : measure.band;
    // The spread stays as it is, since an unmeasured draft does not tell on which side of the band
    // it fell.
    if (band == 0) {
        ++unknown_;  // too many states to measure: another grid
        onLayout_ = kDraftsPerLayout;
        return finishIfOutOfDrafts();
    }
    // 0 means no band seen yet; of two equally near bands the earlier is kept.
    if (report_.closestBand == 0 ||
        std::abs(band - options_.difficulty) < std::abs(report_.closestBand - options_.difficulty))
        report_.closestBand = band;
    if (band == options_.difficulty) {
        report_.sketch = std::move(sketch);
        report_.level = std::move(level);
        report_.measure = std::move(measure);
        report_.band = band;
        finished_ = true;
        return true;
    }
    // Too easy raises the spread, too hard lowers it, and a change of side halves the step first.
    // Wanting band 5, a draft of band 3 adds 0.4; band 7 next takes off 0.2. The step goes 0.4,
    // 0.2, 0.1, 0.05 and never grows again, even on a new grid.
    const int miss = band < options_.difficulty ? -1 : 1;
    if (lastMiss_ != 0 && miss != lastMiss_) step_ = std::max(step_ / 2.0, kLeastStep);
    lastMiss_ = miss;
    spread_ = std::clamp(spread_ - miss * step_, 0.0, kMaxSpread);
    return finishIfOutOfDrafts();
}

// Checked after the draft, so the step that uses the last attempt already returns true.
bool LevelGeneration::finishIfOutOfDrafts() {
    if (report_.attempts < options_.maxAttempts) return false;
    giveUp();
    return true;
}

void LevelGeneration::giveUp() {
    finished_ = true;
    report_.error = "no level of band " + std::to_string(options_.difficulty) + " in " +
                    std::to_string(options_.maxAttempts) + " drafts (";
    // Still 0 when each draft either had no grid or went unmeasured.
    if (report_.closestBand == 0)
        report_.error +=
            "none was proven winnable within " + std::to_string(options_.maxStates) + " states";
    else if (report_.closestBand == kUnwinnable)
        report_.error += "the nearest could not be won";
    else
        report_.error += "the nearest was band " + std::to_string(report_.closestBand);
    // Left out when no band was seen, as the text then names the state limit already.
    if (unknown_ > 0 && report_.closestBand != 0)
        report_.error += "; " + std::to_string(unknown_) + " past " +
                         std::to_string(options_.maxStates) + " states";
    report_.error += "): try another seed, size, colours or slots";
}

GenerateReport generateLevel(const GenerateOptions& options, const SceneData::Settings& scene) {
    LevelGeneration generation(options, scene);
    // The loop ends because each unfinished step uses up one of a limited number of attempts.
    while (!generation.step()) {
    }
    return std::move(generation).report();
}

}  // namespace carpool::solver
