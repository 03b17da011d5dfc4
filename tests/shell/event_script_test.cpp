// Analytics events in the log: level end names, the level-time counter, registration and
// the emptying of the level events.

#include "shell/event_script.hpp"
#include "shell_fixture.hpp"

namespace carpool {
namespace {

using testing_support::ShellTest;

// The sign stands outside the four padded digits, so -7 becomes "-0007", and longer numbers keep
// all their digits. The smallest int is written as -2147483647 - 1 because 2147483648 is not an
// int literal where int has 32 bits; its digits cannot be had by negating it as an int.
TEST(EventNames, LevelEndNamesPadToFourDigitsAndNeverTruncate) {
    struct Case {
        int level;
        bool win;
        const char* name;
    };
    for (Case c :
         {Case{7, true, "levelComplete_0007"}, Case{12345, false, "levelFail_12345"},
          Case{0, true, "levelComplete_0000"}, Case{1000, false, "levelFail_1000"},
          Case{-7, false, "levelFail_-0007"}, Case{2147483647, true, "levelComplete_2147483647"},
          Case{-2147483647 - 1, false, "levelFail_-2147483648"}}) {
        EXPECT_EQ(EventScript::LevelEndName(c.level, c.win), c.name);
    }
}

class Events : public ShellTest {
  protected:
    Events() {
        driver->setFrameStep(0.25f);
        events = &engine->createObject("Events").addComponent<EventScript>();
        // One frame runs before each test, so the component is past its first update when events
        // are sent.
        driver->step();
    }
    EventScript* events = nullptr;
};

TEST_F(Events, LevelEndByNumberLogsOneLine) {
    EventScript::LevelEnd(7, true);
    EventScript::LevelEnd(12345, false);
    EXPECT_EQ(log.count("levelComplete_0007"), 1);
    EXPECT_EQ(log.count("levelFail_12345"), 1);
}

// After 2.75 real seconds the report says 2, the fraction being dropped; game time at half speed
// would have given 1.375 and so 1. The caller's own entries come before the time line.
TEST_F(Events, LevelTimeIsCountedInRealTimeAndReportedInWholeSeconds) {
    engine->time().timeScale = 0.5f;  // real time counts, not game time
    EventScript::LevelStart(EventScript::Infos{{"level", "3"}});
    EXPECT_EQ(log.count("level_start\nlevel = 3"), 1);
    driver->runFor(2.75f);
    EventScript::LevelEnd(EventScript::Infos{{"result", "win"}});
    EXPECT_EQ(log.count("level_finish\nresult = win\ntime = 2"), 1);
    // Stopped: a later end reports what was counted until the stop.
    driver->runFor(3.0f);
    // Had the counter run on for the extra 3 seconds, this would report 5.
    EventScript::LevelEnd(EventScript::Infos{});
    EXPECT_EQ(log.count("level_finish\ntime = 2"), 1);
}

TEST_F(Events, NothingIsWrittenWithDebugOff) {
    EventScript::debug = false;
    EventScript::CustomEvent("tap", {{"x", "1"}});
    EventScript::LevelEnd(1, true);
    // The whole captured log must be empty, not just free of these two events.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Events, SecondEventScriptDisablesItself) {
    auto& second = engine->createObject("More").addComponent<EventScript>();
    EXPECT_EQ(EventScript::eventScript, events);
    // The first instance stays the registered one, and the later one is switched off rather than
    // taking over.
    EXPECT_FALSE(second.enabled());
    EXPECT_TRUE(events->enabled());
}

TEST_F(Events, NextSceneEmptiesTheLevelEvents) {
    int calls = 0;
    Kivo::onStart.add([&] { ++calls; });
    Kivo::onEnd.add([&](bool) { ++calls; });
    EventScript::NextScene();
    // Raising both events shows that the listeners are really gone, for starts and for ends.
    Kivo::onStart.raise();
    Kivo::onEnd.raise(true);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace carpool
