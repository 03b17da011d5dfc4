// Level validation: every rule the board build relies on is reported with its place,
// every problem of a level is listed, and warnings never block a board.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "board/level_validation.hpp"
#include "level_test_support.hpp"
#include "platform/files/data_limits.hpp"

namespace carpool {
namespace {

using testing::drawImage;

// Builds one small balanced level, damages it in one way per table row and compares the complete
// list of problems from validateLevel(), in order and word for word. playable() supplies a fresh
// level for each row, removeCell() and cellOf() help to damage it, and this helper turns the
// problems into strings so that a failed comparison prints readable text. Since the tables compare
// whole lists, a row must also expect the side effects of its damage, such as a colour count that
// no longer balances. Separate tests cover several problems at once, extreme coordinates and the
// size limits.
std::vector<std::string> texts(const std::vector<LevelProblem>& problems) {
    std::vector<std::string> out;
    for (const LevelProblem& p : problems) {
        // The text also carries the severity: a warning starts with "warning: " and an error has
        // no such prefix, so comparing texts checks both.
        out.push_back(p.text());
    }
    return out;
}

// A 3 x 3 grid with a tube at (0, 0) releasing into (1, 0), and two columns of passengers:
// two red cars plus one red in the tube need nine red passengers.
LevelScriptable playable() {
    LevelScriptable level;
    // The expected texts below depend on the entry order this gives: row by row from y = 0, so
    // cell (x, y) of the 3 x 3 grid is entry y * 3 + x. Cell (0, 2) is field_bottom[6], and an
    // entry appended later is number 9.
    level.GetLevel(drawImage({
                       "R.R",
                       "...",
                       "T.#",
                   }),
                   drawImage({
                       "RRR",
                       "RRR",
                       "RRR",
                   }));
    // The mouth and the cars inside are filled in by hand, because the drawing only places the
    // tube. at(0) throws if the 'T' produced no tube entry, so a broken import stops here and not
    // in a later comparison.
    level.field_tube.at(0).insideX = 1;
    level.field_tube.at(0).insideY = 0;
    level.field_tube.at(0).color = {ColorType::Red};
    return level;
}

// Takes the entry out altogether, which validation reports as "missing". A hole is something else:
// there the entry stays and its kind is MechanicType::Null.
void removeCell(LevelScriptable& level, int x, int y) {
    std::erase_if(level.field_bottom,
                  [&](const LevelScriptable::Field& f) { return f.x == x && f.y == y; });
}

// Gives the first entry at that position, by reference, so that a case can edit it in place. The
// reference is good only until field_bottom grows or shrinks.
LevelScriptable::Field& cellOf(LevelScriptable& level, int x, int y) {
    for (auto& f : level.field_bottom) {
        if (f.x == x && f.y == y) {
            return f;
        }
    }
    // A mistyped coordinate in a case ends the test here, where returning some other cell would
    // damage the wrong place.
    throw std::out_of_range("no such cell");
}

// The baseline for the tables below: no errors and no warnings either, so whatever a damaged copy
// reports comes from the damage.
TEST(LevelValidation, APlayableLevelHasNoProblem) {
    EXPECT_EQ(texts(validateLevel(playable(), 3)), std::vector<std::string>{});
}

TEST(LevelValidation, EachBrokenRuleIsAnErrorWithItsPlace) {
    struct Case {
        const char* name;
        void (*breakIt)(LevelScriptable&);
        // Left empty, the number of slots is unknown and the slot rule says nothing. A given 0 is
        // reported as "midfields: no slots".
        std::optional<int> slots;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"no bottom cells",
         [](LevelScriptable& l) {
             // With the grid and the tubes both emptied no car is left, hence the extra warning: 0
             // cars against the 9 passengers still waiting.
             l.field_bottom.clear();
             l.field_tube.clear();
         },
         {},
         {"field_bottom: empty", "warning: colours: Red: 0 cars take 0 passengers, 9 wait"}},
        {"cell missing from the rectangle",
         [](LevelScriptable& l) { removeCell(l, 2, 1); },
         {},
         {"field_bottom: cell (2, 1) missing"}},
        {"exit-row hole",
         [](LevelScriptable& l) { cellOf(l, 1, 2).fieldMechanicType = MechanicType::Null; },
         {},
         {"field_bottom: exit-row cell (1, 2) is a hole"}},
        {"negative position",
         [](LevelScriptable& l) {
             // The tenth entry, so it is reported as number 9. It is an EMPTY cell without a car,
             // which keeps the colour count balanced and the expected list at one line.
             l.field_bottom.push_back({-1, 0, MechanicType::EMPTY, {}});
         },
         {},
         {"field_bottom[9]: position (-1, 0) is negative"}},
        {"tube outside the grid",
         [](LevelScriptable& l) { l.field_tube[0].x = 3; },
         {},
         {"field_tube[0]: cell (3, 0) outside the 3 x 3 grid"}},
        {"mouth outside the grid",
         [](LevelScriptable& l) { l.field_tube[0].insideY = -1; },
         {},
         {"field_tube[0]: mouth (1, -1) outside the 3 x 3 grid"}},
        {"tube on a hole",
         [](LevelScriptable& l) { cellOf(l, 0, 0).fieldMechanicType = MechanicType::Null; },
         {},
         {"field_tube[0]: cell (0, 0) is a hole"}},
        {"no top entries",
         [](LevelScriptable& l) { l.field_top.clear(); },
         {},
         {"field_top: empty", "warning: colours: Red: 3 cars take 9 passengers, 0 wait"}},
        {"column with nobody",
         [](LevelScriptable& l) {
             // The three entries of column 1 stay in the list but hold nobody, so the column still
             // exists and is reported as empty. Its three reds are gone from the count: 9 - 3 = 6
             // wait.
             for (auto& e : l.field_top) {
                 if (e.x == 1) {
                     e.fieldColorType = ColorType::Null;
                     e.fieldMechanicType = MechanicType::EMPTY;
                 }
             }
         },
         {},
         {"field_top: column 1 has no passenger",
          "warning: colours: Red: 3 cars take 9 passengers, 6 wait"}},
        {"negative column",
         [](LevelScriptable& l) {
             // A negative column is named by its entry number as well, since it has no place among
             // the columns counted from 0.
             l.field_top.push_back({-2, 0, MechanicType::EMPTY, {}});
         },
         {},
         {"field_top[9]: column -2 is negative"}},
        {"no slots", [](LevelScriptable&) {}, 0, {"midfields: no slots"}},
    };
    for (const Case& c : cases) {
        LevelScriptable level = playable();
        c.breakIt(level);
        const auto problems = validateLevel(level, c.slots);
        EXPECT_EQ(texts(problems), c.expected) << c.name;
        // Several rows expect a warning next to the error, so this checks that a mixed list still
        // counts as having errors.
        EXPECT_TRUE(hasErrors(problems)) << c.name;
    }
}

// The problems come grouped: grid, tubes, passenger columns, slots and last the colour count. A
// change of that order in validateLevel() breaks this comparison.
TEST(LevelValidation, ListsEveryProblemOfOneLevel) {
    LevelScriptable level = playable();
    removeCell(level, 0, 1);
    removeCell(level, 2, 1);
    cellOf(level, 2, 2).fieldMechanicType = MechanicType::Null;
    // Kind and colour are cleared together, which takes one red car off the grid. The one at (0,
    // 2) and the one in the tube remain: 2 cars for 6 passengers.
    cellOf(level, 2, 2).fieldColorType = ColorType::Null;
    level.field_tube[0].insideX = 7;
    // Column 4 is filled while nothing stands in column 3, so the gap is reported at 3. The added
    // red makes 10 waiting passengers out of 9.
    level.field_top.push_back({4, 0, MechanicType::Color, ColorType::Red});
    const auto problems = validateLevel(level, 0);
    EXPECT_EQ(texts(problems), (std::vector<std::string>{
                                   "field_bottom: cell (0, 1) missing",
                                   "field_bottom: cell (2, 1) missing",
                                   "field_bottom: exit-row cell (2, 2) is a hole",
                                   "field_tube[0]: mouth (7, 0) outside the 3 x 3 grid",
                                   "field_top: column 3 has no passenger",
                                   "midfields: no slots",
                                   "warning: colours: Red: 2 cars take 6 passengers, 10 wait",
                               }));
    // The list has seven entries but the summary counts six: the colour warning is left out of
    // both the number and the text.
    EXPECT_EQ(errorSummary(problems),
              "6 problems: field_bottom: cell (0, 1) missing; field_bottom: cell (2, 1) missing; "
              "field_bottom: exit-row cell (2, 2) is a hole; field_tube[0]: mouth (7, 0) outside "
              "the 3 x 3 grid; field_top: column 3 has no passenger; midfields: no slots");
}

TEST(LevelValidation, HugeCoordinatesAreOneProblemNotAFloodOfMissingCells) {
    LevelScriptable level = playable();
    // Positions count from 0, so 5000 means a grid of 5001 x 5001. Listing its unfilled cells one
    // by one would give about 25 million problems; the size error has to take their place.
    level.field_bottom.push_back({5000, 5000, MechanicType::EMPTY, ColorType::Null});
    level.field_top.push_back({1000000, 0, MechanicType::Color, ColorType::Red});
    const auto problems = validateLevel(level);
    ASSERT_TRUE(hasErrors(problems));
    const auto list = texts(problems);
    // Must stop the test when the list is short, because the next lines index entries 0 and 1.
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[0], "field_bottom: 5001 x 5001 grid is larger than 24 x 24");
    EXPECT_EQ(list[1], "field_top: 1000001 columns are more than the 16 a level may have");
    EXPECT_LT(list.size(), 10u);

    // The largest coordinates a file can hold: still one problem each, no overflow.
    LevelScriptable extreme = playable();
    // The size is the highest position plus one, 2147483647 + 1 = 2147483648, which no longer fits
    // a 32-bit int. The expected text therefore holds only if the sum is made in a wider type.
    extreme.field_bottom.push_back({INT32_MAX, INT32_MAX, MechanicType::EMPTY, ColorType::Null});
    extreme.field_top.push_back({INT32_MAX, 0, MechanicType::Color, ColorType::Red});
    const auto extremeList = texts(validateLevel(extreme));
    ASSERT_GE(extremeList.size(), 2u);
    EXPECT_EQ(extremeList[0], "field_bottom: 2147483648 x 2147483648 grid is larger than 24 x 24");
    EXPECT_EQ(extremeList[1],
              "field_top: 2147483648 columns are more than the 16 a level may have");
}

// What the board build and every tap pay for is bounded: a level over a limit is refused,
// one at the limit is not.
TEST(LevelValidation, CountsOverTheLimitsAreErrors) {
    namespace limits = platform::limits;
    struct Case {
        const char* name;
        void (*change)(LevelScriptable&);
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"a tube of 33 cars",
         [](LevelScriptable& l) { l.field_tube[0].color.assign(33, ColorType::Red); },
         {"field_tube[0].color: 33 cars are more than the 32 a tube may hold",
          "warning: colours: Red: 2 cars take 6 passengers, 9 wait"}},
        {"a column of 1729 passengers",
         [](LevelScriptable& l) {
             // Column 0 already has rows 0 to 2, so rows 3 to 1728 add 1726 and make 1729, one
             // over the limit. With the six passengers of the other columns the level has 1735,
             // which breaks the level limit too.
             for (int y = 3; y < 1729; ++y) {
                 l.field_top.push_back({0, y, MechanicType::Color, ColorType::Red});
             }
         },
         {"field_top: column 0 has 1729 passengers, more than the 1728 a column may hold",
          "field_top: 1735 passengers are more than the 1728 a level may have",
          "warning: colours: Red: 3 cars take 9 passengers, 1735 wait"}},
        {"579 cars with the tubes",
         [](LevelScriptable& l) {
             // Eighteen more full tubes: the cars inside count with those on the grid.
             for (int i = 0; i < 18; ++i) {
                 // 18 tubes of 32 are 576 cars; with the one in the first tube and the two on the
                 // grid that makes 579, needing 1737 passengers. Each new tube is filled exactly
                 // to its own limit and draws no error for it.
                 l.field_tube.push_back({0, 0, 1, 0, std::vector<ColorType>(32, ColorType::Red)});
             }
         },
         {"cars: 579 cars on the grid and in tubes are more than the 576 a level may have",
          "warning: colours: Red: 579 cars take 1737 passengers, 9 wait"}},
    };
    // The cases and their texts spell these limits out as numbers. If a limit changes, the build
    // stops here as a reminder to rework them.
    static_assert(limits::kMaxTubeCars == 32 && limits::kMaxPassengersPerColumn == 1728 &&
                  limits::kMaxLevelCars == 576);
    for (const Case& c : cases) {
        LevelScriptable level = playable();
        c.change(level);
        EXPECT_EQ(texts(validateLevel(level, 3)), c.expected) << c.name;
    }
}

TEST(LevelValidation, WarningsPointAtLevelsThatBuildButCannotBeWon) {
    struct Case {
        const char* name;
        void (*change)(LevelScriptable&);
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"fresh tube entry",
         [](LevelScriptable& l) {
             // Position, mouth and cars as in an entry nobody has filled in yet: the mouth equals
             // the tube's own cell and the list is empty. The lost car also unbalances red, 2 cars
             // against 9 passengers.
             l.field_tube[0] = LevelScriptable::Tube{0, 0, 0, 0, {}};
         },
         {"warning: field_tube[0]: mouth (0, 0) is the tube's own cell: set insideX and insideY",
          "warning: field_tube[0]: no cars inside: fill in color",
          "warning: colours: Red: 2 cars take 6 passengers, 9 wait"}},
        {"tube entry on a car",
         [](LevelScriptable& l) {
             // Cell (0, 2) holds a red car. The tube's own car still counts towards the colours, 3
             // cars for 9 passengers, so no colour warning follows although that car can never
             // come out.
             l.field_tube[0].x = 0;
             l.field_tube[0].y = 2;
         },
         {"warning: field_tube[0]: cell (0, 2) is not a tube (Color): its cars never come out"}},
        {"mouth on a block",
         [](LevelScriptable& l) { l.field_tube[0].insideX = 2; },
         {"warning: field_tube[0]: mouth (2, 0) is a Block: its cars never come out"}},
        {"car without colour",
         [](LevelScriptable& l) { cellOf(l, 0, 2).fieldColorType = ColorType::Null; },
         {"warning: field_bottom[6]: cell (0, 2) has kind Color with colour NULL",
          "warning: colours: Red: 2 cars take 6 passengers, 9 wait"}},
        {"cell listed twice",
         [](LevelScriptable& l) {
             // Cell (1, 1) was free, so the block that replaces it changes no car count and the
             // repetition is the only thing reported.
             l.field_bottom.push_back({1, 1, MechanicType::Block, ColorType::Null});
         },
         {"warning: field_bottom[9]: cell (1, 1) listed again; this entry wins"}},
        {"tube colour NULL",
         [](LevelScriptable& l) { l.field_tube[0].color.push_back(ColorType::Null); },
         {"warning: field_tube[0].color[1]: NULL is not a car colour"}},
    };
    for (const Case& c : cases) {
        LevelScriptable level = playable();
        c.change(level);
        const auto problems = validateLevel(level, 3);
        EXPECT_EQ(texts(problems), c.expected) << c.name;
        // A list made up of warnings must not count as errors, or a level that can be built would
        // be refused.
        EXPECT_FALSE(hasErrors(problems)) << c.name;
    }
}

}  // namespace
}  // namespace carpool
