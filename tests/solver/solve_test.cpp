// The solver over the rules model: solutions that win with one tap per car, the difficulty
// figures on a board worked out by hand, one state for a board however it was reached,
// the state limit (unknown unless a win was found on the way), refusals, and the hint.

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "random_boards.hpp"
#include "solver/solve.hpp"
#include "support/game_scene_run.hpp"

namespace carpool::testing {
namespace {

using solver::SolveResult;

solver::SolveOptions optionsFor(const BoardLayout& layout) {
    solver::SolveOptions options;
    options.scene = GameSceneRun::sceneDataFor(layout).settings;
    options.levelNumber = layout.level;
    return options;
}

std::unique_ptr<solver::RulesModel> modelOf(const BoardLayout& layout) {
    return solver::buildRulesModel(*levelFromLayout(layout),
                                   GameSceneRun::sceneDataFor(layout).settings, layout.level)
        .model;
}

// Plays the taps on the model; the outcome at the end.
solver::Outcome replay(const solver::RulesModel& model, const std::vector<solver::GridCell>& taps) {
    solver::BoardState state = model.initialState();
    solver::BoardState next = state;
    for (const solver::GridCell& tap : taps) {
        EXPECT_TRUE(
            model.tap(state.words.data(), model.rules().cellIndex(tap.x, tap.y), next.words.data()))
            << "tap " << tap.x << "," << tap.y << " changed nothing";
        state = next;
    }
    return model.outcome(state.words.data());
}

TEST(Solve, ASolutionWinsWithOneTapPerCar) {
    std::mt19937 rng(5);
    int winnable = 0;
    for (int b = 0; b < 200; ++b) {
        const BoardLayout layout = randomBoard(rng);
        const std::unique_ptr<solver::RulesModel> model = modelOf(layout);
        ASSERT_TRUE(model);
        const solver::SolveReport report =
            solver::solve(*levelFromLayout(layout), optionsFor(layout));
        ASSERT_EQ(report.error, "");
        ASSERT_NE(report.result, SolveResult::Unknown) << layoutText(layout);
        if (report.result != SolveResult::Winnable) {
            EXPECT_TRUE(report.solution.empty());
            EXPECT_EQ(report.difficulty.randomWinChance, 0.0);
            continue;
        }
        ++winnable;
        EXPECT_EQ(static_cast<int>(report.solution.size()), model->rules().totalCars)
            << layoutText(layout);
        EXPECT_EQ(replay(*model, report.solution), solver::Outcome::Won) << layoutText(layout);
        EXPECT_GT(report.difficulty.randomWinChance, 0.0);
        EXPECT_LT(report.difficulty.deadEndShare, 1.0);
    }
    EXPECT_GT(winnable, 10) << "the boards should not all be lost causes";
}

TEST(Solve, DifficultyOfABoardWorkedOutByHand) {
    // Two cars, one slot: blue first wins (blue fills, then red); red first takes the slot
    // and waits for ever. States: the start, red sent (lost), blue sent, both sent (won).
    const BoardLayout layout = layoutOf({"RB"}, {"BBBRRR"}, {1});
    const solver::SolveReport report = solver::solve(*levelFromLayout(layout), optionsFor(layout));
    ASSERT_EQ(report.result, SolveResult::Winnable);
    EXPECT_EQ(report.solution, (std::vector<solver::GridCell>{{1, 0}, {0, 0}}));
    EXPECT_EQ(report.states, 4u);
    const solver::Difficulty& d = report.difficulty;
    EXPECT_TRUE(d.complete);
    EXPECT_EQ(d.solutionTaps, 2);
    EXPECT_EQ(d.firstTaps, 2);
    EXPECT_EQ(d.losingFirstTaps, 1);
    EXPECT_DOUBLE_EQ(d.losingFirstTapShare, 0.5);
    EXPECT_DOUBLE_EQ(d.deadEndShare, 0.25);
    EXPECT_DOUBLE_EQ(d.randomWinChance, 0.5);
}

// A random player's chance from a state, worked out over the model in doubles: the mean of
// its children's, each car that can leave as likely as the others.
double chanceByPlay(const solver::RulesModel& model, const std::vector<solver::Word>& state,
                    std::map<std::vector<solver::Word>, double>& known) {
    switch (model.outcome(state.data())) {
        case solver::Outcome::Won:
            return 1.0;
        case solver::Outcome::Lost:
            return 0.0;
        case solver::Outcome::Playing:
            break;
    }
    if (const auto it = known.find(state); it != known.end()) return it->second;
    std::vector<int> cars;
    model.findCarsThatCanLeave(state.data(), cars);
    double sum = 0.0;
    std::vector<solver::Word> next(state.size());
    for (const int cell : cars) {
        model.sendOff(state.data(), cell, next.data());
        sum += chanceByPlay(model, next, known);
    }
    const double chance = cars.empty() ? 0.0 : sum / static_cast<double>(cars.size());
    known.emplace(state, chance);
    return chance;
}

TEST(Solve, TheRandomWinChanceIsTheMeanOverEveryPlay) {
    // The search keeps each state's chance in fewer bits than a double: the root's figure
    // may be off by at most half a unit of 2^-31 per tap below it, never by more.
    std::mt19937 rng(11);
    int uneven = 0;
    for (int b = 0; b < 200; ++b) {
        const BoardLayout layout = randomBoard(rng);
        const std::unique_ptr<solver::RulesModel> model = modelOf(layout);
        ASSERT_TRUE(model);
        const solver::SolveReport report =
            solver::solve(*levelFromLayout(layout), optionsFor(layout));
        ASSERT_TRUE(report.difficulty.complete) << layoutText(layout);
        std::map<std::vector<solver::Word>, double> known;
        const double expected = chanceByPlay(*model, model->initialState().words, known);
        const double bound = model->rules().totalCars * 0.5 / 2147483648.0;
        EXPECT_NEAR(report.difficulty.randomWinChance, expected, bound) << layoutText(layout);
        if (expected > 0.0 && expected < 1.0) ++uneven;
    }
    EXPECT_GT(uneven, 10) << "the boards should not all be won or lost whatever is tapped";
}

TEST(Solve, ABoardReachedInTwoOrdersIsOneState) {
    // Two red cars that never fill: after both are sent, the board is the same whichever
    // went first. The start, one sent (two ways), both sent: four states.
    const BoardLayout layout = layoutOf({"RR"}, {"B"});
    const solver::SolveReport report = solver::solve(*levelFromLayout(layout), optionsFor(layout));
    EXPECT_EQ(report.result, SolveResult::Unwinnable);
    EXPECT_EQ(report.states, 4u);
    EXPECT_DOUBLE_EQ(report.difficulty.deadEndShare, 1.0);
}

TEST(Solve, TheLimitGivesUnknownUnlessAWinWasFound) {
    // Four cars that each wait in a slot of their own; the fourth slot opens at level 3.
    const BoardLayout lost = layoutOf({"R", "B", "Y", "L"}, {"LLLYYYBBBRRR"}, {1, 1, 1, 3});
    solver::SolveOptions options = optionsFor(lost);
    options.maxStates = 3;
    solver::SolveReport report = solver::solve(*levelFromLayout(lost), options);
    EXPECT_EQ(report.result, SolveResult::Unknown);
    EXPECT_EQ(report.states, 3u);
    EXPECT_FALSE(report.difficulty.complete);

    // The first win comes before the limit: winnable, with the solution, the rest unsearched.
    BoardLayout won = lost;
    won.level = 3;
    options = optionsFor(won);
    options.maxStates = 5;
    report = solver::solve(*levelFromLayout(won), options);
    EXPECT_EQ(report.result, SolveResult::Winnable);
    EXPECT_EQ(report.solution.size(), 4u);
    // Stopping at the first win finds it without measuring the rest.
    options.maxStates = solver::kDefaultMaxStates;
    options.wholeGame = false;
    report = solver::solve(*levelFromLayout(won), options);
    EXPECT_EQ(report.result, SolveResult::Winnable);
    EXPECT_FALSE(report.difficulty.complete);
    EXPECT_EQ(report.difficulty.solutionTaps, 4);
}

TEST(Solve, TheMemoryCapGivesUnknownUnlessAWinWasFound) {
    // Eighteen red cars in three rows; each fills from one column as it parks and leaves.
    // One passenger short, the last car waits for ever: every one of the 4 096 ways the
    // rows can have emptied must be searched to know the level is lost. With the
    // passenger there, the first cars tried win.
    const auto board = [](int passengers) {
        return layoutOf({"RRRRRR", "RRRRRR", "RRRRRR"},
                        {std::string(static_cast<std::size_t>(passengers), 'R')});
    };
    constexpr std::size_t kTight = solver::kSearchWorkingBytes + (std::size_t{64} << 10);
    struct Case {
        int passengers;
        std::size_t maxBytes;
        SolveResult result;
        solver::SearchLimit limit;
    };
    const Case cases[] = {
        {53, solver::kDefaultMaxBytes, SolveResult::Unwinnable, solver::SearchLimit::None},
        {53, kTight, SolveResult::Unknown, solver::SearchLimit::Memory},
        {53, 0, SolveResult::Unknown, solver::SearchLimit::Memory},
        {54, kTight, SolveResult::Winnable, solver::SearchLimit::Memory},
    };
    std::size_t wholeGame = 0;  // the states of the game searched without a cap
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.passengers) + " passengers, " + std::to_string(c.maxBytes) +
                     " bytes");
        const BoardLayout layout = board(c.passengers);
        solver::SolveOptions options = optionsFor(layout);
        options.maxStates = solver::kMaxStatesLimit;
        options.maxBytes = c.maxBytes;
        const solver::SolveReport report = solver::solve(*levelFromLayout(layout), options);
        EXPECT_EQ(report.result, c.result);
        EXPECT_EQ(report.limit, c.limit);
        EXPECT_EQ(report.difficulty.complete, c.limit == solver::SearchLimit::None);
        EXPECT_LE(report.peakBytes, c.maxBytes);
        if (c.limit == solver::SearchLimit::None) {
            EXPECT_GE(report.states, 4096u);
            wholeGame = report.states;
        } else {
            EXPECT_LT(report.states, wholeGame);
        }
        EXPECT_EQ(report.solution.size(), c.result == SolveResult::Winnable ? 18u : 0u);
    }
}

TEST(Solve, ALevelTheModelRefusesIsAnError) {
    const BoardLayout layout = layoutOf({"R"}, {"RRR"});
    solver::SolveOptions options = optionsFor(layout);
    options.scene.midToTop = true;
    const solver::SolveReport report = solver::solve(*levelFromLayout(layout), options);
    EXPECT_EQ(report.error.rfind("road-boarding mode", 0), 0u) << report.error;
}

TEST(FindHint, SaysWhatToTapWhetherTheLevelCanBeWonAndWhenItIsOver) {
    const BoardLayout layout = layoutOf({"RB"}, {"BBBRRR"}, {1});
    const std::unique_ptr<solver::RulesModel> model = modelOf(layout);
    const solver::BoardState start = model->initialState();
    solver::Hint hint = solver::findHint(*model, start, 100);
    EXPECT_EQ(hint.kind, solver::Hint::Kind::Tap);
    EXPECT_EQ(hint.cell, (solver::GridCell{1, 0}));

    solver::BoardState next = start;
    ASSERT_TRUE(model->tap(start.words.data(), model->rules().cellIndex(0, 0), next.words.data()));
    EXPECT_EQ(solver::findHint(*model, next, 100).kind, solver::Hint::Kind::Over) << "lost";
    ASSERT_TRUE(model->tap(start.words.data(), model->rules().cellIndex(1, 0), next.words.data()));
    EXPECT_EQ(solver::findHint(*model, next, 100).cell, (solver::GridCell{0, 0}));
    EXPECT_EQ(solver::findHint(*model, start, 1).kind, solver::Hint::Kind::Unknown);

    const BoardLayout hopeless = layoutOf({"RB"}, {"BBBRR"});
    const std::unique_ptr<solver::RulesModel> other = modelOf(hopeless);
    EXPECT_EQ(solver::findHint(*other, other->initialState(), 100).kind,
              solver::Hint::Kind::CannotWin);
}

}  // namespace
}  // namespace carpool::testing
