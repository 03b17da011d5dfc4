// The model's boarding clock against the engine and the scene: a tween made in a tween's
// callback starts and ends on the frames the clock says, the headless driver's step is the
// clock's, and the fronts and slots stand exactly where the clock's walks start and end.

#include <gtest/gtest.h>

#include <optional>

#include "board/game_manager.hpp"
#include "boarding/collectable_object.hpp"
#include "boarding/field_script.hpp"
#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/tween/tween.hpp"
#include "solver/boarding_clock.hpp"
#include "support/game_scene_run.hpp"

namespace carpool::testing {
namespace {

using solver::BoardingClock;
using solver::TweenFrames;

TEST(BoardingClock, StepsFallOnTheFramesOfTheEnginesTweens) {
    EXPECT_EQ(BoardingClock::kFrameStep, platform::HeadlessDriver::kDefaultStep);
    struct Case {
        float delay;
        float duration;
    };
    // The game's delays (0.25 s a place) and times (jump, move up), and walks of odd length.
    const Case cases[] = {{0.0f, 0.25f}, {0.0f, 0.5f},   {0.25f, 0.61f}, {0.5f, 0.7321f},
                          {0.75f, 1.0f}, {1.5f, 0.017f}, {0.0f, 0.0f},   {0.25f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "delay " << c.delay << ", duration " << c.duration);
        platform::Engine engine;
        platform::HeadlessDriver driver(engine);
        platform::GameObject& object = engine.createObject("walker");
        std::optional<long long> made, started, ended;
        // Boarding makes its tweens in other tweens' callbacks, during the frame's tween step.
        platform::tween::moveTo(object.transform, glm::vec3(0.0f), 0.1f).onComplete([&] {
            made = engine.time().frameCount;
            platform::tween::moveTo(object.transform, glm::vec3(1.0f), c.duration)
                .setDelay(c.delay)
                .onStart([&] { started = engine.time().frameCount; })
                .onComplete([&] { ended = engine.time().frameCount; });
        });
        for (int i = 0; i < 300 && !ended; ++i) driver.step();
        ASSERT_TRUE(made && started && ended);
        const TweenFrames frames =
            solver::tweenFrames(c.delay, c.duration, BoardingClock::kFrameStep);
        EXPECT_EQ(*started - *made, frames.start);
        EXPECT_EQ(*ended - *made, frames.end);
    }
}

TEST(BoardingClock, WalksStartAtTheFrontsAndEndInFrontOfTheSlots) {
    GameSceneRun run;
    const BoardLayout layout = layoutOf({"R"}, {"R", "BB", "RYR", "Y"}, {1, 1, 1, 3, 5});
    ASSERT_NO_FATAL_FAILURE(run.start(layout));
    const SceneData::Settings scene = GameSceneRun::sceneDataFor(layout).settings;
    const auto& columns = run.gm().field_top;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        EXPECT_EQ(
            columns[c].front()->transform().position(),
            BoardingClock::frontPlace(scene, static_cast<int>(columns.size()), static_cast<int>(c)))
            << "column " << c;
    }
    const auto& slots = run.gm().field_middle;
    for (std::size_t s = 0; s < slots.size(); ++s) {
        EXPECT_EQ(
            slots[s]->transform().position(),
            BoardingClock::slotPlace(scene, static_cast<int>(slots.size()), static_cast<int>(s)))
            << "slot " << s;
    }
}

}  // namespace
}  // namespace carpool::testing
