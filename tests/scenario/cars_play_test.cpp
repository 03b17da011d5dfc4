// A shipped level played headless with taps on the screen: cars leave in the order they
// are tapped, each parks in the slot it reserved, and a tap with every open slot taken
// is refused.

#include <gtest/gtest.h>

#include "board/game_manager.hpp"
#include "boarding/field_script.hpp"
#include "cars/clickable_object.hpp"
#include "support/board_part.hpp"

namespace carpool {
namespace {

class ShippedLevel : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(board.buildShipped(GetParam())); }

    // The first car that can be sent off now, in spawn order.
    ClickableObject* nextClickable() {
        for (ClickableObject* c : board.gm->clickables) {
            if (c->gameObject().activeSelf() && c->mechanicType == MechanicType::Color &&
                c->IsClickable() && !c->myParkField)
                return c;
        }
        return nullptr;
    }

    int openSlots() const {
        int n = 0;
        for (const FieldScript* s : board.gm->field_middle) n += s->locked->activeSelf() ? 0 : 1;
        return n;
    }

    testing::BoardPart board;
};

TEST_P(ShippedLevel, TappedCarsParkInTheirSlotsUntilTheOpenSlotsAreFull) {
    // Every car on the board is on the screen.
    for (ClickableObject* c : board.gm->clickables) {
        if (!c->gameObject().activeSelf() || c->mechanicType != MechanicType::Color) continue;
        const glm::vec2 p = board.screenOfCar(*c);
        EXPECT_GT(p.x, 0.0f);
        EXPECT_LT(p.x, static_cast<float>(board.engine.screen().width));
        EXPECT_GT(p.y, 0.0f);
        EXPECT_LT(p.y, static_cast<float>(board.engine.screen().height));
    }

    std::vector<ClickableObject*> sent;
    const int slots = openSlots();
    ASSERT_GT(slots, 0);
    for (int i = 0; i < slots; ++i) {
        ClickableObject* car = nextClickable();
        ASSERT_NE(car, nullptr) << "tap " << i;
        board.tapCar(*car);
        ASSERT_EQ(car->myParkField, board.gm->field_middle[static_cast<std::size_t>(i)])
            << "tap " << i;
        sent.push_back(car);
        board.runFor(0.6f);  // let a tube release into an emptied mouth
    }
    ASSERT_TRUE(board.driver.runUntil(
        [&] {
            for (ClickableObject* c : sent)
                if (!c->atPark) return false;
            return true;
        },
        60 * 20));
    for (ClickableObject* c : sent) {
        const glm::vec3 expected = c->myParkField->transform().position() - glm::vec3(0, 0, 0.2f);
        EXPECT_LT(glm::distance(c->transform().position(), expected), 1e-3f);
    }

    if (ClickableObject* extra = nextClickable()) {
        board.tapCar(*extra);
        EXPECT_EQ(board.log.count("FULL"), 1);
        EXPECT_EQ(extra->myParkField, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
}  // namespace carpool
