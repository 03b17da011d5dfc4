// The state's fields for the cars at tube mouths and in slots, kept in as few bits as the
// level's colours need: every value a field can hold reads back as itself, whatever its
// neighbours hold, and a field never writes into the bits of another; a closed slot and a
// mouth only one colour comes out at keep no bits; a state has no more bits than its level
// needs.

#include <gtest/gtest.h>

#include <vector>

#include "solver/board_state.hpp"

namespace carpool::testing {
namespace {

using solver::Colour;
using solver::LevelRules;
using solver::SlotCar;
using solver::StateLayout;
using solver::Word;

// A row of one car of each colour, two tube mouths beside it, and five slots, the fourth
// closed. One tube puts out cars of three colours at the first mouth, the other only cars
// of the first colour at the second; a third puts one car of the first colour out at each,
// so that neither mouth's car follows from one tube's count and both keep a field.
LevelRules rulesWith(int colours) {
    LevelRules rules;
    rules.width = colours + 2;
    rules.height = 1;
    for (int c = 0; c < colours; ++c) {
        rules.cells.push_back(LevelRules::Cell::Car);
        rules.carColour.push_back(static_cast<Colour>(2 + c));
        rules.mouthOf.push_back(-1);
    }
    for (int m = 0; m < 2; ++m) {
        rules.cells.push_back(LevelRules::Cell::Empty);
        rules.carColour.push_back(solver::kNoCar);
        rules.mouthOf.push_back(m);
    }
    rules.mouthCount = 2;
    const int firstMouth = colours;
    rules.tubes.push_back({0, {{2, firstMouth}, {3, firstMouth}, {4, firstMouth}}});
    rules.tubes.push_back({0, {{2, firstMouth + 1}, {2, firstMouth + 1}}});
    rules.tubes.push_back({0, {{2, firstMouth}, {2, firstMouth + 1}}});
    rules.columns = {{2, 3}, {2}};
    rules.slotOpen = {true, true, true, false, true};
    return rules;
}

TEST(StateLayout, KeepsEveryCarOfItsFieldsInTheBitsTheLevelNeeds) {
    struct Case {
        int colours;       // of the level's cars, at least the tubes' three
        std::size_t bits;  // of the whole state; an open slot holds 1 + 3 × colours values
    };
    // Cells, mouths (2 bits, 0 bits), tube counts (2 + 2 + 2 bits), fronts (2 + 1 bits),
    // slots.
    const Case cases[] = {
        {3, 5 + 2 + 6 + 3 + 4 * 4},
        {5, 7 + 2 + 6 + 3 + 4 * 4},
        {6, 8 + 2 + 6 + 3 + 4 * 5},
        {9, 11 + 2 + 6 + 3 + 4 * 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colours) + " colours");
        const LevelRules rules = rulesWith(c.colours);
        const StateLayout layout(rules);
        const solver::StateKeyLayout keys(rules, layout);
        EXPECT_EQ(keys.keyBits(), c.bits);

        std::vector<SlotCar> cars{{solver::kNoCar, 0}};
        for (int colour = 0; colour < c.colours; ++colour)
            for (int aboard = 0; aboard < 3; ++aboard)
                cars.push_back({static_cast<Colour>(2 + colour), aboard});
        const std::vector<Colour> firstMouth{2, 3, 4};
        const auto expectState = [&](const Word* w, const std::vector<SlotCar>& slots, Colour mouth,
                                     const std::vector<int>& fronts) {
            for (int s = 0; s < 5; ++s) {
                const SlotCar got = layout.slotCar(w, s);
                EXPECT_EQ(got.colour, slots[static_cast<std::size_t>(s)].colour) << "slot " << s;
                EXPECT_EQ(got.aboard, slots[static_cast<std::size_t>(s)].aboard) << "slot " << s;
                EXPECT_EQ(layout.slotTaken(w, s), got.colour != solver::kNoCar);
            }
            EXPECT_EQ(layout.mouthColour(w, 0), mouth);
            EXPECT_EQ(layout.mouthColour(w, 1), 2);
            for (int col = 0; col < 2; ++col)
                EXPECT_EQ(solver::readBits(w, layout.columnFront(col)),
                          static_cast<std::uint32_t>(fronts[static_cast<std::size_t>(col)]));
        };
        // Each open slot through every car, the others full of the last car, the mouth
        // through its colours: nothing else moves.
        for (const Colour mouth : firstMouth) {
            for (const int slot : {0, 1, 2, 4}) {
                for (const SlotCar& car : cars) {
                    std::vector<Word> state(layout.words(), 0);
                    Word* w = state.data();
                    std::vector<SlotCar> slots(5, cars.back());
                    slots[3] = {};
                    for (int s : {0, 1, 2, 4})
                        layout.setSlotCar(w, s, slots[static_cast<std::size_t>(s)]);
                    solver::writeBits(w, layout.columnFront(0), 2);
                    solver::writeBits(w, layout.columnFront(1), 1);
                    layout.setMouthColour(w, 0, mouth);
                    layout.setMouthColour(w, 1, 2);
                    slots[static_cast<std::size_t>(slot)] = car;
                    layout.setSlotCar(w, slot, car);
                    expectState(w, slots, mouth, {2, 1});
                    EXPECT_TRUE(layout.slotHolds(slot, car));
                }
            }
        }
        // What no field of this level holds is refused, not kept as something else.
        EXPECT_FALSE(layout.slotHolds(3, {2, 0}));
        EXPECT_TRUE(layout.slotHolds(3, {}));
        EXPECT_FALSE(layout.slotHolds(0, {2, 3}));
        EXPECT_FALSE(layout.slotHolds(0, {static_cast<Colour>(2 + c.colours), 0}));
        EXPECT_FALSE(layout.mouthHolds(1, 3));
        EXPECT_TRUE(layout.mouthHolds(0, 4));
        EXPECT_FALSE(layout.mouthHolds(0, static_cast<Colour>(5)));
    }
}

// Two mouths that one tube alone puts cars out at: the first starts with a car of colour 5,
// the second empty. The tube's cars: 2 at the first, 3 at the second, 4 at the first.
TEST(StateLayout, AMouthOneTubeAloneFillsFollowsTheTubesCount) {
    LevelRules rules;
    rules.width = 3;
    rules.height = 1;
    rules.cells = {LevelRules::Cell::Car, LevelRules::Cell::Empty, LevelRules::Cell::Car};
    rules.carColour = {5, solver::kNoCar, 6};
    rules.mouthOf = {0, 1, -1};
    rules.mouthCount = 2;
    rules.tubes.push_back({2, {{2, 0}, {3, 1}, {4, 0}}});
    rules.columns = {{2}};
    rules.slotOpen = {true};
    const StateLayout layout(rules);
    // Cells, no mouth bits, the count (2 bits), the front (1 bit), the slot (1 + 3 × 5
    // values: 4 bits).
    EXPECT_EQ(solver::StateKeyLayout(rules, layout).keyBits(), std::size_t{3 + 2 + 1 + 4});

    struct Case {
        std::uint32_t out;  // cars the tube has put out
        Colour first;       // the car at the first mouth
        Colour second;      // at the second, kNoCar before one came out there
    };
    const Case cases[] = {{0, 5, solver::kNoCar}, {1, 2, solver::kNoCar}, {2, 2, 3}, {3, 4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("out " + std::to_string(c.out));
        std::vector<Word> state(layout.words(), 0);
        Word* w = state.data();
        solver::writeBits(w, layout.tubeOut(0), c.out);
        const std::vector<Word> before = state;
        // Nothing to write: the count says it, and no other field moves.
        layout.setMouthColour(w, 0, c.first);
        layout.setMouthColour(w, 1, solver::kNoCar);
        EXPECT_EQ(state, before);
        EXPECT_EQ(layout.mouthColour(w, 0), c.first);
        if (c.second != solver::kNoCar) {
            EXPECT_EQ(layout.mouthColour(w, 1), c.second);
        }
    }
    // What can come out there, and only that.
    EXPECT_TRUE(layout.mouthHolds(0, 5));
    EXPECT_TRUE(layout.mouthHolds(0, 4));
    EXPECT_FALSE(layout.mouthHolds(0, 3));
    EXPECT_TRUE(layout.mouthHolds(1, 3));
    EXPECT_FALSE(layout.mouthHolds(1, 2));
    EXPECT_FALSE(layout.mouthHolds(1, solver::kNoCar));
}

}  // namespace
}  // namespace carpool::testing
