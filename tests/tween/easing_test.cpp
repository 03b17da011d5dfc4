// Easings at known points, keyed float curves, and easing by a curve.

#include <cmath>

#include <gtest/gtest.h>

#include "platform/tween/easing.hpp"
#include "platform/tween/float_curve.hpp"

using platform::Ease;
using platform::Easing;
using platform::FloatCurve;

namespace {

TEST(Easing, NamedValuesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuart, 0.5f, 0.0625f},                 // t^4
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},  // 1 - sqrt(1 - t^2)
        {Ease::OutQuad, 0.5f, 0.75f},                   // 1 - (1 - t)^2
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},  // half of a bounce-in at 0.5
        {Ease::InOutBounce, 0.75f, 0.8828125f},  // symmetric to 0.25
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(platform::ease(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
    for (Ease e : {Ease::Linear, Ease::InQuart, Ease::InCirc, Ease::InOutBounce, Ease::OutQuad}) {
        EXPECT_NEAR(platform::ease(e, 0.0f), 0.0f, 1e-6f) << static_cast<int>(e);
        EXPECT_NEAR(platform::ease(e, 1.0f), 1.0f, 1e-6f) << static_cast<int>(e);
    }
}

TEST(Easing, DefaultIsOutQuad) {
    EXPECT_FLOAT_EQ(Easing{}(0.5f), 0.75f);
}

TEST(FloatCurve, PassesThroughKeysWithFlatEndsAndHoldsOutside) {
    const FloatCurve c{{0.0f, 0.0f}, {0.5f, 1.1f}, {1.0f, 1.0f}};
    EXPECT_FLOAT_EQ(c.evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.evaluate(0.5f), 1.1f);
    EXPECT_FLOAT_EQ(c.evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(c.evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.evaluate(3.0f), 1.0f);
    const float h = 1e-3f;
    EXPECT_NEAR((c.evaluate(h) - c.evaluate(0.0f)) / h, 0.0f, 0.05f);  // flat first key
    EXPECT_NEAR((c.evaluate(1.0f) - c.evaluate(1.0f - h)) / h, 0.0f, 0.05f);
}

TEST(FloatCurve, InnerKeySlopeIsSmoothAndFollowsItsNeighbours) {
    const FloatCurve c{{0.0f, 0.0f}, {0.5f, 1.1f}, {1.0f, 1.0f}};
    const float h = 1e-3f;
    const float left = (c.evaluate(0.5f) - c.evaluate(0.5f - h)) / h;
    const float right = (c.evaluate(0.5f + h) - c.evaluate(0.5f)) / h;
    EXPECT_NEAR(left, right, 0.02f);
    EXPECT_NEAR(right, 1.0f, 0.02f);  // (1 - 0) / (1 - 0)
    // The slope carries the pop past its key before it settles.
    EXPECT_GT(c.evaluate(0.6f), 1.1f);
}

TEST(FloatCurve, KeysStaySortedAndSameTimeReplaces) {
    FloatCurve c;
    EXPECT_FLOAT_EQ(c.evaluate(0.3f), 0.0f);
    c.addKey(1.0f, 5.0f);
    EXPECT_FLOAT_EQ(c.evaluate(0.3f), 5.0f);  // one key: constant
    c.addKey(0.0f, 1.0f);
    c.addKey(1.0f, 2.0f);
    ASSERT_EQ(c.keys().size(), 2u);
    EXPECT_FLOAT_EQ(c.keys()[0].time, 0.0f);
    EXPECT_FLOAT_EQ(c.keys()[1].value, 2.0f);
    EXPECT_FLOAT_EQ(c.startTime(), 0.0f);
    EXPECT_FLOAT_EQ(c.endTime(), 1.0f);
}

TEST(Easing, CurveIsReadOverItsWholeLength) {
    // Keys out to time 2: the tween's half way reads the curve at time 1.
    const Easing e{FloatCurve{{0.0f, 0.0f}, {1.0f, 0.3f}, {2.0f, 1.0f}}};
    EXPECT_FLOAT_EQ(e(0.5f), 0.3f);
    EXPECT_FLOAT_EQ(e(1.0f), 1.0f);
    // A curve that starts and ends at 0 swells and returns.
    const Easing pop{FloatCurve{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}};
    EXPECT_FLOAT_EQ(pop(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(pop(1.0f), 0.0f);
    // An empty curve eases linearly.
    EXPECT_FLOAT_EQ(Easing{FloatCurve{}}(0.3f), 0.3f);
}

}  // namespace
