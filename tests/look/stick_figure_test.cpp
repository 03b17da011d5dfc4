// Passengers' stick figures pose their limbs from the animation parameters, on game time:
// walking swings them at a pace that follows the speed, standing still brings them back,
// a jump throws the arms up for its quarter second; and a passenger walking to a car in
// the real game swings its legs.

#include <cmath>

#include <gtest/gtest.h>

#include "boarding/collectable_object.hpp"
#include "content/look/stick_figure.hpp"
#include "look_fixture.hpp"
#include "platform/backends/headless/headless_driver.hpp"

namespace carpool::testing {
namespace {

using look::StickFigurePose;

// Steps a headless engine frame by frame and reads limb angles and pose state back after each run.
// The first three tests build this fixture, set animator parameters, advance the driver and then
// inspect the pose. Each instance owns its engine, so two can run side by side at different
// speeds. The last test plays a whole board instead and borrows only the static angle helper.
struct Figure {
    platform::Engine engine;
    platform::HeadlessDriver driver{engine};
    platform::Animator* anim = nullptr;
    StickFigurePose* pose = nullptr;

    // The limbs are bare child transforms, wired up before the first step. That closing step runs
    // with no parameters set and must add no stride, since the walking test counts its phase from
    // its own 12 frames.
    Figure() {
        auto& root = engine.createObject("figure");
        anim = &root.addComponent<platform::Animator>();
        auto limb = [&](const char* name) { return &engine.createObject(name, &root).transform; };
        pose = &root.addComponent<StickFigurePose>();
        pose->anim = anim;
        pose->body = limb("body");
        pose->leftArm = limb("leftArm");
        pose->rightArm = limb("rightArm");
        pose->leftLeg = limb("leftLeg");
        pose->rightLeg = limb("rightLeg");
        driver.step();
    }
    static float pitch(const platform::Transform* t) { return t->localEulerAngles().x; }
    // Angles above 180 wrap to negative, so 230 reads as -130 and arms raised to opposite sides
    // differ in sign.
    static float roll(const platform::Transform* t) {
        float r = t->localEulerAngles().z;
        return r > 180.0f ? r - 360.0f : r;
    }
    // Uses signed angles: legs at 20 and 340 degrees are 40 apart, not 320.
    float legSpread() const {
        return std::abs(signedPitch(pose->leftLeg) - signedPitch(pose->rightLeg));
    }
    static float signedPitch(const platform::Transform* t) {
        float p = pitch(t);
        return p > 180.0f ? p - 360.0f : p;
    }
};

TEST(StickFigure, WalkingSwingsOppositeLimbsAtAPaceThatFollowsSpeed) {
    Figure slow, fast;
    for (Figure* f : {&slow, &fast}) f->anim->setBool("isWalking", true);
    slow.anim->setFloat("speed", 1.0f);
    fast.anim->setFloat("speed", 2.5f);
    for (int i = 0; i < 12; ++i) {
        slow.driver.step();
        fast.driver.step();
    }
    // 0.2 s: 0.8 strides per second per unit of speed.
    const float frames = 12.0f / 60.0f;
    // About 1.005 radians here and 2.513 for the fast figure, both short of a full turn.
    EXPECT_NEAR(slow.pose->stridePhase(), 2.0f * 3.14159265f * 0.8f * 1.0f * frames, 1e-3f);
    EXPECT_NEAR(fast.pose->stridePhase(), 2.0f * 3.14159265f * 0.8f * 2.5f * frames, 1e-3f);
    for (Figure* f : {&slow, &fast}) {
        EXPECT_GT(f->pose->stride(), 0.8f);
        EXPECT_GT(f->legSpread(), 5.0f);
        // The left leg goes with the right arm.
        EXPECT_NEAR(Figure::signedPitch(f->pose->leftLeg) * StickFigurePose::kArmSwing /
                        StickFigurePose::kLegSwing,
                    Figure::signedPitch(f->pose->rightArm), 1e-2f);
    }
}

TEST(StickFigure, StandingStillBringsTheLimbsBackAndNoSpeedIsNoStride) {
    Figure f;
    f.anim->setBool("isWalking", true);
    f.anim->setFloat("speed", 2.0f);
    f.driver.runFor(0.4f);
    f.anim->setBool("isWalking", false);
    f.anim->setFloat("speed", 0.0f);
    f.driver.runFor(0.6f);
    EXPECT_LT(f.pose->stride(), 0.01f);
    EXPECT_LT(f.legSpread(), 0.5f);
    EXPECT_NEAR(f.pose->body->localPosition().y, 0.0f, 1e-3f);

    // The speed is left unset, so the walking flag alone must not advance the phase.
    Figure still;
    still.anim->setBool("isWalking", true);
    still.driver.runFor(0.5f);
    EXPECT_EQ(still.pose->stridePhase(), 0.0f);
}

TEST(StickFigure, AJumpRaisesTheArmsForAQuarterSecondAndTakesTheTrigger) {
    Figure f;
    f.anim->setTrigger("jump");
    f.driver.step();
    // One step consumes the trigger, so a single set gives a single jump.
    EXPECT_FALSE(f.anim->hasTrigger("jump"));
    EXPECT_TRUE(f.pose->jumping());
    // Arms up: rolled far out from hanging down.
    EXPECT_LT(Figure::roll(f.pose->leftArm), -120.0f);
    EXPECT_GT(Figure::roll(f.pose->rightArm), 120.0f);
    // One frame plus 0.2 s is about 0.217 s, still inside the jump; another 0.1 s passes its end.
    f.driver.runFor(0.2f);
    EXPECT_TRUE(f.pose->jumping());
    f.driver.runFor(0.1f);
    EXPECT_FALSE(f.pose->jumping());
    EXPECT_GT(Figure::roll(f.pose->leftArm), -20.0f);
}

// Each limb's rotation, frame by frame, is the turn of its angles (swing about x, hang
// about z) as Transform::fromEuler makes it; a figure at rest wakes in the first frame
// after a parameter changes, however long it rested.
TEST(StickFigure, LimbsTakeTheTurnOfTheirAnglesEveryFrameAndARestingFigureWakes) {
    struct Step {
        const char* what;
        bool walk;
        float speed;
        bool jump;
        int frames;
    };
    const Step steps[] = {
        {"standing from the start", false, 0.0f, false, 30},
        {"walking at speed 1", true, 1.0f, false, 45},
        {"walking faster", true, 2.5f, false, 20},
        {"stopping", false, 0.0f, false, 60},
        {"resting long", false, 0.0f, false, 200},
        {"woken to walk", true, 1.5f, false, 10},
        {"jumping while walking", true, 1.5f, true, 20},
        {"stopping again", false, 0.0f, false, 90},
        {"woken to jump", false, 0.0f, true, 5},
        {"resting after the jump", false, 0.0f, false, 40},
    };
    Figure f;
    auto same = [](const platform::Transform* limb, glm::vec3 degrees) {
        const glm::quat got = limb->localRotation();
        const glm::quat want = platform::Transform::fromEuler(degrees);
        return got.w == want.w && got.x == want.x && got.y == want.y && got.z == want.z;
    };
    const float dt = platform::HeadlessDriver::kDefaultStep;
    for (const Step& step : steps) {
        // Only what the step changes is set, so a rest is woken by that change alone.
        if (step.walk != f.anim->getBool("isWalking")) f.anim->setBool("isWalking", step.walk);
        if (step.speed != f.anim->getFloat("speed")) f.anim->setFloat("speed", step.speed);
        if (step.jump) f.anim->setTrigger("jump");
        for (int frame = 0; frame < step.frames; ++frame) {
            const float phaseBefore = f.pose->stridePhase();
            f.driver.step();
            SCOPED_TRACE(::testing::Message() << step.what << ", frame " << frame);
            if (step.walk) {
                EXPECT_GT(f.pose->stride(), 0.0f) << "the figure did not start walking";
                // The stride goes at the pace of the speed set last.
                const float strides = step.speed * StickFigurePose::kStridesPerSpeed;
                const float ahead = f.pose->stridePhase() - phaseBefore;
                EXPECT_NEAR(
                    std::remainder(ahead - strides * 2.0f * 3.14159265f * dt, 2.0f * 3.14159265f),
                    0.0f, 1e-4f);
            }
            if (step.jump && frame == 0) {
                EXPECT_TRUE(f.pose->jumping()) << "the figure did not jump";
            }
            if (f.pose->jumping()) {
                EXPECT_TRUE(same(f.pose->leftArm, {0.0f, 0.0f, -160.0f}));
                EXPECT_TRUE(same(f.pose->rightArm, {0.0f, 0.0f, 160.0f}));
                EXPECT_TRUE(same(f.pose->leftLeg, {-25.0f, 0.0f, 0.0f}));
                EXPECT_TRUE(same(f.pose->rightLeg, {-25.0f, 0.0f, 0.0f}));
                continue;
            }
            const float s = std::sin(f.pose->stridePhase()) * f.pose->stride();
            EXPECT_TRUE(same(f.pose->leftLeg, {StickFigurePose::kLegSwing * s, 0.0f, 0.0f}));
            EXPECT_TRUE(same(f.pose->rightLeg, {-StickFigurePose::kLegSwing * s, 0.0f, 0.0f}));
            EXPECT_TRUE(same(f.pose->leftArm, {-StickFigurePose::kArmSwing * s, 0.0f, -8.0f}));
            EXPECT_TRUE(same(f.pose->rightArm, {StickFigurePose::kArmSwing * s, 0.0f, 8.0f}));
        }
    }
    // Walking took the limbs through their swing, and the rests brought them back.
    EXPECT_LT(f.legSpread(), 0.5f);
}

TEST(StickFigure, APassengerWalkingToItsCarSwingsItsLegsInTheRealGame) {
    LookedBoard board;
    BoardLayout layout;
    layout.rows = {"R"};
    layout.columns = {"RRR"};
    board.build(layout);
    CollectableObject* front = board.gm->field_top[0][0];
    auto* pose = front->gameObject().getComponent<StickFigurePose>();
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(pose->stride(), 0.0f);
    board.tapCell(0, 0);
    float widest = 0.0f;
    bool jumped = false;
    // At most 600 frames, 10 s at 60 per second; the loop ends early once the passenger's object
    // turns inactive, which counts as boarded.
    for (int frame = 0; frame < 600 && front->gameObject().activeSelf(); ++frame) {
        board.driver.step();
        const float l = Figure::signedPitch(pose->leftLeg), r = Figure::signedPitch(pose->rightLeg);
        // The widest spread is kept because the legs also pass each other mid-swing, and the jump
        // is latched because it is over within a few frames.
        widest = std::max(widest, std::abs(l - r));
        jumped = jumped || pose->jumping();
    }
    EXPECT_GT(widest, 20.0f);
    EXPECT_TRUE(jumped);
    EXPECT_FALSE(front->gameObject().activeSelf()) << "the passenger never boarded";
}

}  // namespace
}  // namespace carpool::testing
