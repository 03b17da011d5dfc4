#pragma once
// A soak run split across processes: each part plays one range of the run's games (the
// game engine is one per process) and prints what the merge needs, and the merge gives
// the summary a single process would have printed for the seed, whatever the split: the
// counts, the time that runs out at the same game, the same games listed.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "play/soak_run.hpp"

namespace carpool::play {

// What a part tells of one game it played (the afterGame of its run).
nlohmann::ordered_json soakGameTally(const SoakGame& game);

// A part's output: {"error", "start_frames", "run_frames", "games": [tallies],
// "violation_games": [...], "stuck_games": [...]}.
nlohmann::ordered_json soakPartJson(const SoakSummary& summary, nlohmann::ordered_json tallies);

// A part that printed nothing readable (it crashed, say): the run ends before its games.
nlohmann::ordered_json brokenSoakPart(const std::string& error);

struct MergedSoak {
    SoakSummary summary;          // counts, error and time; its lists are in `json`
    nlohmann::ordered_json json;  // as soakSummaryJson prints it
    // Random levels a part kept for a game that the merged lists do not show.
    std::vector<std::filesystem::path> unlistedLevels;
};

// The parts in the order of their games, together covering the run `options`.
MergedSoak mergeSoakParts(const SoakOptions& options,
                          const std::vector<nlohmann::ordered_json>& parts);

}  // namespace carpool::play
