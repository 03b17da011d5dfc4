// The animator's parameters: every way of setting one counts as a change, and each
// change wakes, once, every reader that asked to rest until then.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/render/data/render_components.hpp"

using namespace platform;

namespace {

TEST(Animator, EverySetterCountsAChangeAndWakesEachWaitingReaderOnce) {
    struct Case {
        const char* name;
        std::function<void(Animator&)> change;
    };
    const Case cases[] = {
        {"a flag", [](Animator& a) { a.setBool("isWalking", true); }},
        {"a flag to the value it has", [](Animator& a) { a.setBool("isWalking", false); }},
        {"a number", [](Animator& a) { a.setFloat("speed", 2.0f); }},
        {"a trigger set", [](Animator& a) { a.setTrigger("jump"); }},
        {"a trigger taken", [](Animator& a) { a.resetTrigger("jump"); }},
        {"a state played", [](Animator& a) { a.play("Idle"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Animator& anim = engine.createObject("figure").addComponent<Animator>();
        anim.setBool("isWalking", false);
        std::vector<std::string> woken;
        anim.wakeOnChange([&] { woken.push_back("first"); });
        anim.wakeOnChange([&] {
            woken.push_back("second");
            // Asking again from the wake waits for the change after this one.
            anim.wakeOnChange([&] { woken.push_back("again"); });
        });
        const unsigned long long before = anim.changes();
        c.change(anim);
        EXPECT_EQ(anim.changes(), before + 1);
        EXPECT_EQ(woken, (std::vector<std::string>{"first", "second"}));
        c.change(anim);
        c.change(anim);
        EXPECT_EQ(anim.changes(), before + 3);
        EXPECT_EQ(woken, (std::vector<std::string>{"first", "second", "again"}));
    }
}

}  // namespace
