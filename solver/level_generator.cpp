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
    if (!o.shape) return {o.width * o.height, o.width * (o.height - 1), 0};
    ShapeCounts counts;
    for (int y = 0; y < o.shape->height; ++y)
        for (int x = 0; x < o.shape->width; ++x) {
            const LevelSketch::Cell cell = o.shape->at(x, y);
            if (cell == LevelSketch::Cell::Car) {
                ++counts.cars;
                if (y + 1 < o.shape->height) ++counts.carsBelowExit;
            }
            if (cell == LevelSketch::Cell::Tube) ++counts.tubes;
        }
    return counts;
}

}  // namespace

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

int slotsAsked(const GenerateOptions& options, const SceneData::Settings& scene) {
    if (options.slots > 0) return options.slots;
    return static_cast<int>(std::count_if(scene.needLevels.begin(), scene.needLevels.end(),
                                          [](int need) { return need <= 1; }));
}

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
    if (o.blocks + 2 * o.tubes > cells.carsBelowExit)
        return "--blocks " + std::to_string(o.blocks) + " --tubes " + std::to_string(o.tubes) +
               ": blocks, tubes and the tubes' mouths need " +
               std::to_string(o.blocks + 2 * o.tubes) + " cells below the exit row, " + grid +
               " has " + std::to_string(cells.carsBelowExit);
    const int gridCars = cells.cars - o.blocks - o.tubes;
    if (gridCars < o.colours)
        return "--colors " + std::to_string(o.colours) + ": " + grid + " with " +
               std::to_string(o.blocks + o.tubes) + (o.shape ? " more" : "") +
               " blocks and tubes has room for " + std::to_string(gridCars) +
               " cars, fewer than the colours";
    const int mostCars = gridCars + (o.tubes + cells.tubes) * kMaxDrawnTubeCars;
    if (mostCars > limits::kMaxLevelCars)
        return "--size " + sizeText(o) + ": up to " + std::to_string(mostCars) +
               " cars with the tubes' cars; a level holds at most " +
               std::to_string(limits::kMaxLevelCars);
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

GenerateReport generateLevel(const GenerateOptions& options, const SceneData::Settings& scene) {
    GenerateReport report;
    report.levelNumber = levelNumberForSlots(scene, slotsAsked(options, scene));
    SolveOptions solveOptions;
    solveOptions.scene = scene;
    solveOptions.levelNumber = report.levelNumber;
    solveOptions.maxStates = options.maxStates;

    const LayoutRequest request{options.width,   options.height,
                                options.colours, options.tubes,
                                options.blocks,  options.shape ? &*options.shape : nullptr};
    const int columns = options.columns > 0 ? options.columns : defaultColumns(options.width);
    SeededRandom random(options.seed);
    // Harder bands start more spread; each miss moves the spread towards the band.
    double spread =
        kMaxSpread * (options.difficulty - kEasiestBand) / (kHardestBand - kEasiestBand);
    double step = kFirstStep;
    int lastMiss = 0;  // -1: too easy, +1: too hard
    std::optional<LevelSketch> layout;
    int unknown = 0;
    int onLayout = kDraftsPerLayout;
    for (int attempt = 0; attempt < options.maxAttempts; ++attempt) {
        report.attempts = attempt + 1;
        if (onLayout == kDraftsPerLayout) {
            layout = drawLayout(request, random);
            onLayout = 0;
        }
        ++onLayout;
        if (!layout) {
            onLayout = kDraftsPerLayout;
            continue;
        }
        LevelSketch sketch = *layout;
        sketch.design = options.design;
        // The more spread, the more the order wanders from the nearest cars.
        const double wander = std::clamp(spread - 1.0, 0.0, 1.0);
        const std::vector<ColorType> order = leavingOrder(sketch, wander, random);
        sketch.columns = arrangePassengers(order, columns, spread, random);
        LevelScriptable level = decodeSketch(sketch);
        LevelMeasure measure = measureLevel(level, solveOptions);
        report.states += measure.solved.states;
        if (!measure.solved.error.empty()) {
            report.error = measure.solved.error;
            return report;
        }
        const int band =
            measure.solved.result == SolveResult::Unwinnable ? kUnwinnable : measure.band;
        if (band == 0) {
            ++unknown;  // too many states to measure: another grid
            onLayout = kDraftsPerLayout;
            continue;
        }
        if (report.closestBand == 0 ||
            std::abs(band - options.difficulty) < std::abs(report.closestBand - options.difficulty))
            report.closestBand = band;
        if (band == options.difficulty) {
            report.sketch = std::move(sketch);
            report.level = std::move(level);
            report.measure = std::move(measure);
            report.band = band;
            return report;
        }
        const int miss = band < options.difficulty ? -1 : 1;
        if (lastMiss != 0 && miss != lastMiss) step = std::max(step / 2.0, kLeastStep);
        lastMiss = miss;
        spread = std::clamp(spread - miss * step, 0.0, kMaxSpread);
    }
    report.error = "no level of band " + std::to_string(options.difficulty) + " in " +
                   std::to_string(options.maxAttempts) + " drafts (";
    if (report.closestBand == 0)
        report.error +=
            "none was proven winnable within " + std::to_string(options.maxStates) + " states";
    else if (report.closestBand == kUnwinnable)
        report.error += "the nearest could not be won";
    else
        report.error += "the nearest was band " + std::to_string(report.closestBand);
    if (unknown > 0 && report.closestBand != 0)
        report.error += "; " + std::to_string(unknown) + " past " +
                        std::to_string(options.maxStates) + " states";
    report.error += "): try another seed, size, colours or slots";
    return report;
}

}  // namespace carpool::solver
