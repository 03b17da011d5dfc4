// Touches at screen points through the real `carpool-tool play --touches` and `pick`
// binaries pick the same cars as the game does in a window resized from a phone's shape
// to a landscape one: the points are found on the resized game, then replayed by the
// tools on a screen of that size. The grid's rows are spaced when a level starts, for the
// screen it starts on; the game here keeps them at the columns' distance, as the tools
// starting on the landscape screen do, so both lay the board out alike.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/level_asset_file.hpp"
#include "play/headless_game.hpp"
#include "support/board_layout.hpp"
#include "support/board_queries.hpp"
#include "support/game_scene_run.hpp"
#include "support/sandboxed_command.hpp"
#include "support/touch_places.hpp"

namespace carpool::play {
namespace {

namespace fs = std::filesystem;

using testing::CommandRun;

// Red and blue can leave from the exit row; orange and grey are shut in behind them.
const testing::BoardLayout kShutInBehind{{"RB.", "OG#"}, {}, {"RRR", "BBB", "OOO", "GGG"}};
constexpr glm::ivec2 kPhone{390, 844};
constexpr glm::ivec2 kWindow{1280, 720};

std::string pointText(glm::vec2 p) {
    std::ostringstream out;
    out << p.x << "," << p.y;
    return out.str();
}

class TouchTool : public testing::SandboxedCommand {
  protected:
    void SetUp() override {
        SandboxedCommand::SetUp();
        levelFile = (sandbox->path() / "shut_in.json").string();
        level = testing::levelFromLayout(kShutInBehind);
        ASSERT_EQ(writeLevelAsset(levelFile, *level), "");
    }

    std::string levelFile;
    std::shared_ptr<LevelScriptable> level;
};

TEST_F(TouchTool, TouchesOnAResizedWindowPickTheSameCarsInTheGameAndTheTools) {
    // The game in a phone-shaped window, dragged to a landscape one once the level runs.
    std::vector<glm::vec2> touches;
    std::vector<glm::vec2> startPoints;
    std::vector<std::optional<glm::ivec2>> startPicks;
    std::vector<TapRecord> made;
    {
        testing::BoardLayout evenRows = kShutInBehind;
        evenRows.rowStretch = 1.0f;
        HeadlessGame game({level, testing::GameSceneRun::sceneDataFor(evenRows), {}, 1});
        game.engine().screen().resize(kPhone.x, kPhone.y);
        ASSERT_EQ(game.startUp(), "");
        ASSERT_EQ(game.pressPlay(), "");
        ASSERT_TRUE(game.runUntil([&] { return game.atRest(); }, 60 * 30));
        game.engine().screen().resize(kWindow.x, kWindow.y);
        ASSERT_TRUE(game.step());
        ASSERT_TRUE(game.runUntil([&] { return game.atRest(); }, 60 * 30));

        const float margin = kTouchMarginMm * game.engine().screen().pixelsPerMillimetre;
        const GameManager& gm = game.board();
        auto car = [&](int x, int y) { return testing::carAt(gm, x, y); };
        auto distance = [&](int x, int y, glm::vec2 p) {
            return testing::footprintDistance(game.engine(), *car(x, y), p);
        };
        auto under = [&](glm::vec2 p) { return testing::carUnder(game.engine(), gm, p); };
        auto find = [&](const std::function<bool(glm::vec2)>& holds) {
            return testing::findPlace(game.engine(), {car(0, 1), car(1, 1), car(0, 0), car(1, 0)},
                                      2.0f * margin, holds);
        };
        auto farFromAll = [&](glm::vec2 p) {
            for (const ClickableObject* c : {car(0, 1), car(1, 1), car(0, 0), car(1, 0)}) {
                if (c && takesTouches(gm, *c) &&
                    testing::footprintDistance(game.engine(), *c, p) <= margin + 4.0f)
                    return false;
            }
            return !under(p);
        };
        // Beside blue, off the cars; on orange beside red; on orange far from red; nowhere.
        const std::vector<std::optional<glm::vec2>> found{
            find([&](glm::vec2 p) {
                return !under(p) && distance(1, 1, p) > 0.0f && distance(1, 1, p) <= margin &&
                       distance(0, 1, p) > margin && distance(0, 0, p) > margin &&
                       distance(1, 0, p) > margin;
            }),
            find([&](glm::vec2 p) {
                return under(p) == car(0, 0) && distance(0, 1, p) > 0.0f &&
                       distance(0, 1, p) <= margin;
            }),
            find([&](glm::vec2 p) {
                return under(p) == car(0, 0) && distance(0, 1, p) > margin &&
                       distance(1, 1, p) > margin;
            }),
            find(farFromAll),
        };
        for (const auto& p : found) ASSERT_TRUE(p) << "no such place on this board";
        for (const auto& p : found) {
            startPoints.push_back(*p);
            const ClickableObject* picked = game.carTouchedAt(*p);
            startPicks.push_back(picked
                                     ? std::optional(glm::ivec2(picked->field->x, picked->field->y))
                                     : std::nullopt);
        }
        EXPECT_EQ(startPicks,
                  (std::vector<std::optional<glm::ivec2>>{glm::ivec2(1, 1), glm::ivec2(0, 1),
                                                          glm::ivec2(0, 0), std::nullopt}));

        // Played in turn, each once the board is at rest: blue, then red, then nowhere.
        for (std::size_t i : {0u, 1u}) {
            ASSERT_TRUE(game.runUntil([&] { return game.atRest(); }, 60 * 30));
            touches.push_back(startPoints[i]);
            made.push_back(*game.touch(startPoints[i]));
        }
        ASSERT_TRUE(game.runUntil([&] { return game.atRest(); }, 60 * 30));
        const std::optional<glm::vec2> nowhere = find(farFromAll);
        ASSERT_TRUE(nowhere);
        touches.push_back(*nowhere);
        made.push_back(*game.touch(*nowhere));
        ASSERT_EQ(made.size(), 3u);
        EXPECT_EQ(made[0].result, TapResult::Departed);
        EXPECT_EQ(made[1].result, TapResult::Departed);
        EXPECT_EQ(made[2].result, TapResult::Nothing);
    }

    const std::string screen = std::to_string(kWindow.x) + "x" + std::to_string(kWindow.y);
    std::vector<std::string> args{"pick", levelFile, "--screen", screen};
    for (glm::vec2 p : startPoints) args.push_back(pointText(p));
    const CommandRun pick = run(CARPOOL_TOOL, args);
    ASSERT_EQ(pick.exitCode, 0) << pick.err;
    const nlohmann::json picks = nlohmann::json::parse(pick.out);
    ASSERT_EQ(picks.size(), startPicks.size());
    for (std::size_t i = 0; i < startPicks.size(); ++i) {
        SCOPED_TRACE("point " + pointText(startPoints[i]));
        if (startPicks[i]) {
            EXPECT_EQ(picks[i], (nlohmann::json{{"x", startPicks[i]->x}, {"y", startPicks[i]->y}}));
        } else {
            EXPECT_EQ(picks[i], "none");
        }
    }

    std::string list;
    for (glm::vec2 p : touches) list += pointText(p) + " ";
    const CommandRun play = run(CARPOOL_TOOL, {"play", levelFile, "--touches", list, "--screen",
                                               screen, "--max-seconds", "30"});
    ASSERT_EQ(play.exitCode, 0) << play.err;
    const nlohmann::json report = nlohmann::json::parse(play.out);
    ASSERT_EQ(report["taps"].size(), made.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE("touch " + std::to_string(i + 1));
        const nlohmann::json& tap = report["taps"][i];
        EXPECT_NEAR(tap["screen"]["x"].get<double>(), touches[i].x, 0.01);
        EXPECT_NEAR(tap["screen"]["y"].get<double>(), touches[i].y, 0.01);
        EXPECT_EQ(tap["result"], std::string(tapResultName(made[i].result)));
        if (made[i].x >= 0) {
            EXPECT_EQ(tap["x"], made[i].x);
            EXPECT_EQ(tap["y"], made[i].y);
        } else {
            EXPECT_TRUE(tap["x"].is_null());
        }
    }
}

TEST_F(TouchTool, InspectGivesEachCarItsFootprintWhereATouchPicksIt) {
    const CommandRun inspect = run(CARPOOL_TOOL, {"inspect", levelFile, "--screen", "390x844"});
    ASSERT_EQ(inspect.exitCode, 0) << inspect.err;
    const nlohmann::json cars = nlohmann::json::parse(inspect.out)["cars"];
    ASSERT_EQ(cars.size(), 4u);
    std::vector<std::string> args{"pick", levelFile, "--screen", "390x844"};
    std::vector<nlohmann::json> free;
    for (const nlohmann::json& car : cars) {
        SCOPED_TRACE(car.dump());
        ASSERT_TRUE(car.contains("screen"));
        const nlohmann::json& at = car["screen"];
        // On the phone's screen, a finger's size or more across.
        EXPECT_GT(at["x"].get<double>(), 0.0);
        EXPECT_LT(at["x"].get<double>(), 390.0);
        EXPECT_GT(at["y"].get<double>(), 0.0);
        EXPECT_LT(at["y"].get<double>(), 844.0);
        EXPECT_GT(at["w"].get<double>(), 30.0);
        EXPECT_GT(at["h"].get<double>(), 20.0);
        if (!car["clickable"].get<bool>()) continue;
        args.push_back(pointText({at["x"].get<float>(), at["y"].get<float>()}));
        free.push_back({{"x", car["x"]}, {"y", car["y"]}});
    }
    ASSERT_EQ(free.size(), 2u);
    // A touch at the middle of a car that can leave picks that car.
    const CommandRun pick = run(CARPOOL_TOOL, args);
    ASSERT_EQ(pick.exitCode, 0) << pick.err;
    EXPECT_EQ(nlohmann::json::parse(pick.out), nlohmann::json(free));
}

TEST_F(TouchTool, RefusesABadScreenOrPointWithOneLineAndExitCode2) {
    const std::vector<std::vector<std::string>> requests{
        {"pick", levelFile, "--screen", "390", "10,10"},
        {"pick", levelFile, "--screen", "0x844", "10,10"},
        {"pick", levelFile, "--screen", "390x844", "10;10"},
        {"pick", levelFile, "--screen", "390x844"},
        {"play", levelFile, "--touches", "10,x", "--screen", "390x844"},
        {"play", levelFile, "--touches", "10,10", "--taps", "0,1"},
        {"play", levelFile, "--touches", "10,10", "--screen", "wide"},
    };
    for (const auto& request : requests) {
        std::string shown;
        for (const std::string& word : request) shown += word + " ";
        SCOPED_TRACE(shown);
        const CommandRun r = run(CARPOOL_TOOL, request);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(testing::lines(r.err).size(), 1u) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
}  // namespace carpool::play
