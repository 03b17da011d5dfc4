// Frame pieces placed and stretched around an inner size, and the sizes the controller
// gives the two frames.

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "board/border_script.hpp"
#include "board/game_manager.hpp"
#include "platform/core/engine.hpp"

namespace carpool {
namespace {

// Compares component by component with an absolute tolerance of 1e-4, because sums such as 6.1f /
// 2 + 0.425f need not match a decimal literal bit for bit. The label tells which piece failed,
// since many calls share one test.
void expectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected ("
        << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Members are built in declaration order: the engine first, then the root object made by it, then
// the component on that object. Reordering them would use the engine or the root before it exists.
struct Frame : ::testing::Test {
    platform::Engine engine;
    platform::GameObject& root = engine.createObject("Border");
    BorderScript& border = root.addComponent<BorderScript>();

    // Makes the piece a child of the border's object, so the local positions checked later are
    // relative to the frame itself.
    platform::GameObject* piece(const char* name, glm::vec3 scale = glm::vec3(1.0f)) {
        auto& o = engine.createObject(name, &root);
        o.transform.setLocalScale(scale);
        return &o;
    }
    // The two bottom corners get unequal scales on purpose: their x and y turn up again in the
    // side pieces, so a mix-up of left and right or of axes shows.
    void wireAll() {
        border.left = piece("left");
        border.cornerLeft = piece("cornerLeft");
        border.right = piece("right");
        border.cornerRight = piece("cornerRight");
        border.sideLeft = piece("sideLeft");
        border.sideRight = piece("sideRight");
        border.cornerBotLeft = piece("cornerBotLeft", {0.4f, 0.3f, 0.2f});
        border.cornerBotRight = piece("cornerBotRight", {0.5f, 0.6f, 0.7f});
        border.mid = piece("mid", {1.0f, 0.25f, 0.85f});
        border.ground = piece("ground");
    }
};

// The expected numbers follow from a margin of 0.85 and its half, 0.425. With x = 6.1 and y = 8.3,
// mid sits at z = -(8.3 + 0.85) = -9.15, the sides at z = -(8.3 + 0.425) = -8.725, left at x =
// -(3.05 + 0.85) = -3.9, and the ground measures 6.95 by 9.15.
TEST_F(Frame, PiecesAroundTheInnerSize) {
    wireAll();
    border.x = 6.1f;
    border.y = 8.3f;
    border.CalculateField();

    const float hx = 6.1f / 2;
    expectNear(border.mid->transform.localPosition(), {0, 0, -9.15f}, "mid");
    expectNear(border.mid->transform.localScale(), {6.1f, 0.25f, 0.85f}, "mid scale");
    expectNear(border.cornerBotLeft->transform.localPosition(), {-hx, 0, -9.15f}, "cornerBotLeft");
    expectNear(border.cornerBotRight->transform.localPosition(), {hx, 0, -9.15f}, "cornerBotRight");
    expectNear(border.sideLeft->transform.localPosition(), {-(hx + 0.425f), 0, -8.725f},
               "sideLeft");
    expectNear(border.sideRight->transform.localPosition(), {hx + 0.425f, 0, -8.725f}, "sideRight");
    // A side takes x and y from the bottom corner on its own side and its z from the inner height,
    // so 0.2 and 0.7, the corners' own z scales, do not appear.
    expectNear(border.sideLeft->transform.localScale(), {0.4f, 0.3f, 8.3f}, "sideLeft scale");
    expectNear(border.sideRight->transform.localScale(), {0.5f, 0.6f, 8.3f}, "sideRight scale");
    expectNear(border.cornerLeft->transform.localPosition(), {-(hx + 0.425f), 0, -0.425f},
               "cornerLeft");
    expectNear(border.cornerRight->transform.localPosition(), {hx + 0.425f, 0, -0.425f},
               "cornerRight");
    expectNear(border.left->transform.localPosition(), {-3.9f, 0, 0}, "left");
    expectNear(border.right->transform.localPosition(), {3.9f, 0, 0}, "right");
    expectNear(border.ground->transform.localScale(), {6.95f, 1, 9.15f}, "ground scale");
}

TEST_F(Frame, MissingPiecesAreSkippedWithoutMovingTheOthers) {
    wireAll();
    // With mid gone the margin still has to be 0.85: left lands at -(1 + 0.85) = -1.85 and
    // sideLeft at z = -(3 + 0.425) = -3.425.
    border.mid = nullptr;
    border.cornerBotLeft = nullptr;
    border.x = 2.0f;
    border.y = 3.0f;
    border.CalculateField();
    // Placed from the values the missing pieces would have had.
    expectNear(border.left->transform.localPosition(), {-1.85f, 0, 0}, "left");
    expectNear(border.sideLeft->transform.localPosition(), {-1.425f, 0, -3.425f}, "sideLeft");
}

TEST_F(Frame, SetBorderSetsTheSizeThenRecalculates) {
    wireAll();
    auto& controllerObject = engine.createObject("GameManager");
    auto& controller = controllerObject.addComponent<GameManager>();
    controller.SetBorder(&border, 5.0f, 4.65f);
    EXPECT_FLOAT_EQ(border.x, 5.0f);
    EXPECT_FLOAT_EQ(border.y, 4.65f);
    // The ground scale shows that the pieces were recalculated and not just the size stored: 5 +
    // 0.85 = 5.85 and 4.65 + 0.85 = 5.5.
    expectNear(border.ground->transform.localScale(), {5.85f, 1, 5.5f}, "ground scale");
    controller.SetBorder(nullptr, 1.0f, 1.0f);  // no frame wired: nothing happens
}

}  // namespace
}  // namespace carpool
