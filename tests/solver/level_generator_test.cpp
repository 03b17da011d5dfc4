// The level generator: the same seed gives the same files, bad arguments and the limits
// are refused with one line and exit 2, a budget that finds nothing exits 1, and a level
// it makes is the asset its images decode to, balanced, winnable and in its band.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "board/level_asset_file.hpp"
#include "board/level_validation.hpp"
#include "board/scene_data.hpp"
#include "platform/core/resources.hpp"
#include "platform/files/data_limits.hpp"
#include "platform/image/png.hpp"
#include "solver/generated_level_files.hpp"
#include "solver/level_generator.hpp"
#include "support/sandboxed_command.hpp"

namespace carpool::testing {
namespace {

namespace fs = std::filesystem;

// The scene file is loaded on the first call and kept for the rest of the run, so later calls
// return the same settings. The reference stays valid because the object is static.
const SceneData::Settings& gameSceneSettings() {
    static const SceneData::Settings scene =
        loadSceneData(gameSceneDataPath(), platform::assets::root()).data.settings;
    return scene;
}

// Tests built on this fixture run the command-line tool and judge it by exit code, printed text
// and the files left in the sandbox. The plain LevelGenerator tests further down call the solver's
// functions directly.
class GenerateCommand : public SandboxedCommand {
  protected:
    // The subcommand goes first and the output folder and name go last, so a test passes only the
    // options it is about. The folder is not created here, which lets a test take its absence as
    // proof that nothing was written.
    CommandRun generate(const std::vector<std::string>& args, const std::string& folder,
                        const std::string& name = "made") {
        std::vector<std::string> all{"generate"};
        all.insert(all.end(), args.begin(), args.end());
        all.insert(all.end(), {"-o", (sandbox->path() / folder).string(), "--name", name});
        return run(CARPOOL_TOOL, all);
    }
    std::string file(const std::string& folder, const std::string& name) const {
        return readText(sandbox->path() / folder / name);
    }
};

// A flat list of option and value pairs. The seed's value has to stay at index 1, because the
// first test replaces that element to ask for another level.
const std::vector<std::string> kSmallLevel{"--seed",  "7", "--size",   "5x5", "--colors",     "3",
                                           "--tubes", "1", "--blocks", "2",   "--difficulty", "3"};

TEST_F(GenerateCommand, TheSameSeedWritesTheSameFilesAndAnotherSeedOthers) {
    const CommandRun first = generate(kSmallLevel, "a");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const CommandRun again = generate(kSmallLevel, "b");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    std::vector<std::string> otherSeed = kSmallLevel;
    otherSeed[1] = "8";
    ASSERT_EQ(generate(otherSeed, "c").exitCode, 0);

    for (const char* name : {"made.json", "made_bottom.png", "made_top.png"}) {
        SCOPED_TRACE(name);
        // Two empty texts would compare equal and prove nothing, so the first run's file must have
        // content.
        EXPECT_FALSE(file("a", name).empty());
        EXPECT_EQ(file("a", name), file("b", name));
    }
    // Only the asset is required to differ for another seed; the two images are not compared.
    EXPECT_NE(file("a", "made.json"), file("c", "made.json"));
    // The images are stored relative to the asset, as `new` stores them.
    const nlohmann::json asset = nlohmann::json::parse(file("a", "made.json"));
    EXPECT_EQ(asset["spr_bottom"], "made_bottom.png");
    EXPECT_EQ(asset["spr_top"], "made_top.png");
    // What it printed: the band asked for, and a solution of one tap per car.
    const nlohmann::json printed = nlohmann::json::parse(first.out);
    EXPECT_EQ(printed["band"], 3);
    EXPECT_EQ(printed["levelNumber"], 1);
    EXPECT_FALSE(printed["solution"].empty());
}

// One command line that must be turned down, with a piece of the message expected. The piece may
// stand anywhere in the error line.
struct Refusal {
    std::vector<std::string> args;
    std::string says;
};

TEST_F(GenerateCommand, RefusesBadArgumentsAndLimitsWithOneLineAndExitTwo) {
    namespace limits = platform::limits;
    // The expected texts are built from the limits themselves, so they follow when a limit
    // changes. The width that is too large is just one past the largest allowed.
    const std::string side = std::to_string(limits::kMaxGridSide);
    const std::string sides = "2 to " + side + " columns and rows";
    const std::string tooWide = std::to_string(limits::kMaxGridSide + 1) + "x4";
    // For the blocks case, a 3x3 grid loses one row of 3 to the exit, which leaves 6 cells for 7
    // blocks. The -1 cases matter because a negative number read as unsigned would wrap round to a
    // huge value. A slot count of 2 lies within 1 to 16 and is refused for another reason: the
    // scene has no level with exactly two open. Slots 0 is refused here, although the options
    // struct accepts it in the generator tests below.
    const std::vector<Refusal> cases = {
        {{"--seed", "1", "--size", "5by5", "--colors", "2"}, "--size 5by5: expected WIDTHxHEIGHT"},
        {{"--seed", "1", "--size", tooWide, "--colors", "2"}, sides},
        {{"--seed", "1", "--size", "1x4", "--colors", "2"}, sides},
        {{"--seed", "1", "--size", "4x4", "--colors", "10"},
         "--colors: 10 is not a whole number from 1 to 9"},
        {{"--seed", "1", "--size", "3x3", "--colors", "2", "--blocks", "7"},
         "need 7 cells below the exit row, 3x3 has 6"},
        // The largest grid full of cars has no room for the tubes' cars.
        {{"--seed", "1", "--size", side + "x" + side, "--colors", "2", "--tubes", "4"},
         "a level holds at most " + std::to_string(limits::kMaxLevelCars)},
        {{"--seed", "1", "--size", "4x4", "--colors", "2", "--slots", "2"},
         "--slots 2: the game scene never opens exactly that many slots"},
        {{"--seed", "1", "--size", "4x4", "--colors", "2", "--difficulty", "11"},
         "--difficulty: 11 is not a whole number from 1 to 10"},
        {{"--seed", "1", "--size", "4x4", "--colors", "2", "--columns", "17"},
         "--columns: 17 is not a whole number from 1 to 16"},
        {{"--seed", "1", "--size", "4x4", "--colors", "2", "--max-states", "0"},
         "--max-states: 0 is not"},
        {{"--seed", "1", "--size", "4x4", "--colors", "2", "--max-states", "-1"},
         "--max-states: -1 is not a whole number from 1 to 50000000"},
        {{"--seed", "-1", "--size", "4x4", "--colors", "2"}, "--seed: -1 is not a whole number"},
        {{"--seed", "1", "--size", "4x4", "--colors", "2", "--slots", "0"},
         "--slots: 0 is not a whole number from 1 to 16"},
        {{"--seed", "1", "--size", "4x4", "--colors", "2", "--slots", "-1"},
         "--slots: -1 is not a whole number from 1 to 16"},
        {{"--size", "4x4", "--colors", "2"}, "--seed is required"},
        {{"--seed", "x", "--size", "4x4", "--colors", "2"}, "--seed"},
        {{"--seed", "1", "--size", "4x4", "--colors", "2", "--design", "boat"}, "--design"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.says);
        const CommandRun refused = generate(c.args, "refused");
        EXPECT_EQ(refused.exitCode, 2);
        ASSERT_EQ(lines(refused.err).size(), 1u) << refused.err;
        EXPECT_NE(refused.err.find("generate: "), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find(c.says), std::string::npos) << refused.err;
        EXPECT_EQ(refused.out, "");
    }
    // Every case names the same folder, so this one check after the loop covers them all.
    EXPECT_FALSE(fs::exists(sandbox->path() / "refused"));
}

// Files of the names it would write are replaced only with --force, a link in their place
// never, and a name is one file name inside the -o folder.
TEST_F(GenerateCommand, NeverOverwritesOrWritesOutsideItsFolderBySurprise) {
    // Only one of the three files exists here. That must be enough to refuse the whole run.
    const fs::path taken = sandbox->path() / "taken";
    fs::create_directories(taken);
    { std::ofstream(taken / "made.json") << "mine"; }
    { std::ofstream(sandbox->path() / "elsewhere.png") << "not yours"; }
    fs::create_directory(sandbox->path() / "linked");
    // Writing through this link would change a file outside the output folder, so the link's
    // target is given known text that can be checked afterwards.
    fs::create_symlink(sandbox->path() / "elsewhere.png",
                       sandbox->path() / "linked" / "made_top.png");
    // All cases but the first pass --force, which shows that it lifts neither the rule about links
    // nor the one about names.
    std::vector<std::string> forced = kSmallLevel;
    forced.push_back("--force");
    struct Case {
        std::vector<std::string> args;
        std::string folder, name, says;
    };
    const std::vector<Case> cases = {
        {kSmallLevel, "taken", "made",
         (taken / "made.json").string() + " is there already; --force replaces it"},
        {forced, "linked", "made",
         (sandbox->path() / "linked" / "made_top.png").string() +
             " is there and is not a plain file"},
        {forced, "named", "../x", "--name ../x: a name is one file name"},
        {forced, "named", "sub/x", "--name sub/x: a name is one file name"},
        {forced, "named", ".hidden", "--name .hidden: a name is one file name"},
        {forced, "named", "..", "--name ..: a name is one file name"},
        {forced, "named", "", "--name : a name is one file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const CommandRun refused = generate(c.args, c.folder, c.name);
        EXPECT_EQ(refused.exitCode, 2);
        ASSERT_EQ(lines(refused.err).size(), 1u) << refused.err;
        // Searching backwards from position 0 can match only at the very start, so the line must
        // begin with this text, not merely contain it.
        EXPECT_EQ(refused.err.rfind("generate: " + c.says, 0), 0u) << refused.err;
        EXPECT_EQ(refused.out, "");
    }
    EXPECT_EQ(file("taken", "made.json"), "mine");
    EXPECT_EQ(readText(sandbox->path() / "elsewhere.png"), "not yours");
    EXPECT_FALSE(fs::exists(sandbox->path() / "named"));
    // This is where the name ../x would have landed, one level above the folder called named.
    EXPECT_FALSE(fs::exists(sandbox->path() / "x.json"));

    // Asked to, it replaces what is there.
    const CommandRun replaced = generate(forced, "taken");
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_NE(file("taken", "made.json"), "mine");
}

// The arguments are valid here and the search itself comes up empty, hence exit code 1 and not the
// 2 of a refusal. The small budget keeps the run short and reappears in the message as 5 drafts.
TEST_F(GenerateCommand, NoLevelWithinTheBudgetExitsOneAndWritesNothing) {
    // One colour on a small grid can never be hard.
    const CommandRun none = generate({"--seed", "1", "--size", "3x3", "--colors", "1",
                                      "--difficulty", "10", "--max-attempts", "5"},
                                     "none");
    EXPECT_EQ(none.exitCode, 1);
    ASSERT_EQ(lines(none.err).size(), 1u) << none.err;
    EXPECT_NE(none.err.find("generate: no level of band 10 in 5 drafts"), std::string::npos)
        << none.err;
    EXPECT_FALSE(fs::exists(sandbox->path() / "none"));
}

// Cars per colour, on the grid and inside tubes, and passengers per colour.
std::map<ColorType, int> carCount(const LevelScriptable& level) {
    // A colour gets an entry only when a car of it is counted, so the size of the map is the
    // number of colours in use. The size check in the generator test relies on this.
    std::map<ColorType, int> cars;
    for (const auto& f : level.field_bottom)
        if (f.fieldMechanicType == MechanicType::Color) ++cars[f.fieldColorType];
    // A tube lists one colour for each car inside it, so a colour that occurs only in a tube still
    // counts.
    for (const auto& tube : level.field_tube)
        for (ColorType c : tube.color) ++cars[c];
    return cars;
}
std::map<ColorType, int> passengerCount(const LevelScriptable& level) {
    std::map<ColorType, int> waiting;
    // Empty cells are skipped, so Null never becomes a key and the result can be compared directly
    // with a map made from the cars.
    for (const auto& f : level.field_top)
        if (f.fieldColorType != ColorType::Null) ++waiting[f.fieldColorType];
    return waiting;
}

struct Order {
    solver::GenerateOptions options;
    const char* what;
};

// The arguments are mostly plain ints, so swapping two compiles without complaint: width comes
// before height, and the band is last. Options not named here keep their defaults.
solver::GenerateOptions order(std::uint64_t seed, int w, int h, int colours, int tubes, int blocks,
                              int slots, int band) {
    solver::GenerateOptions o;
    o.seed = seed;
    o.width = w;
    o.height = h;
    o.colours = colours;
    o.tubes = tubes;
    o.blocks = blocks;
    o.slots = slots;
    o.difficulty = band;
    return o;
}

// Each order is generated, written to disk, read back, checked against what was asked, and solved
// once more from the files.
TEST(LevelGenerator, MakesBalancedWinnableLevelsInTheirBand) {
    // The second order, for example, reads as seed 4, 6 columns by 5 rows, 4 colours, 2 tubes, 2
    // blocks, slots 0 and band 5. With slots 0, slotsAsked settles the count from the scene.
    const std::vector<Order> orders = {
        {order(3, 3, 3, 2, 0, 0, 0, 1), "a teaching level"},
        {order(4, 6, 5, 4, 2, 2, 0, 5), "tubes and blocks"},
        {order(5, 7, 7, 5, 1, 4, 5, 7), "five slots"},
    };
    for (const Order& o : orders) {
        SCOPED_TRACE(o.what);
        // An empty text means the options are accepted. Checking first makes an impossible order
        // fail with its reason.
        ASSERT_EQ(solver::checkGenerateOptions(o.options, gameSceneSettings()), "");
        const solver::GenerateReport made = solver::generateLevel(o.options, gameSceneSettings());
        ASSERT_TRUE(made.sketch) << made.error;
        EXPECT_EQ(made.band, o.options.difficulty);
        EXPECT_EQ(made.levelNumber,
                  solver::levelNumberForSlots(gameSceneSettings(),
                                              solver::slotsAsked(o.options, gameSceneSettings())));

        // Every order writes under the same name, so each gets a folder of its own.
        TempFolder folder;
        const solver::WrittenLevel written =
            solver::writeGeneratedLevel(folder.path(), "made", *made.sketch);
        ASSERT_TRUE(written.level) << written.error;
        // The files hold the level that was solved: the images decode to it.
        LevelScriptable expected = made.level;
        // The image names follow from the name given when writing, so they are filled in before
        // the whole level is compared.
        expected.spr_bottom = "made_bottom.png";
        expected.spr_top = "made_top.png";
        EXPECT_EQ(*written.level, expected);
        LevelScriptable decodedAgain = *written.level;
        ASSERT_EQ(decodeLevelImages(written.asset, decodedAgain), "");
        EXPECT_EQ(decodedAgain.field_bottom, expected.field_bottom);
        EXPECT_EQ(decodedAgain.field_top, expected.field_top);

        // The asked size, colours, tubes and blocks; no problem for the game.
        const auto bottom = platform::loadPng(folder.path() / "made_bottom.png");
        ASSERT_TRUE(bottom) << bottom.error;
        // The bottom image has one pixel for each grid cell, so its size is the grid's size.
        EXPECT_EQ(bottom.image->width(), o.options.width);
        EXPECT_EQ(bottom.image->height(), o.options.height);
        const std::map<ColorType, int> cars = carCount(expected);
        EXPECT_EQ(static_cast<int>(cars.size()), o.options.colours);
        EXPECT_EQ(static_cast<int>(expected.field_tube.size()), o.options.tubes);
        EXPECT_EQ(
            std::count_if(expected.field_bottom.begin(), expected.field_bottom.end(),
                          [](const auto& f) { return f.fieldMechanicType == MechanicType::Block; }),
            o.options.blocks);
        // Each car takes three passengers, so 4 red cars need exactly 12 red passengers. Comparing
        // whole maps also catches passengers of a colour that has no car.
        std::map<ColorType, int> threeEach = cars;
        for (auto& [colour, count] : threeEach) count *= 3;
        EXPECT_EQ(passengerCount(expected), threeEach);
        for (const LevelProblem& p :
             validateLevel(expected, static_cast<int>(gameSceneSettings().needLevels.size())))
            ADD_FAILURE() << p.text();

        // Winnable at its level number and measured the same way again.
        solver::SolveOptions again;
        // The level number decides how many slots are open, so the second measurement needs the
        // same scene and number to play the same game.
        again.scene = gameSceneSettings();
        again.levelNumber = made.levelNumber;
        const solver::LevelMeasure measured = solver::measureLevel(*written.level, again);
        EXPECT_EQ(measured.solved.result, solver::SolveResult::Winnable);
        EXPECT_EQ(measured.band, o.options.difficulty);
    }
}

TEST(LevelGenerator, BandOneCannotBeLostByAnyTap) {
    const solver::GenerateReport made =
        solver::generateLevel(order(11, 4, 3, 2, 0, 0, 0, 1), gameSceneSettings());
    ASSERT_TRUE(made.sketch) << made.error;
    // Band one allows no losing play at all, so the shares are compared exactly, without a
    // tolerance. The first count covers only the opening tap; the other two figures cover the play
    // after it.
    const solver::Difficulty& d = made.measure.solved.difficulty;
    EXPECT_TRUE(made.measure.exact);
    EXPECT_EQ(d.losingFirstTaps, 0);
    EXPECT_EQ(d.deadEndShare, 0.0);
    EXPECT_EQ(made.measure.randomWinChance, 1.0);
}

// Each entry is the level at which one slot opens, so the slots open at a level are the entries
// not above it. With 1, 1, 1, 20, 30 that gives three at level 1, four at 20 and five at 30. Two
// never occurs and six exceeds the entries, so both give 0, which is no level number.
TEST(LevelGenerator, SlotsMapToTheFirstLevelNumberThatOpensThatMany) {
    SceneData::Settings scene;
    scene.needLevels = {1, 1, 1, 20, 30};
    EXPECT_EQ(solver::levelNumberForSlots(scene, 3), 1);
    EXPECT_EQ(solver::levelNumberForSlots(scene, 4), 20);
    EXPECT_EQ(solver::levelNumberForSlots(scene, 5), 30);
    EXPECT_EQ(solver::levelNumberForSlots(scene, 2), 0) << "never exactly two open";
    EXPECT_EQ(solver::levelNumberForSlots(scene, 6), 0);
    scene.needLevels = {5, 1, 0};  // any order; a level below 1 opens at level 1
    EXPECT_EQ(solver::levelNumberForSlots(scene, 2), 1);
    EXPECT_EQ(solver::levelNumberForSlots(scene, 3), 5);
}

}  // namespace
}  // namespace carpool::testing
