// The road: arc-length evaluation, projection onto the whole road, open and closed
// shapes, and the sampled curve underneath it.

#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/spline/sampled_path.hpp"
#include "platform/spline/spline_road.hpp"

using platform::CurveType;
using platform::Engine;
using platform::SampledPath;
using platform::SplineRoad;

namespace {

// The road the board lays around five slots 1.2 apart: lanes at z = +1 and z = -1 from
// x = -2.9 to x = 2.9. Its length is 2 × 5.8 + 2 × 2 = 15.6.
const std::vector<glm::vec3> kSlotRoad{{-2.9f, 0, 1}, {2.9f, 0, 1}, {2.9f, 0, -1}, {-2.9f, 0, -1}};
constexpr double kSlotRoadLength = 15.6;

struct RoadFixture : ::testing::Test {
    Engine engine;
    platform::GameObject& object = engine.createObject("road");
    SplineRoad& road = object.addComponent<SplineRoad>();

    void lay(bool closed, CurveType type) {
        road.setPoints(kSlotRoad);
        road.setClosed(closed);
        road.setType(type);
        road.rebuildImmediate();
    }
};

void expectNear(glm::vec3 a, glm::vec3 b, float tolerance) {
    EXPECT_LE(glm::distance(a, b), tolerance)
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z
        << ")";
}

using Road = RoadFixture;

TEST_F(Road, ProjectionOntoAClosedFourPointRoadSearchesTheWholeRoad) {
    lay(true, CurveType::Linear);
    EXPECT_NEAR(road.length(), kSlotRoadLength, 1e-4);
    struct Case {
        glm::vec3 point;
        double distance;  // along the road from point 0
        glm::vec3 onRoad;
    };
    const Case cases[] = {
        {{0, 0, 2}, 2.9, {0, 0, 1}},              // beyond the first lane
        {{3.5f, 0, 0}, 6.8, {2.9f, 0, 0}},        // beside the right crossing
        {{0, 0, -1.2f}, 10.7, {0, 0, -1}},        // the back lane, half way
        {{-3, 0, 0.2f}, 14.8, {-2.9f, 0, 0.2f}},  // the crossing back, near the seam
        {{2.5f, 0, 0.9f}, 5.4, {2.5f, 0, 1}},     // between the lanes, nearer the first
        {{-2.9f, 0, 1}, 0.0, {-2.9f, 0, 1}},      // on point 0: the seam reads 0
    };
    for (const Case& c : cases) {
        const platform::SplineSample s = road.project(c.point);
        EXPECT_NEAR(s.percent, c.distance / kSlotRoadLength, 1e-5) << c.point.x << "," << c.point.z;
        expectNear(s.position, c.onRoad, 1e-4f);
    }
}

TEST_F(Road, FractionsStayValidWhenTheRoadMoves) {
    lay(true, CurveType::Linear);
    const double before = road.project({0, 0, 2}).percent;
    object.transform.setPosition({0, 0, 5});
    road.rebuildImmediate();  // nothing to do: the shape is in the road's own space
    const platform::SplineSample s = road.project({0, 0, 7});
    EXPECT_NEAR(s.percent, before, 1e-6);
    expectNear(s.position, {0, 0, 6}, 1e-4f);
    expectNear(road.evaluatePosition(0.0), {-2.9f, 0, 6}, 1e-4f);
}

TEST_F(Road, EvaluatesPositionAndDirectionAtFractions) {
    lay(true, CurveType::Linear);
    struct Case {
        double percent;
        glm::vec3 position;
        glm::vec3 direction;
    };
    const Case cases[] = {
        {0.0, {-2.9f, 0, 1}, {1, 0, 0}},
        {3.9 / kSlotRoadLength, {1.0f, 0, 1}, {1, 0, 0}},
        {0.5, {2.9f, 0, -1}, {-1, 0, 0}},  // 7.8: the start of the back lane
        {14.6 / kSlotRoadLength, {-2.9f, 0, 0}, {0, 0, 1}},
        {1.0, {-2.9f, 0, 1}, {1, 0, 0}},  // closed: 1 is the seam
        {1.25, {1.0f, 0, 1}, {1, 0, 0}},  // wraps
    };
    for (const Case& c : cases) {
        const platform::SplineSample s = road.evaluate(c.percent);
        expectNear(s.position, c.position, 1e-4f);
        expectNear(s.direction, c.direction, 1e-4f);
    }
}

TEST_F(Road, AnOpenRoadEndsOnItsLastPointAndClampsFractions) {
    lay(false, CurveType::Linear);
    EXPECT_NEAR(road.length(), kSlotRoadLength - 2.0, 1e-4);
    expectNear(road.evaluatePosition(1.0), kSlotRoad.back(), 1e-5f);
    expectNear(road.evaluatePosition(1.7), kSlotRoad.back(), 1e-5f);
    expectNear(road.evaluatePosition(-0.3), kSlotRoad.front(), 1e-5f);
    // The point beside the missing closing segment now projects onto an end.
    expectNear(road.project({-3.5f, 0, 0.5f}).position, kSlotRoad.front(), 1e-4f);
}

TEST_F(Road, CatmullRomRoadPassesThroughItsPointsAndCurvesBetweenThem) {
    lay(true, CurveType::CatmullRom);
    for (glm::vec3 p : kSlotRoad) expectNear(road.project(p).position, p, 1e-3f);
    // At point 0 a closed curve runs along the chord of its neighbours (points 3 and 1).
    expectNear(road.evaluateDirection(0.0), glm::normalize(glm::vec3(5.8f, 0, 2)), 1e-3f);
    // Through the corners it swings out: the crossings bulge beyond x = 2.9, which makes
    // the road longer than the rectangle.
    EXPECT_GT(road.project({4, 0, 0}).position.x, 3.0f);
    EXPECT_GT(road.length(), kSlotRoadLength);
}

TEST_F(Road, ShapeChangesTakeEffectWithoutAnExplicitRebuild) {
    lay(true, CurveType::Linear);
    road.setPoint(1, {4.9f, 0, 1});
    road.setPoint(2, {4.9f, 0, -1});
    EXPECT_NEAR(road.length(), kSlotRoadLength + 4.0, 1e-4);
    SplineRoad& empty = engine.createObject("empty").addComponent<SplineRoad>();
    EXPECT_EQ(empty.length(), 0.0);
    EXPECT_EQ(empty.project({1, 2, 3}).percent, 0.0);
}

TEST_F(Road, TriggerGroupsAreNumberedInOrderAndHoldTriggersInOrder) {
    lay(true, CurveType::Linear);
    EXPECT_EQ(road.addTriggerGroup("Park"), 0);
    EXPECT_EQ(road.addTriggerGroup("Collect"), 1);
    platform::SplineTrigger& first = road.addTrigger(0, 0.2, "Park");
    road.addTrigger(0, 1.5, "Park");                 // clamped into the road
    EXPECT_EQ(&(*road.triggerGroup(0))[0], &first);  // stays put as triggers are added
    EXPECT_EQ((*road.triggerGroup(0))[1].position, 1.0);
    EXPECT_EQ(road.triggerGroup(2), nullptr);
    EXPECT_EQ(road.triggerGroup(-1), nullptr);
    EXPECT_THROW(road.addTrigger(5, 0.1, "x"), std::out_of_range);
}

TEST(SampledPathTest, PassesThroughEveryControlPointByArcLength) {
    const std::vector<glm::vec3> points{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {2, 1, 2}};
    for (CurveType type : {CurveType::Linear, CurveType::CatmullRom}) {
        for (bool closed : {false, true}) {
            const SampledPath path(points, closed, type, 10);
            for (std::size_t i = 0; i < points.size(); ++i) {
                expectNear(path.position(path.distanceAtPoint(i)), points[i], 1e-5f);
            }
            EXPECT_EQ(path.position(path.length()), closed ? points.front() : points.back());
        }
    }
    const SampledPath single(std::vector<glm::vec3>{{3, 0, 0}}, false, CurveType::CatmullRom);
    EXPECT_EQ(single.length(), 0.0);
    EXPECT_EQ(single.position(1.0), glm::vec3(3, 0, 0));
    EXPECT_EQ(single.direction(0.0), glm::vec3(0));
}

}  // namespace
