#pragma once
// Every size limit on the data the game and its tools read, in one table. Each is applied
// before anything is allocated for what it bounds: file sizes before a file is read, image
// sides before pixels are decoded, list lengths before a list is built.
//
// The grid limit is the largest side whose costliest board (bench/largest_board.hpp) the
// game builds, and taps, within one 16 ms frame in a release build; the figures are in
// bench/largest_board_bench.cpp. Building is what bounds it: every tap's clickability
// check is one search over the board.

#include <cstddef>

namespace platform::limits {

// The bottom grid: columns and rows, and cells.
inline constexpr int kMaxGridSide = 24;
inline constexpr int kMaxGridCells = kMaxGridSide * kMaxGridSide;
// Cars of one level, on the grid and inside its tubes together, and inside one tube.
inline constexpr int kMaxLevelCars = kMaxGridCells;
inline constexpr int kMaxTubeCars = 32;
// Tube entries: at most one per grid cell.
inline constexpr int kMaxTubes = kMaxGridCells;
// Passenger columns, and places in one column. A winnable level has three passengers per
// car, so no level needs more than that in all columns together.
inline constexpr int kMaxTopColumns = 16;
inline constexpr int kMaxPassengers = 3 * kMaxLevelCars;
inline constexpr int kMaxPassengersPerColumn = kMaxPassengers;
// Entries of the decoded top image: every place of every column, passenger or not.
inline constexpr int kMaxTopPlaces = kMaxTopColumns * kMaxPassengersPerColumn;

// The game scene: parking slots, levels in the level list, keys of an authored curve.
inline constexpr int kMaxSlots = 16;
inline constexpr int kMaxLevels = 1000;
inline constexpr int kMaxCurveKeys = 64;

// Images. Level images are one pixel per cell or place, so their sides are the grid's and
// the columns' limits: decoding can never make more cells than a level may have.
struct ImageLimits {
    int maxWidth;
    int maxHeight;
};
inline constexpr ImageLimits kBottomImage{kMaxGridSide, kMaxGridSide};
inline constexpr ImageLimits kTopImage{kMaxTopColumns, kMaxPassengersPerColumn};
// Any other picture (textures, screenshots read back).
inline constexpr ImageLimits kAnyImage{2048, 2048};

// Files read whole, by kind. A level asset at the limits above, every place of the top
// image listed, is about 1.95 MiB as the tool writes it; the others are a few kilobytes.
inline constexpr std::size_t kKiB = 1024;
inline constexpr std::size_t kMaxLevelAssetBytes = 2 * 1024 * kKiB;
inline constexpr std::size_t kMaxImageFileBytes = 1024 * kKiB;
inline constexpr std::size_t kMaxSceneDataBytes = 64 * kKiB;
inline constexpr std::size_t kMaxLevelListBytes = 64 * kKiB;
inline constexpr std::size_t kMaxSettingsBytes = 64 * kKiB;
inline constexpr std::size_t kMaxTextStylesBytes = 64 * kKiB;
inline constexpr std::size_t kMaxFontMetricsBytes = 256 * kKiB;
// Glyphs and kerning pairs of one baked font.
inline constexpr int kMaxFontGlyphs = 4096;
inline constexpr int kMaxFontKerningPairs = 65536;
inline constexpr std::size_t kMaxSaveFileBytes = 64 * kKiB;
inline constexpr std::size_t kMaxPreferencesBytes = 4 * kKiB;
// A sound file (the music loop is the largest, about 100 KiB).
inline constexpr std::size_t kMaxSoundFileBytes = 2 * 1024 * kKiB;

// Nesting of objects and lists in a JSON file; the game's files need five.
inline constexpr int kMaxJsonDepth = 16;

}  // namespace platform::limits
