/*
 * Turns played games into JSON a part can print, and folds the parts' JSON back into one summary.
 * The merge walks the tallies in game order and runs the session's clock again over them, which
 * decides the last game that counts. Only then does it pick the listed games, since a part may
 * have played past that point.
 */
#include "play/soak_parts.hpp"

#include <set>

namespace carpool::play {

nlohmann::ordered_json soakGameTally(const SoakGame& game) {
    return {{"game", game.index},
            {"end", std::string(gameEndName(game.end))},
            {"random", game.level.name == "random"},
            {"problems", game.problems.size()},
            {"frames", game.frames},
            {"to_check", game.framesToCheck},
            {"to_next", game.framesToNext}};
}

nlohmann::ordered_json soakPartJson(const SoakSummary& summary, nlohmann::ordered_json tallies) {
    const nlohmann::ordered_json listed = soakSummaryJson(summary);
    nlohmann::ordered_json out;
    // Written even when empty, unlike in the summary's JSON, where a run without an error has no
    // such key.
    out["error"] = summary.error;
    out["start_frames"] = summary.startFrames;
    out["run_frames"] = summary.runFrames;
    out["games"] = std::move(tallies);
    out["violation_games"] = listed["violation_games"];
    out["stuck_games"] = listed["stuck_games"];
    return out;
}

// The error must not be empty: with no games and no error, the merge would pass on to the next
// part.
nlohmann::ordered_json brokenSoakPart(const std::string& error) {
    return {{"error", error},
            {"start_frames", 0},
            {"run_frames", 0},
            {"games", nlohmann::ordered_json::array()},
            {"violation_games", nlohmann::ordered_json::array()},
            {"stuck_games", nlohmann::ordered_json::array()}};
}

MergedSoak mergeSoakParts(const SoakOptions& options,
                          const std::vector<nlohmann::ordered_json>& parts) {
    MergedSoak merged;
    SoakSummary& s = merged.summary;
    s.options = options;
    const int last = options.firstGame + options.games - 1;
    // The session's clock as one process would have run it: its start, then each game's
    // frames to the next menu; a game asks whether time is up right before its press.
    long long clock = parts.empty() ? 0 : parts.front().value("start_frames", 0LL);
    // One before the first game, so that no listed game passes the test below when no tally was
    // read.
    int lastPlayed = options.firstGame - 1;
    bool over = false;
    for (const nlohmann::ordered_json& part : parts) {
        const long long runFrames = part.value("run_frames", 0LL);
        for (const nlohmann::ordered_json& game : part["games"]) {
            lastPlayed = game["game"].get<int>();
            ++s.games;
            s.frames += game["frames"].get<long long>();
            if (!game["random"].get<bool>()) ++s.shippedGames;
            if (game["problems"].get<int>() > 0) ++s.violationGames;
            const std::string end = game["end"];
            if (end == gameEndName(GameEnd::Won))
                ++s.won;
            else if (end == gameEndName(GameEnd::Lost))
                ++s.lost;
            else if (end == gameEndName(GameEnd::Restarted))
                ++s.restarted;
            else
                ++s.stuck;
            // Comes before the time test because a run does not look at the time on its last game,
            // so that game never sets timeUp.
            if (lastPlayed == last) {
                over = true;
                break;
            }
            // The game that meets the limit is already counted. With a start of 100, 1150 run
            // frames and games of to_check 500 and to_next 600, the first asks at 600 and moves
            // the clock to 700; the second asks at 1200 and ends the run.
            if (clock + game["to_check"].get<long long>() >= runFrames) {
                s.timeUp = true;
                over = true;
                break;
            }
            clock += game["to_next"].get<long long>();
        }
        if (over) break;
        // A part stops early only on an error (its own clock is behind the session's).
        if (const std::string error = part.value("error", ""); !error.empty()) {
            s.error = error;
            break;
        }
    }

    merged.json = soakSummaryJson(s);
    std::set<std::string> shown;
    std::set<std::string> unshown;
    for (const char* key : {"violation_games", "stuck_games"}) {
        nlohmann::ordered_json listed = nlohmann::ordered_json::array();
        for (const nlohmann::ordered_json& part : parts)
            for (const nlohmann::ordered_json& game : part[key]) {
                const bool random = game["level"] == "random";
                const std::string file = game["level_file"];
                // Each part lists its own first kListedGames, so taking them in part order finds
                // the first ones of the whole run.
                if (game["game"].get<int>() <= lastPlayed && listed.size() < kListedGames) {
                    listed.push_back(game);
                    if (random) shown.insert(file);
                } else if (random) {
                    unshown.insert(file);
                }
            }
        merged.json[key] = std::move(listed);
    }
    // A game with problems that also got stuck is in both lists; cut from one but shown in the
    // other, its level is still needed.
    for (const std::string& file : unshown)
        if (!shown.count(file)) merged.unlistedLevels.emplace_back(file);
    return merged;
}

}  // namespace carpool::play
