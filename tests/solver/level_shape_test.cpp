// Shapes: a picture's text decodes to the cells it draws, a picture that could not make
// a level is refused with the line and the problem, every shipped shape reads and is its
// own picture, and a level generated from a shape has holes, blocks and tubes exactly
// where the shape draws them, the other cells holding cars or free ground.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "board/level_asset_file.hpp"
#include "platform/files/file_service.hpp"
#include "solver/generate_layout.hpp"
#include "solver/level_shape.hpp"
#include "support/sandboxed_command.hpp"

namespace carpool::testing {
namespace {

using Cell = solver::LevelSketch::Cell;

TEST(LevelShape, TheTopLineIsTheExitRowAndEachCharacterItsCell) {
    const solver::ShapeRead read = solver::parseShape(
        "# a comment, then the picture\r\n"
        "o-oo\r\n"
        "x.to\n"
        "\n"
        "# comments may stand between lines\n"
        "oooo   \n",
        "small");
    ASSERT_TRUE(read.shape) << read.error;
    const solver::LevelShape& s = *read.shape;
    EXPECT_EQ(s.name, "small");
    ASSERT_EQ(s.width, 4);
    ASSERT_EQ(s.height, 3);
    const std::vector<Cell> expected{
        Cell::Car,   Cell::Car,   Cell::Car,  Cell::Car,   // y 0: the last line
        Cell::Block, Cell::Hole,  Cell::Tube, Cell::Car,   // y 1
        Cell::Car,   Cell::Empty, Cell::Car,  Cell::Car};  // y 2: the exit row
    EXPECT_EQ(s.cells, expected);
}

struct BadShape {
    const char* text;
    const char* says;
};

TEST(LevelShape, APictureThatCannotMakeALevelIsRefusedWithItsLine) {
    const std::vector<BadShape> cases = {
        {"", "line 0: no picture"},
        {"# only a comment\n", "line 1: no picture"},
        {"ooo\noo\n", "line 2: 2 cells, the first line has 3"},
        {"ooo\noao\n", "line 2: 'a' is no cell"},
        {"o.o\nooo\n", "line 1: a hole in the exit row at column 1"},
        {"oto\nooo\n", "line 1: a tube in the exit row"},
        // A tube under a block or a hole has no mouth.
        {"oxo\noto\n", "line 2: the tube at (1, 0) on line 2 of the picture needs a car"},
        {"-x-\nx.x\n", "no cars"},
        // The car in the corner is boxed in by a block and a tube.
        {"ooo\nxoo\not.\n", "(0, 0) on line 3 of the picture has no way to the exit row"},
        // Free ground walled in counts too: a tube's car could stand there.
        {"ooo\nxxx\n-oo\n", "(0, 0) on line 3 of the picture has no way"},
        {"o\no\n", "at least 2 columns and 2 rows"},
        {"oooooooooooooooooooooooooo\noooooooooooooooooooooooooo\n", "more than 24 cells"},
    };
    for (const BadShape& c : cases) {
        SCOPED_TRACE(c.text);
        const solver::ShapeRead read = solver::parseShape(c.text, "bad");
        EXPECT_FALSE(read.shape);
        EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    }
    std::string tall;
    for (int i = 0; i < 25; ++i) tall += "oo\n";
    EXPECT_NE(solver::parseShape(tall, "tall").error.find("line 25: more than 24 lines"),
              std::string::npos);
}

TEST(LevelShape, ANameIsAFileOfTheFolderNeverAPathOutOfIt) {
    for (const std::string name : {"../levels", "a/b", ".hidden", ""}) {
        SCOPED_TRACE(name);
        const solver::ShapeRead read = solver::readShape(solver::shapesFolder(), name);
        EXPECT_FALSE(read.shape);
        EXPECT_NE(read.error.find("a shape is named by its file"), std::string::npos);
    }
    const solver::ShapeRead missing = solver::readShape(solver::shapesFolder(), "no-such-shape");
    EXPECT_NE(missing.error.find("no-such-shape.txt: does not exist"), std::string::npos)
        << missing.error;
}

TEST(LevelShape, EveryShippedShapeReadsAndIsAPictureOfItsOwn) {
    const std::vector<std::string> names = solver::shapeNames(solver::shapesFolder());
    ASSERT_FALSE(names.empty());
    std::map<std::vector<Cell>, std::string> seen;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const solver::ShapeRead read = solver::readShape(solver::shapesFolder(), name);
        ASSERT_TRUE(read.shape) << read.error;
        const auto [at, added] = seen.emplace(read.shape->cells, name);
        EXPECT_TRUE(added) << "draws the picture of " << at->second;
    }
}

// Where a level keeps its shape: holes, blocks and tubes stay where the picture has them;
// the generator may clear a car's cell or put a block or tube on one, nothing else.
void expectDrawnAsShaped(const solver::LevelShape& shape, const solver::LevelSketch& sketch,
                         int addedTubes, int addedBlocks) {
    ASSERT_EQ(sketch.width, shape.width);
    ASSERT_EQ(sketch.height, shape.height);
    std::map<Cell, int> changed;
    for (std::size_t i = 0; i < shape.cells.size(); ++i) {
        const Cell drawn = shape.cells[i];
        const Cell made = sketch.cells[i];
        if (drawn == Cell::Car) {
            if (made != Cell::Car) ++changed[made];
        } else {
            EXPECT_EQ(made, drawn) << "cell " << i;
        }
    }
    EXPECT_EQ(changed[Cell::Tube], addedTubes);
    EXPECT_EQ(changed[Cell::Block], addedBlocks);
    EXPECT_EQ(changed[Cell::Hole], 0);
}

TEST(LevelShape, ADrawnLayoutKeepsEveryShippedShapesHolesBlocksAndTubes) {
    for (const std::string& name : solver::shapeNames(solver::shapesFolder())) {
        SCOPED_TRACE(name);
        const solver::ShapeRead read = solver::readShape(solver::shapesFolder(), name);
        ASSERT_TRUE(read.shape) << read.error;
        solver::LayoutRequest request;
        request.colours = 3;
        request.shape = &*read.shape;
        // A few seeds: a draw may wall a car in and is refused, another is not.
        std::optional<solver::LevelSketch> sketch;
        for (std::uint64_t seed = 1; seed < 20 && !sketch; ++seed) {
            solver::SeededRandom random(seed);
            sketch = solver::drawLayout(request, random);
        }
        ASSERT_TRUE(sketch);
        expectDrawnAsShaped(*read.shape, *sketch, 0, 0);
    }
}

TEST(LevelShape, ExtraTubesAndBlocksGoOnTheShapesCars) {
    const solver::ShapeRead read = solver::readShape(solver::shapesFolder(), "heart");
    ASSERT_TRUE(read.shape) << read.error;
    solver::LayoutRequest request;
    request.colours = 4;
    request.tubes = 2;
    request.blocks = 3;
    request.shape = &*read.shape;
    int drawn = 0;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        solver::SeededRandom random(seed);
        const std::optional<solver::LevelSketch> sketch = solver::drawLayout(request, random);
        if (!sketch) continue;
        ++drawn;
        expectDrawnAsShaped(*read.shape, *sketch, 2, 3);
        for (const auto& tube : sketch->tubes) {
            EXPECT_EQ(tube.mouth, tube.cell + sketch->width);
            EXPECT_NE(sketch->cells[static_cast<std::size_t>(tube.mouth)], Cell::Hole);
        }
    }
    EXPECT_GT(drawn, 0);
}

class ShapedLevel : public SandboxedCommand {};

TEST_F(ShapedLevel, GenerateWritesALevelWhoseHolesAreTheShapes) {
    // The castle draws a gate of free ground and a tube in it.
    const CommandRun made = run(CARPOOL_TOOL, {"generate", "--seed", "3", "--shape", "castle",
                                               "--colors", "3", "--difficulty", "3", "--name",
                                               "castle", "-o", (sandbox->path() / "out").string()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const LevelAssetResult level = readLevelAsset(sandbox->path() / "out" / "castle.json");
    ASSERT_TRUE(level) << level.error;
    const solver::ShapeRead shape = solver::readShape(solver::shapesFolder(), "castle");
    ASSERT_TRUE(shape.shape);
    // A hole is a cell the lists leave out or list as nothing at all.
    std::set<std::pair<int, int>> holes;
    for (int y = 0; y < shape.shape->height; ++y)
        for (int x = 0; x < shape.shape->width; ++x) holes.insert({x, y});
    std::set<std::pair<int, int>> tubes;
    for (const auto& f : level.level->field_bottom) {
        if (f.fieldMechanicType != MechanicType::Null || f.fieldColorType != ColorType::Null)
            holes.erase({f.x, f.y});
        if (f.fieldMechanicType == MechanicType::Multi) tubes.insert({f.x, f.y});
    }
    std::set<std::pair<int, int>> drawnHoles;
    std::set<std::pair<int, int>> drawnTubes;
    for (int y = 0; y < shape.shape->height; ++y)
        for (int x = 0; x < shape.shape->width; ++x) {
            if (shape.shape->at(x, y) == Cell::Hole) drawnHoles.insert({x, y});
            if (shape.shape->at(x, y) == Cell::Tube) drawnTubes.insert({x, y});
        }
    EXPECT_EQ(holes, drawnHoles);
    EXPECT_EQ(tubes, drawnTubes);
    ASSERT_EQ(level.level->field_tube.size(), drawnTubes.size());
    EXPECT_FALSE(level.level->field_tube.front().color.empty());
}

struct ShapeRefusal {
    std::vector<std::string> args;
    std::string says;
};

TEST_F(ShapedLevel, AShapeThatCannotBeUsedIsRefusedWithOneLine) {
    const std::vector<ShapeRefusal> cases = {
        {{"--shape", "no-such-shape"}, "--shape no-such-shape: "},
        {{"--shape", "heart", "--size", "7x6"}, "--size"},
        {{}, "give the grid as --size WIDTHxHEIGHT or as --shape NAME"},
        // The heart has 23 cars' cells below its exit row.
        {{"--shape", "heart", "--blocks", "22", "--tubes", "1"}, "the shape 'heart' has 23"},
    };
    for (const ShapeRefusal& c : cases) {
        SCOPED_TRACE(c.says);
        std::vector<std::string> args{"generate",
                                      "--seed",
                                      "1",
                                      "--colors",
                                      "2",
                                      "-o",
                                      (sandbox->path() / "refused").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CommandRun refused = run(CARPOOL_TOOL, args);
        EXPECT_EQ(refused.exitCode, 2);
        ASSERT_EQ(lines(refused.err).size(), 1u) << refused.err;
        EXPECT_NE(refused.err.find(c.says), std::string::npos) << refused.err;
    }
}

}  // namespace
}  // namespace carpool::testing
