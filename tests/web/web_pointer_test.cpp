// The browser's mouse and touch events as the game's pointer: the left button or one
// finger holds it and everything else meanwhile is ignored, a cancelled touch, a lost
// focus or a hidden page lets go off the screen so nothing is tapped.

#include <gtest/gtest.h>

#include <vector>

#include "platform/backends/web/web_pointer.hpp"
#include "platform/core/input.hpp"

using namespace platform;

namespace {

struct WebPointerEvents : ::testing::Test {
    Input input;
    WebPointer pointer{input};
    std::vector<PointerEvent> delivered;

    void SetUp() override {
        input.pointerEvents.add([this](const PointerEvent& e) { delivered.push_back(e); });
    }
    void expect(const std::vector<std::pair<PointerPhase, glm::vec2>>& expected) {
        input.applyQueued();
        ASSERT_EQ(delivered.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(delivered[i].phase, expected[i].first) << "event " << i;
            EXPECT_EQ(delivered[i].position, expected[i].second) << "event " << i;
        }
        delivered.clear();
    }
};

constexpr int kRight = 2;

TEST_F(WebPointerEvents, TheLeftButtonHoldsThePointerAndOtherButtonsAreIgnored) {
    pointer.mouseMove({1, 2});
    pointer.mouseDown({10, 20}, kRight);
    pointer.mouseDown({10, 20}, WebPointer::kLeftButton);
    pointer.mouseMove({12, 22});
    pointer.mouseUp({12, 22}, kRight);
    pointer.mouseUp({13, 23}, WebPointer::kLeftButton);
    expect({{PointerPhase::Move, {1, 2}},
            {PointerPhase::Down, {10, 20}},
            {PointerPhase::Move, {12, 22}},
            {PointerPhase::Up, {13, 23}}});
}

TEST_F(WebPointerEvents, OneFingerHoldsThePointerAndASecondOneOrTheMouseIsIgnored) {
    pointer.touchStart(7, {100, 200});
    pointer.touchStart(8, {300, 300});
    pointer.mouseDown({5, 5}, WebPointer::kLeftButton);
    pointer.mouseMove({6, 6});
    pointer.touchMove(8, {310, 310});
    pointer.touchMove(7, {110, 210});
    pointer.touchEnd(8, {310, 310});
    pointer.mouseUp({6, 6}, WebPointer::kLeftButton);
    pointer.touchEnd(7, {120, 220});
    expect({{PointerPhase::Down, {100, 200}},
            {PointerPhase::Move, {110, 210}},
            {PointerPhase::Up, {120, 220}}});
    // Once it is up the next finger holds the pointer, even the one that was ignored.
    pointer.touchStart(8, {50, 60});
    pointer.touchEnd(8, {50, 60});
    expect({{PointerPhase::Down, {50, 60}}, {PointerPhase::Up, {50, 60}}});
}

TEST_F(WebPointerEvents, ATakenAwayPressIsLetGoOffTheScreen) {
    const glm::vec2 off{-1, -1};
    // A system gesture cancels the touch; the finger's end after it changes nothing.
    pointer.touchStart(3, {40, 40});
    pointer.touchCancel(4);
    pointer.touchCancel(3);
    pointer.touchEnd(3, {40, 40});
    expect({{PointerPhase::Down, {40, 40}}, {PointerPhase::Up, off}});
    // The window loses the focus, or the page is hidden, while the button is down.
    pointer.mouseDown({70, 80}, WebPointer::kLeftButton);
    pointer.letGo();
    pointer.letGo();
    pointer.mouseUp({70, 80}, WebPointer::kLeftButton);
    expect({{PointerPhase::Down, {70, 80}}, {PointerPhase::Up, off}});
    EXPECT_FALSE(pointer.held());
}

}  // namespace
