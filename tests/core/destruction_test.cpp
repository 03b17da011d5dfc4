// Deferred destruction under pressure: hooks that destroy, create, add or move objects
// while a subtree is being torn down, and the engine's own teardown. Run under
// AddressSanitizer, a fault here is a use after free.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

using platform::Component;
using platform::Engine;
using platform::GameObject;

namespace {

using Journal = std::vector<std::string>;

// Notes its hooks and runs an optional action inside onDestroy.
class Probe : public Component {
  public:
    Probe(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    std::function<void()> whenDestroyed;

  protected:
    void onCreate() override { journal_.push_back(tag_ + ":create"); }
    void onUpdate() override { journal_.push_back(tag_ + ":update"); }
    void onDestroy() override {
        journal_.push_back(tag_ + ":destroy");
        if (whenDestroyed) whenDestroyed();
    }

  private:
    Journal& journal_;
    std::string tag_;
};

struct Destruction : ::testing::Test {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    platform::HeadlessDriver driver{engine};

    Probe& probe(GameObject& object, const std::string& tag) {
        return object.addComponent<Probe>(journal, tag);
    }
};

TEST_F(Destruction, HooksThatDestroyInsideTheDoomedSubtreeAreHarmless) {
    // Children go first; the first child's hook reaches for parts of the subtree that
    // are not torn down yet: its sibling and a component of its parent.
    auto& parent = engine.createObject("parent");
    auto& parentProbe = probe(parent, "parent");
    auto& first = engine.createObject("first", &parent);
    auto& second = engine.createObject("second", &parent);
    probe(second, "second");
    probe(first, "first").whenDestroyed = [&] {
        engine.destroy(second);
        engine.destroy(parentProbe);
    };
    driver.step();
    journal.clear();

    engine.destroy(first);  // a child, then its parent, in one frame
    engine.destroy(parent);
    driver.step();
    driver.step();
    EXPECT_EQ(journal, (Journal{"parent:update", "second:update", "first:update", "first:destroy",
                                "second:destroy", "parent:destroy"}));
    EXPECT_EQ(engine.rootCount(), 0u);
}

TEST_F(Destruction, WhatAHookAddsToADoomedObjectIsNeverCreated) {
    auto& parent = engine.createObject("parent");
    auto& child = engine.createObject("child", &parent);
    auto& hidden = engine.createObject("hidden", &parent);
    hidden.setActive(false);
    probe(hidden, "on hidden");
    probe(child, "child").whenDestroyed = [&] { hidden.setActive(true); };
    probe(parent, "parent").whenDestroyed = [&] {
        probe(parent, "added to parent");
        probe(child, "added to child");  // already torn down
        probe(engine.createObject("new child", &parent), "on new child");
    };
    driver.step();
    journal.clear();
    engine.destroy(parent);
    driver.runFrames(2);
    EXPECT_EQ(journal,
              (Journal{"child:update", "parent:update", "child:destroy", "parent:destroy"}));
    EXPECT_EQ(engine.rootCount(), 0u);
}

TEST_F(Destruction, ObjectsCannotBeMovedIntoOrOutOfADoomedSubtree) {
    auto& parent = engine.createObject("parent");
    auto& child = engine.createObject("child", &parent);
    auto& outsider = engine.createObject("outsider");
    probe(outsider, "outsider");
    probe(parent, "parent").whenDestroyed = [&] {
        outsider.setParent(&parent);
        child.setParent(nullptr);
        engine.keepAlive(child);
    };
    driver.step();
    journal.clear();
    platform::LogCapture log;
    engine.destroy(parent);
    driver.runFrames(2);
    EXPECT_EQ(journal,
              (Journal{"outsider:update", "parent:update", "parent:destroy", "outsider:update"}));
    ASSERT_EQ(engine.rootCount(), 1u);
    EXPECT_EQ(engine.root(0), &outsider);
    EXPECT_EQ(log.count("cannot move outsider under parent: parent is being destroyed"), 1);
    EXPECT_EQ(log.count("cannot move parent/child: it is being destroyed"), 2);
}

TEST_F(Destruction, EngineTeardownCopesWithHooksThatCreateObjects) {
    Journal seen;
    {
        Engine local;
        for (int i = 0; i < 3; ++i) {
            local.createObject("root " + std::to_string(i))
                .addComponent<Probe>(seen, std::to_string(i))
                .whenDestroyed = [&local, &seen] {
                local.createObject("late").addComponent<Probe>(seen, "late");
            };
        }
    }
    EXPECT_EQ(seen,
              (Journal{"0:create", "1:create", "2:create", "0:destroy", "1:destroy", "2:destroy"}));
}

// A lifetime is the same handle whenever it is first asked for: alive while its owner
// exists (destruction waits for the end of the frame, and a component outlives its own
// destroy hook), expired once the owner is torn down, and expired at once when first asked
// of an owner torn down but not yet freed.
TEST_F(Destruction, LifetimesExpireWithTheirOwnerWhenEverFirstAskedFor) {
    enum class Asked { AtCreation, AfterDestroyIsQueued, InOwnDestroyHook, InParentDestroyHook };
    struct Case {
        const char* name;
        Asked when;
        bool aliveWhenAsked;
    };
    const Case cases[] = {
        {"at creation", Asked::AtCreation, true},
        {"after destroy is queued", Asked::AfterDestroyIsQueued, true},
        {"in the component's own destroy hook", Asked::InOwnDestroyHook, true},
        {"in the parent's destroy hook, after the child's teardown", Asked::InParentDestroyHook,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& parent = engine.createObject("parent");
        auto& child = engine.createObject("child", &parent);
        Probe& parentProbe = probe(parent, "parent");
        Probe& watched = probe(child, "child");
        platform::Lifetime ofObject;
        platform::Lifetime ofComponent;
        bool aliveWhenAsked = !c.aliveWhenAsked;
        const auto ask = [&] {
            ofObject = child.lifetime();
            ofComponent = watched.lifetime();
            aliveWhenAsked = !ofObject.expired() && !ofComponent.expired();
            EXPECT_EQ(ofObject.expired(), ofComponent.expired());
        };
        if (c.when == Asked::AtCreation) ask();
        if (c.when == Asked::InOwnDestroyHook) watched.whenDestroyed = ask;
        if (c.when == Asked::InParentDestroyHook) parentProbe.whenDestroyed = ask;
        driver.step();
        engine.destroy(parent);
        if (c.when == Asked::AfterDestroyIsQueued) ask();
        driver.step();
        EXPECT_EQ(aliveWhenAsked, c.aliveWhenAsked);
        EXPECT_TRUE(ofObject.expired());
        EXPECT_TRUE(ofComponent.expired());
    }
    // Added by a hook while its object is torn down: never created, and gone already.
    auto& doomed = engine.createObject("doomed");
    bool lateExpired = false;
    probe(doomed, "doomed").whenDestroyed = [&] {
        lateExpired = probe(doomed, "late").lifetime().expired();
    };
    engine.destroy(doomed);
    driver.step();
    EXPECT_TRUE(lateExpired);
}

}  // namespace
