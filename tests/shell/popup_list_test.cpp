// Panel elements revealed group by group: the 0.125 s steps, pausing at a break point
// and its release, and what hiding the list does in each mode.

#include <string>
#include <vector>

#include "shell/animation_popup_list.hpp"
#include "shell_fixture.hpp"

namespace carpool {
namespace {

using testing_support::ShellTest;

class PopupList : public ShellTest {
  protected:
    // A panel with the list and groups A, B, C (one hidden element each), built as a
    // scene builds it, so the list starts when the build ends.
    AnimationPopupList& build(bool defaultMode, bool breakAtB) {
        platform::Engine::BuildScope scope(*engine);
        panel = &engine->createObject("WinPanel");
        auto& list = panel->addComponent<AnimationPopupList>();
        list.onlyAnimationList = defaultMode;
        for (const char* name : {"A", "B", "C"}) {
            platform::GameObject& element = engine->createObject(name, panel);
            element.setActive(false);
            AnimationPopupList::ChildList group;
            group.child.push_back(&element);
            group.isBreakPoint = breakAtB && std::string(name) == "B";
            list.parentList.childList.push_back(group);
        }
        return list;
    }
    std::string shown() const {
        std::string names;
        for (const char* name : {"A", "B", "C"}) {
            if (panel->find(name)->activeSelf()) names += name;
        }
        return names;
    }
    // Frames until the given groups show; returns the seconds that took.
    double secondsUntilShown(const std::string& names) {
        const double start = engine->time().unscaledTime;
        EXPECT_TRUE(driver->runUntil([&] { return shown() == names; }, 600)) << names;
        return engine->time().unscaledTime - start;
    }
    platform::GameObject* panel = nullptr;
};

TEST_F(PopupList, GroupsFollowEachOtherAndABreakPointWaitsForItsRelease) {
    AnimationPopupList& list = build(true, true);
    EXPECT_EQ(shown(), "A");
    EXPECT_NEAR(secondsUntilShown("AB"), 0.125, 1.0 / 60);
    EXPECT_EQ(log.count("ret"), 1);
    driver->runFor(2.0f);
    EXPECT_EQ(shown(), "AB");
    EXPECT_EQ(AnimationPopupList::breakPoints, std::vector<AnimationPopupList*>{&list});

    AnimationPopupList::RemoveLastBreakPoint();
    EXPECT_EQ(shown(), "ABC");
    EXPECT_TRUE(AnimationPopupList::breakPoints.empty());
    AnimationPopupList::RemoveLastBreakPoint();  // nothing paused: nothing happens
    EXPECT_EQ(list.currentIndex, 3);
}

TEST_F(PopupList, HidingTheDefaultListHidesAllAndTheNextShowingReplays) {
    build(true, false);
    driver->runFor(0.05f);
    panel->setActive(false);
    EXPECT_EQ(shown(), "");
    driver->runFor(1.0f);  // the running sequence stopped with it
    panel->setActive(true);
    EXPECT_EQ(shown(), "A");
    EXPECT_NEAR(secondsUntilShown("AB"), 0.125, 1.0 / 60);
    EXPECT_NEAR(secondsUntilShown("ABC"), 0.125, 1.0 / 60);
}

TEST_F(PopupList, InTheOtherModeShownGroupsStayAndTheSequenceGoesOn) {
    AnimationPopupList& list = build(false, false);
    EXPECT_EQ(shown(), "A");
    driver->runFor(0.05f);
    panel->setActive(false);
    EXPECT_EQ(shown(), "A");
    EXPECT_EQ(list.currentIndex, 1);
    panel->setActive(true);
    EXPECT_EQ(shown(), "AB");  // A stayed; B comes at once, where the sequence stopped
    EXPECT_NEAR(secondsUntilShown("ABC"), 0.125, 1.0 / 60);
}

TEST_F(PopupList, AReleaseOfAHiddenListOnlyMovesItOn) {
    AnimationPopupList& list = build(false, true);
    secondsUntilShown("AB");
    panel->setActive(false);
    AnimationPopupList::RemoveLastBreakPoint();
    EXPECT_TRUE(AnimationPopupList::breakPoints.empty());
    EXPECT_EQ(list.currentIndex, 2);
    panel->setActive(true);
    EXPECT_EQ(shown(), "ABC");
}

TEST_F(PopupList, AMissingElementIsReportedAndTheRestOfItsGroupShows) {
    {
        platform::Engine::BuildScope scope(*engine);
        panel = &engine->createObject("LosePanel");
        auto& list = panel->addComponent<AnimationPopupList>();
        platform::GameObject& a = engine->createObject("A", panel);
        a.setActive(false);
        for (const char* name : {"B", "C"}) engine->createObject(name, panel).setActive(false);
        AnimationPopupList::ChildList group;
        group.child = {nullptr, &a};
        list.parentList.childList.push_back(group);
    }
    EXPECT_EQ(shown(), "A");
    bool warned = false;
    for (const auto& line : log.lines()) {
        warned |= line.level == platform::LogLevel::Warning &&
                  line.text.rfind("Kivo: AnimationPopupList - ", 0) == 0;
    }
    EXPECT_TRUE(warned);
}

TEST_F(PopupList, APausedListThatIsDestroyedIsNoLongerListed) {
    // Its scene was reloaded while it waited; a release afterwards must not reach it.
    build(true, true);
    secondsUntilShown("AB");
    ASSERT_EQ(AnimationPopupList::breakPoints.size(), 1u);
    engine->destroy(*panel);
    driver->step();
    EXPECT_TRUE(AnimationPopupList::breakPoints.empty());
    AnimationPopupList::RemoveLastBreakPoint();
}

}  // namespace
}  // namespace carpool
