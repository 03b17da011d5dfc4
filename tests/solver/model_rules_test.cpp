// The rules the model plays by, one small board each: which cars can leave, the slot a
// tap takes, who boards which car, tubes, won and lost. Each board is played through the
// real game and the model side by side (they must agree after every tap), and the end is
// checked against what the rule says.

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "side_by_side.hpp"
#include "support/game_scene_run.hpp"

namespace carpool::testing {
namespace {

// Plays a table of small boards as gtest cases: a row holds a layout, a tap string and the
// expected end in short text, and the parameterised test runs it through SideBySide. The game and
// the model are compared at the start and after each tap, so the closing checks read only the
// model's picture. slotsText and leavingText write that picture in the table's notation, which
// keeps a failed check readable. A separate test covers the input for which buildRulesModel gives
// an error.
struct RuleCase {
    const char* rule;
    BoardLayout layout;
    // "x,y" pairs split by spaces. The first text row is the exit row and has the highest y: in
    // {"R", "B"} the red car is 0,1 and the blue one 0,0.
    const char* taps;
    // Per slot: "." free, else the car's colour letter and the passengers aboard.
    const char* slots;
    std::vector<int> fronts;  // passengers gone from each column
    const char* outcome;
    const char* leaving;  // the cells whose car can leave, "x,y ..."
    // Left empty, the count of cars put out per tube is not checked against the row.
    std::vector<int> tubeOut = {};
};

BoardLayout withTubes(BoardLayout layout, std::vector<LevelScriptable::Tube> tubes) {
    layout.tubes = std::move(tubes);
    return layout;
}

// Slots whose needed level is at most this number are open: needs {1, 2, 2} at level 2 open all
// three.
BoardLayout atLevel(BoardLayout layout, int level) {
    layout.level = level;
    return layout;
}

// Example, "as many aboard": the reds take slots 0 and 1, blue takes slot 2 and fetches the front
// B. The R behind it then finds two red cars with none aboard and boards the left one, giving "R1
// R0 B1" and two passengers gone.
const RuleCase kRules[] = {
    {"a car on the exit row leaves; the one behind it after",
     layoutOf({"R", "B"}, {"N"}),
     "",
     ". . .",
     {0},
     "playing",
     "0,1"},
    {"cars drive through empty cells around blocks",
     layoutOf({"#.", "R."}, {"N"}),
     "",
     ". . .",
     {0},
     "playing",
     "0,0"},
    {"holes are never driven through",
     layoutOf({"#.", "R ", ".."}, {"N"}),
     "",
     ". . .",
     {0},
     "playing",
     ""},
    {"a tap takes the leftmost free open slot; with none it changes nothing",
     layoutOf({"RBY"}, {"N"}, {3, 1, 1}),
     "0,0 1,0 2,0",
     ". R0 B0",
     {0},
     "lost",
     "2,0"},
    {"every open slot locked: lost from the start",
     layoutOf({"R"}, {"RRR"}, {2}),
     "",
     ".",
     {0},
     "lost",
     "0,0"},
    {"fronts of the car's colour board, the leftmost first, three at most",
     layoutOf({"R."}, {"R", "BR", "R", "R", "R"}),
     "0,0",
     ". . .",
     {1, 0, 1, 1, 0},
     "won",
     ""},
    {"a passenger who comes to the front later is fetched",
     layoutOf({"RB"}, {"BRRR", "BB"}),
     "0,0 1,0",
     ". . .",
     {4, 2},
     "won",
     ""},
    {"of two waiting cars of one colour the one with more aboard is served",
     layoutOf({"RRB"}, {"RBRRR"}),
     "0,0 1,0 2,0",
     ". R1 B1",
     {5},
     "playing",
     ""},
    {"of two with as many aboard the leftmost is served",
     layoutOf({"RRB"}, {"BR"}),
     "0,0 1,0 2,0",
     "R1 R0 B1",
     {2},
     "lost",
     ""},
    {"a tube puts out its cars at its mouth, in its list's order",
     withTubes(layoutOf({"T."}, {"RRRBBB"}), {tubeOf(0, 0, 1, 0, "RB")}),
     "1,0",
     ". . .",
     {3},
     "playing",
     "1,0",
     {2}},
    {"a mouth held by a block never lets a car out",
     withTubes(layoutOf({"T#R"}, {"RRRBBB"}), {tubeOf(0, 0, 1, 0, "B")}),
     "2,0",
     ". . .",
     {3},
     "playing",
     "",
     {0}},
    {"two tubes with one mouth: the first on the board goes first",
     withTubes(layoutOf({"T.T"}, {"RRRBBB"}), {tubeOf(0, 0, 1, 0, "R"), tubeOf(2, 0, 1, 0, "B")}),
     "1,0",
     ". . .",
     {3},
     "playing",
     "1,0",
     {1, 1}},
    {"a mouth left empty holds no car's colour",
     withTubes(layoutOf({"T."}, {"RRR"}), {tubeOf(0, 0, 1, 0, "R")}),
     "1,0",
     ". . .",
     {3},
     "won",
     "",
     {1}},
    // Boarding steps that fall in one frame run in the order the game made their tweens;
    // in the other order the last red passengers would come from column 0, not column 2
    // (found by the agreement test with that order reversed).
    {"steps that fall in one frame run in the order the game made them",
     withTubes(layoutOf({".YR", "..R", " #T"}, {"RYYY", "RRRRYYYY", "YRYRRR"}, {3, 1, 1}),
               {tubeOf(2, 0, 1, 0, "YRY")}),
     "1,2 2,1",
     ". . .",
     {2, 1, 3},
     "playing",
     "2,2"},
    {"the level number opens slots",
     atLevel(layoutOf({"RBY"}, {"N"}, {1, 2, 2}), 2),
     "0,0 1,0 2,0",
     "R0 B0 Y0",
     {0},
     "lost",
     ""},
};

// A locked slot prints "." just like a free one: needs {3, 1, 1} at level 1 give ". R0 B0".
std::string slotsText(const solver::BoardPicture& p) {
    std::string out;
    for (const auto& slot : p.slots) {
        if (!out.empty()) out += " ";
        out += slot.hasCar ? std::string(1, letterOf(slot.colour)) + std::to_string(slot.aboard)
                           : std::string(".");
    }
    return out;
}

// Cells are numbered y * width + x, so with width 2 cell 3 becomes "1,1". They keep the order the
// model lists them in, which matters once a row expects more than one.
std::string leavingText(const solver::RulesModel& model, const solver::BoardState& state) {
    std::vector<int> cells;
    model.findCarsThatCanLeave(state.words.data(), cells);
    std::string out;
    for (int c : cells) {
        if (!out.empty()) out += " ";
        out +=
            std::to_string(c % model.rules().width) + "," + std::to_string(c / model.rules().width);
    }
    return out;
}

class ModelRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ModelRule, HoldsInTheGameAndTheModel) {
    const RuleCase& c = GetParam();
    SideBySide run(levelFromLayout(c.layout), GameSceneRun::sceneDataFor(c.layout), c.layout.level);
    // Must stop here on failure: when the level was refused there is no model, and run.model()
    // below would dereference null.
    ASSERT_EQ(run.start(), "");
    std::istringstream taps(c.taps);
    for (std::string tap; taps >> tap;) {
        const auto comma = tap.find(',');
        // A tap that changes nothing still passes, as long as both sides agree; the third tap of
        // the "leftmost free open slot" row relies on this.
        ASSERT_EQ(run.tap(std::stoi(tap.substr(0, comma)), std::stoi(tap.substr(comma + 1))), "")
            << "after " << tap;
    }
    const solver::BoardPicture p = run.model().picture(run.state().words.data());
    EXPECT_EQ(slotsText(p), c.slots);
    EXPECT_EQ(p.fronts, c.fronts);
    EXPECT_EQ(solver::outcomeName(p.outcome), c.outcome);
    EXPECT_EQ(leavingText(run.model(), run.state()), c.leaving);
    if (!c.tubeOut.empty()) {
        EXPECT_EQ(p.tubeOut, c.tubeOut);
    }
}

// gtest needs unique test names, so two rules may not differ in punctuation alone: every character
// that is not a letter or digit becomes '_'.
INSTANTIATE_TEST_SUITE_P(Rules, ModelRule, ::testing::ValuesIn(kRules), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.rule; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST(RulesModel, RefusesRoadBoardingAndLevelsTheGameRefuses) {
    BoardLayout layout = layoutOf({"R"}, {"RRR"});
    SceneData scene = GameSceneRun::sceneDataFor(layout);
    // The unchanged level builds, so each refusal below comes from the one thing altered.
    EXPECT_TRUE(solver::buildRulesModel(*levelFromLayout(layout), scene.settings, 1).model);
    EXPECT_EQ(solver::buildRulesModel(*levelFromLayout(layout), scene.settings, 0).error,
              "level numbers start at 1");
    scene.settings.midToTop = true;
    // rfind from position 0 gives 0 only when the text starts with the phrase, so the rest of the
    // message is free to change.
    EXPECT_EQ(solver::buildRulesModel(*levelFromLayout(layout), scene.settings, 1)
                  .error.rfind("road-boarding mode (midToTop) is not modelled", 0),
              0u);
    layout.rows = {" "};
    // Takes fresh settings, since the midToTop set above would otherwise still be on.
    EXPECT_EQ(solver::buildRulesModel(*levelFromLayout(layout),
                                      GameSceneRun::sceneDataFor(layout).settings, 1)
                  .error.rfind("the game refuses this level", 0),
              0u);
}

}  // namespace
}  // namespace carpool::testing
