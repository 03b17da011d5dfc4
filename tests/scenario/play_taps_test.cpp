// Boards played through the play function, in-process: what each tap did, the pace of
// the taps (at rest, after a gap, at given frames), the level number a run starts from,
// and the requests that are refused before anything is played.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/game_manager.hpp"
#include "cars/clickable_object.hpp"
#include "play/headless_game.hpp"
#include "play/play_level.hpp"
#include "shell/save_file.hpp"
#include "support/board_layout.hpp"
#include "support/board_queries.hpp"
#include "support/game_scene_run.hpp"
#include "support/temp_folder.hpp"

namespace carpool::play {
namespace {

using testing::BoardLayout;

PlayRequest request(const BoardLayout& layout, const std::string& taps) {
    PlayRequest r;
    r.level = testing::levelFromLayout(layout);
    r.sceneData = testing::GameSceneRun::sceneDataFor(layout);
    r.levelNumber = layout.level;
    const TapListResult list = parseTaps(taps);
    EXPECT_EQ(list.error, "");
    r.taps = list.taps;
    r.maxSeconds = 20.0;
    return r;
}

HeadlessGame::Options gameOptions(const BoardLayout& layout) {
    return {testing::levelFromLayout(layout),
            testing::GameSceneRun::sceneDataFor(layout),
            {},
            layout.level};
}

std::vector<std::string> results(const PlayReport& report) {
    std::vector<std::string> out;
    for (const TapRecord& tap : report.taps) out.emplace_back(tapResultName(tap.result));
    return out;
}

std::vector<long long> frames(const PlayReport& report) {
    std::vector<long long> out;
    for (const TapRecord& tap : report.taps) out.push_back(tap.frame);
    return out;
}

// Every kind of cell, three open slots; the grey car is walled in.
const BoardLayout kEveryCell{{"R.Y#",  // the exit row
                              "#B. ",  // a hole at the right
                              "G#.B"},
                             {},
                             {"RRR", "YYY", "BBBBBB", "GGG"}};

// Two cars that each fill up from their own column.
const BoardLayout kTwoCars{{"R.B"}, {}, {"RRR", "BBB"}};

TEST(PlayTaps, EachTapSaysWhatItDid) {
    PlayRequest r = request(kEveryCell, "0,0 0,1 3,1 1,2 0,2 2,2 1,1 3,0");
    // Quick taps: the three cars that leave still hold their slots at the last tap.
    r.gapSeconds = 0.1;
    const PlayReport report = playLevel(r);
    ASSERT_EQ(report.error, "");
    EXPECT_EQ(results(report), (std::vector<std::string>{"refused",  // walled in
                                                         "nothing",  // a block
                                                         "nothing",  // a hole
                                                         "nothing",  // an empty cell
                                                         "departed", "departed", "departed",
                                                         "full"}));  // a way out, no free slot
    EXPECT_EQ(frames(report), (std::vector<long long>{0, 6, 12, 18, 24, 30, 36, 42}));
    ASSERT_EQ(report.taps.size(), 8u);
    EXPECT_EQ(report.taps[7].x, 3);
    EXPECT_EQ(report.taps[7].y, 0);
}

TEST(PlayTaps, AStaleHighlightGivesNoPath) {
    HeadlessGame game(gameOptions(kEveryCell));
    ASSERT_EQ(game.startUp(), "");
    ASSERT_EQ(game.pressPlay(), "");
    ASSERT_TRUE(game.runUntil([&] { return game.atRest(); }));
    ClickableObject* walledIn = testing::carAt(game.board(), 0, 0);
    ASSERT_NE(walledIn, nullptr);
    ASSERT_FALSE(walledIn->IsClickable());
    // Shown as clickable although nothing leads out: the tap looks for the path itself.
    walledIn->SetClickable(true);
    const std::optional<TapRecord> tap = game.tapCell(0, 0);
    ASSERT_TRUE(tap);
    EXPECT_EQ(tap->result, TapResult::NoPath);
    EXPECT_EQ(game.log().count("NO PATH"), 1);
}

TEST(PlayTaps, ByDefaultATapWaitsUntilTheBoardIsAtRest) {
    // How long the first car takes to park in its slot.
    long long parked = 0;
    {
        HeadlessGame game(gameOptions(kTwoCars));
        ASSERT_EQ(game.startUp(), "");
        ASSERT_EQ(game.pressPlay(), "");
        ASSERT_TRUE(game.runUntil([&] { return game.atRest(); }));
        ClickableObject* first = testing::carAt(game.board(), 0, 0);
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(game.tapCell(0, 0));
        ASSERT_TRUE(game.runUntil([&] { return first->atPark; }));
        parked = game.levelFrame();
    }
    ASSERT_GT(parked, kFramesPerTap);

    const PlayReport atRest = playLevel(request(kTwoCars, "0,0 2,0"));
    ASSERT_EQ(atRest.error, "");
    ASSERT_EQ(atRest.taps.size(), 2u);
    EXPECT_EQ(atRest.taps[0].frame, 0);
    EXPECT_GE(atRest.taps[1].frame, parked);

    PlayRequest quick = request(kTwoCars, "0,0 2,0");
    quick.gapSeconds = 0.0;  // the next press as soon as the last one is released
    const PlayReport gap = playLevel(quick);
    EXPECT_EQ(frames(gap), (std::vector<long long>{0, kFramesPerTap}));
    EXPECT_EQ(results(gap), (std::vector<std::string>{"departed", "departed"}));
}

TEST(PlayTaps, TapsAtTheirFramesReplayARunExactly) {
    const PlayReport first = playLevel(request(kTwoCars, "0,0 2,0"));
    ASSERT_EQ(first.error, "");
    ASSERT_EQ(first.taps.size(), 2u);

    std::vector<PlannedTap> timed;
    for (const TapRecord& tap : first.taps) timed.push_back({tap.x, tap.y, tap.frame});
    const TapListResult replayList = parseTimedTaps(formatTaps(timed));
    ASSERT_EQ(replayList.error, "");
    PlayRequest replay = request(kTwoCars, "");
    replay.taps = replayList.taps;
    const PlayReport second = playLevel(replay);

    ASSERT_EQ(second.error, "");
    EXPECT_EQ(frames(second), frames(first));
    EXPECT_EQ(results(second), results(first));
    EXPECT_EQ(second.outcome, first.outcome);
    EXPECT_EQ(second.coins, first.coins);
    EXPECT_EQ(second.seconds, first.seconds);
    EXPECT_EQ(logTexts(second.log), logTexts(first.log));
}

TEST(PlayTaps, TheLevelNumberOpensItsSlotsAndIsSaved) {
    // The third slot opens at level 3; three cars tapped quickly.
    BoardLayout layout{{"RBY"}, {}, {"RRR", "BBB", "YYY"}, {1, 1, 3}};
    for (int number : {1, 3}) {
        SCOPED_TRACE(number);
        const testing::TempFolder folder;
        layout.level = number;
        PlayRequest r = request(layout, "0,0 1,0 2,0");
        r.gapSeconds = 0.1;
        r.dataDir = folder.path();
        const PlayReport report = playLevel(r);
        ASSERT_EQ(report.error, "");
        EXPECT_EQ(results(report).back(), number >= 3 ? "departed" : "full");
        // The counter the run started from, one up after a win; the file says the same.
        EXPECT_EQ(report.level, number - 1 + (report.outcome == Outcome::Won ? 1 : 0));
        EXPECT_EQ(loadSaveFile(folder / "save.data").level, report.level);
    }
}

TEST(PlayTaps, RequestsThatCannotBePlayedSayWhy) {
    EXPECT_EQ(playLevel(request(kEveryCell, "0,2 4,0")).error,
              "tap 2 (4,0) is outside the 4 x 3 grid");
    EXPECT_EQ(playLevel(request(kEveryCell, "0,-1")).error,
              "tap 1 (0,-1) is outside the 4 x 3 grid");

    PlayRequest empty = request(kTwoCars, "");
    empty.level = std::make_shared<LevelScriptable>();
    const PlayReport refused = playLevel(empty);
    EXPECT_NE(refused.error.find("field_bottom: empty"), std::string::npos) << refused.error;
    EXPECT_TRUE(refused.taps.empty());

    PlayRequest tooLong = request(kTwoCars, "0,0");
    tooLong.maxSeconds = kMaxSecondsLimit * 2;
    EXPECT_NE(playLevel(tooLong).error, "");
}

TEST(TapList, ReadsBothFormsAndNamesTheFirstBadTap) {
    EXPECT_EQ(parseTaps(" 1,2\t3,0\n").taps,
              (std::vector<PlannedTap>{{1, 2, std::nullopt}, {3, 0, std::nullopt}}));
    EXPECT_EQ(parseTimedTaps("0:1,2 5:3,0").taps, (std::vector<PlannedTap>{{1, 2, 0}, {3, 0, 5}}));
    EXPECT_TRUE(parseTaps("").taps.empty());
    EXPECT_EQ(parseTaps("").error, "");

    struct Case {
        const char* text;
        bool timed;
        const char* error;
    };
    const Case cases[] = {
        {"1,2 1;2", false, "tap 2 \"1;2\" is not x,y"},
        {"1,2,3", false, "tap 1 \"1,2,3\" is not x,y"},
        {"1,", false, "tap 1 \"1,\" is not x,y"},
        {"99999999999,1", false, "tap 1 \"99999999999,1\" is not x,y"},
        {"1,2", true, "tap 1 \"1,2\" is not frame:x,y"},
        {"-1:1,2", true, "tap 1 \"-1:1,2\" is not frame:x,y"},
        {"4:1,2 5:1,2", true, "tap 2 comes less than 2 frames after the one before"},
    };
    for (const Case& c : cases) {
        const TapListResult r = c.timed ? parseTimedTaps(c.text) : parseTaps(c.text);
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_TRUE(r.taps.empty()) << c.text;
    }
    std::string list;
    for (std::size_t i = 0; i <= kMaxTaps; ++i) list += "0,0 ";
    EXPECT_EQ(parseTaps(list).error, "more than 10000 taps");
}

}  // namespace
}  // namespace carpool::play
