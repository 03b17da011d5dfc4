// The game panel's hint, played through the real scene: the HINT button puts a marker
// over the car the solver would tap next — checked in what the frame draws — that goes
// when a car is sent off; a level that can no longer be won shows "NO WAY TO WIN" with a
// retry; a hint asked for while cars move comes once the board is at rest.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>

#include "content/hint/hint_script.hpp"
#include "platform/render/data/draw_list.hpp"
#include "support/game_scene_run.hpp"

namespace carpool::testing {
namespace {

constexpr const char* kHintButton = "GamePanel/pan_safeArea/HintButton";
constexpr const char* kNotice = "GamePanel/pan_safeArea/CannotWinNotice";

HintScript& hintOf(const platform::Engine& engine) {
    for (std::size_t i = 0; i < engine.rootCount(); ++i) {
        if (HintScript* hint = engine.root(i)->getComponent<HintScript>()) return *hint;
    }
    throw std::runtime_error("no hint in the scene");
}

// Where the frame draws the hint's marker, when it draws it.
std::optional<glm::vec3> markerDrawnAt(GameSceneRun& run) {
    const platform::SceneDrawList frame = platform::collectScene(*run.engine, {720, 1280});
    std::optional<glm::vec3> at;
    for (const auto* batches : {&frame.solid, &frame.outlined, &frame.seeThrough}) {
        for (const platform::MeshBatch& batch : *batches) {
            if (batch.meshName != HintScript::kMarkerMesh) continue;
            EXPECT_EQ(batch.instances.size(), 1u);
            if (!batch.instances.empty()) at = glm::vec3(batch.instances[0].model[3]);
        }
    }
    return at;
}

bool hintGiven(GameSceneRun& run) {
    return run.runUntil([&] { return hintOf(*run.engine).lastHint().has_value(); }, 600);
}

// Two cars, one slot: blue first empties the column's blue front so red can fill up; red
// first takes the only slot and waits for ever.
BoardLayout oneWinningFirstTap() {
    return layoutOf({"RB"}, {"BBBRRR"}, {1});
}

TEST(Hint, MarksTheCarThatWinsAndGoesWhenACarIsSentOff) {
    GameSceneRun run;
    ASSERT_NO_FATAL_FAILURE(run.play(oneWinningFirstTap()));
    ASSERT_TRUE(run.runUntilRest());
    EXPECT_FALSE(markerDrawnAt(run)) << "no marker before the button is pressed";

    ASSERT_NO_FATAL_FAILURE(run.pressButton(kHintButton));
    ASSERT_TRUE(hintGiven(run));
    run.frame();
    const HintScript& hint = hintOf(*run.engine);
    ASSERT_EQ(hint.lastHint()->kind, solver::Hint::Kind::Tap);
    EXPECT_EQ(hint.lastHint()->cell, (solver::GridCell{1, 0}));

    // Drawn over the blue car, above it, and on the screen where the player sees that car.
    const std::optional<glm::vec3> at = markerDrawnAt(run);
    ASSERT_TRUE(at);
    const glm::vec3 car = run.carAt(1, 0)->transform().position();
    EXPECT_NEAR(at->x, car.x, 1e-4f);
    EXPECT_NEAR(at->z, car.z, 1e-4f);
    EXPECT_GT(at->y, car.y + 1.0f);
    const glm::vec2 onScreen = run.screenOf(*at);
    const float toHinted = std::abs(onScreen.x - run.screenOf(car).x);
    const float toOther =
        std::abs(onScreen.x - run.screenOf(run.carAt(0, 0)->transform().position()).x);
    EXPECT_LT(toHinted * 4.0f, toOther) << "over the blue car, not the red one";
    EXPECT_LT(onScreen.y, run.screenOf(car).y) << "above the car on the screen";
    EXPECT_GE(onScreen.x, 0.0f);
    EXPECT_LT(onScreen.x, run.screenSize().x);
    EXPECT_GE(onScreen.y, 0.0f);
    // It bobs, so the eye finds it.
    run.runFor(0.2f);
    const std::optional<glm::vec3> later = markerDrawnAt(run);
    ASSERT_TRUE(later);
    EXPECT_NE(later->y, at->y);
    EXPECT_TRUE(run.log.contains("Hint: tap 1,0"));

    ASSERT_NO_FATAL_FAILURE(run.tapCell(1, 0));
    run.frame();
    EXPECT_FALSE(markerDrawnAt(run)) << "the hint ends as a car is sent off";
    ASSERT_TRUE(run.runUntilRest());
    ASSERT_NO_FATAL_FAILURE(run.tapCell(0, 0));
    ASSERT_TRUE(run.runUntil([&] { return run.game.ended(); }, 60 * 30));
    EXPECT_EQ(run.game.outcome(), play::Outcome::Won);
}

TEST(Hint, ALevelThatCanNoLongerBeWonOffersTheRetry) {
    GameSceneRun run;
    // The red car finds two red passengers only.
    ASSERT_NO_FATAL_FAILURE(run.play(layoutOf({"RB"}, {"BBBRR"})));
    ASSERT_TRUE(run.runUntilRest());
    EXPECT_FALSE(run.shown(kNotice));
    ASSERT_NO_FATAL_FAILURE(run.pressButton(kHintButton));
    ASSERT_TRUE(hintGiven(run));
    EXPECT_EQ(hintOf(*run.engine).lastHint()->kind, solver::Hint::Kind::CannotWin);
    EXPECT_TRUE(run.shown(kNotice));
    EXPECT_EQ(run.labelText(std::string(kNotice) + "/Text"), "NO WAY TO WIN");
    EXPECT_FALSE(markerDrawnAt(run));

    // The retry starts the level again: the menu of a fresh game scene, no notice.
    ASSERT_NO_FATAL_FAILURE(run.pressButton(std::string(kNotice) + "/RetryButton"));
    ASSERT_TRUE(run.runUntil([&] { return run.shown("MenuPanel"); }, 60 * 10));
    EXPECT_FALSE(run.shown(kNotice));
}

TEST(Hint, AskedWhileACarDrivesItComesOnceTheBoardIsAtRest) {
    GameSceneRun run;
    ASSERT_NO_FATAL_FAILURE(run.play(layoutOf({"RB", ".."}, {"BBBRRR"}, {1, 1})));
    ASSERT_TRUE(run.runUntilRest());
    ASSERT_NO_FATAL_FAILURE(run.tapCell(1, 1));
    ASSERT_NO_FATAL_FAILURE(run.pressButton(kHintButton));
    run.frame();
    EXPECT_FALSE(run.atRest());
    EXPECT_FALSE(hintOf(*run.engine).lastHint()) << "no hint from a board in motion";
    ASSERT_TRUE(hintGiven(run));
    EXPECT_TRUE(run.game.atRest());
    EXPECT_EQ(hintOf(*run.engine).lastHint()->cell, (solver::GridCell{0, 1}));
}

}  // namespace
}  // namespace carpool::testing
