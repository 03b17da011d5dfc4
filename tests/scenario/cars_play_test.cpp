// A shipped level played headless with taps on the screen: cars leave in the order they
// are tapped, each parks in the slot it reserved, and a tap with every open slot taken
// is refused.

#include <gtest/gtest.h>

#include "board/game_manager.hpp"
#include "boarding/field_script.hpp"
#include "cars/clickable_object.hpp"
#include "content/car_template.hpp"
#include "content/game_scene_board.hpp"
#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/device/headless/headless_device.hpp"
#include "platform/render/data/camera.hpp"

namespace carpool {
namespace {

class ShippedLevel : public ::testing::TestWithParam<int> {
  protected:
    platform::LogCapture log;
    platform::HeadlessDevice device;
    platform::Engine engine;
    platform::HeadlessDriver driver{engine};
    GameManager* gm = nullptr;

    void SetUp() override {
        BoardSceneSetup setup = loadBoardSceneSetup();
        ASSERT_GE(setup.levels.size(), static_cast<std::size_t>(GetParam()));
        setup.authoredLevel = setup.levels[static_cast<std::size_t>(GetParam() - 1)];
        setup.data.selector.spawn = false;
        gm = &buildBoardScene(engine, setup);
        buildCarSceneParts(engine);
        driver.step();
        ASSERT_TRUE(gm->boardBuilt());
    }

    glm::vec2 screenOf(const ClickableObject& car) {
        const auto* camera = platform::Camera::main(engine);
        glm::vec3 p = camera->worldToScreenPoint(car.transform().position() + glm::vec3(0, 0.3f, 0),
                                                 engine.screen());
        return {p.x, p.y};
    }

    // The first car that can be sent off now, in spawn order.
    ClickableObject* nextClickable() {
        for (ClickableObject* c : gm->clickables) {
            if (c->gameObject().activeSelf() && c->mechanicType == MechanicType::Color &&
                c->IsClickable() && !c->myParkField)
                return c;
        }
        return nullptr;
    }

    int openSlots() const {
        int n = 0;
        for (const FieldScript* s : gm->field_middle) n += s->locked->activeSelf() ? 0 : 1;
        return n;
    }
};

TEST_P(ShippedLevel, TappedCarsParkInTheirSlotsUntilTheOpenSlotsAreFull) {
    // Every car on the board is on the screen.
    for (ClickableObject* c : gm->clickables) {
        if (!c->gameObject().activeSelf() || c->mechanicType != MechanicType::Color) continue;
        const glm::vec2 p = screenOf(*c);
        EXPECT_GT(p.x, 0.0f);
        EXPECT_LT(p.x, static_cast<float>(engine.screen().width));
        EXPECT_GT(p.y, 0.0f);
        EXPECT_LT(p.y, static_cast<float>(engine.screen().height));
    }

    std::vector<ClickableObject*> sent;
    const int slots = openSlots();
    ASSERT_GT(slots, 0);
    for (int i = 0; i < slots; ++i) {
        ClickableObject* car = nextClickable();
        ASSERT_NE(car, nullptr) << "tap " << i;
        GameManager::canPlayHaptic = true;
        driver.tap(screenOf(*car));
        ASSERT_EQ(car->myParkField, gm->field_middle[static_cast<std::size_t>(i)]) << "tap " << i;
        sent.push_back(car);
        driver.runFor(0.6f);  // let a tube release into an emptied mouth
    }
    ASSERT_TRUE(driver.runUntil(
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
        GameManager::canPlayHaptic = true;
        driver.tap(screenOf(*extra));
        EXPECT_EQ(log.count("FULL"), 1);
        EXPECT_EQ(extra->myParkField, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
}  // namespace carpool
