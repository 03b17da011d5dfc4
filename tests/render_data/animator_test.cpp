// The animator's parameters: every change of one is counted and wakes, once, every reader
// that asked to rest until then; a set that changes nothing is no change.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/render/data/render_components.hpp"

using namespace platform;

namespace {

TEST(Animator, EveryChangeIsCountedAndWakesEachWaitingReaderOnce) {
    struct Case {
        const char* name;
        std::function<void(Animator&)> change;
    };
    // Each change runs three times on one animator and has to count every time, so none may settle
    // on a value: the flag is negated and the number goes up by one. The new flag takes its name
    // from the running count, which has moved on since the last call, so the name is fresh.
    // Playing "Idle" again is expected to count even though the state is the same.
    const Case cases[] = {
        {"a flag", [](Animator& a) { a.setBool("isWalking", !a.getBool("isWalking")); }},
        {"a new flag", [](Animator& a) { a.setBool("flag" + std::to_string(a.changes()), true); }},
        {"a number", [](Animator& a) { a.setFloat("speed", a.getFloat("speed") + 1.0f); }},
        {"a trigger set and taken",
         [](Animator& a) {
             // Over the three calls the trigger is set, taken and set again.
             if (a.hasTrigger("jump")) {
                 a.resetTrigger("jump");
             } else {
                 a.setTrigger("jump");
             }
         }},
        {"a state played", [](Animator& a) { a.play("Idle"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Animator& anim = engine.createObject("figure").addComponent<Animator>();
        // Set before any reader waits, so this first set wakes nobody.
        anim.setBool("isWalking", false);
        std::vector<std::string> woken;
        anim.wakeOnChange([&] { woken.push_back("first"); });
        anim.wakeOnChange([&] {
            woken.push_back("second");
            // Asking again from the wake waits for the change after this one.
            anim.wakeOnChange([&] { woken.push_back("again"); });
        });
        // Read after the set-up, so only the difference matters and not how many changes the
        // set-up made.
        const unsigned long long before = anim.changes();
        c.change(anim);
        EXPECT_EQ(anim.changes(), before + 1);
        EXPECT_EQ(woken, (std::vector<std::string>{"first", "second"}));
        // The first of these two wakes only "again", the one reader still waiting; the second
        // finds nobody, so the count reaches three while the list gains one entry.
        c.change(anim);
        c.change(anim);
        EXPECT_EQ(anim.changes(), before + 3);
        EXPECT_EQ(woken, (std::vector<std::string>{"first", "second", "again"}));
    }
}

// A set that leaves every parameter as it was is no change: a resting reader sleeps on.
TEST(Animator, SettingWhatIsAlreadySoIsNoChange) {
    // These values must match the ones set at the start of the loop below; "wave" is the trigger
    // left unset there.
    const std::pair<const char*, std::function<void(Animator&)>> sets[] = {
        {"a flag to its value", [](Animator& a) { a.setBool("isWalking", true); }},
        {"a number to its value", [](Animator& a) { a.setFloat("speed", 1.5f); }},
        {"a trigger already set", [](Animator& a) { a.setTrigger("jump"); }},
        {"a trigger not set taken", [](Animator& a) { a.resetTrigger("wave"); }},
    };
    for (const auto& [what, set] : sets) {
        SCOPED_TRACE(what);
        Engine engine;
        Animator& anim = engine.createObject("figure").addComponent<Animator>();
        anim.setBool("isWalking", true);
        anim.setFloat("speed", 1.5f);
        anim.setTrigger("jump");
        bool woken = false;
        // Asked for only after the three sets above, which are changes themselves and would wake
        // it.
        anim.wakeOnChange([&] { woken = true; });
        const unsigned long long before = anim.changes();
        set(anim);
        EXPECT_EQ(anim.changes(), before);
        EXPECT_FALSE(woken);
        // The values are checked too: taking "wave", for example, must leave "jump" set.
        EXPECT_TRUE(anim.getBool("isWalking"));
        EXPECT_EQ(anim.getFloat("speed"), 1.5f);
        EXPECT_TRUE(anim.hasTrigger("jump"));
    }
}

}  // namespace
