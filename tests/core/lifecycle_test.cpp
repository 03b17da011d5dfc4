// Order of the lifecycle hooks: creation, enable, first frame, updates, disable and
// destruction, across scene builds, run-time additions and hierarchy changes.

#include <gtest/gtest.h>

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

// Plays short scripts against a fresh engine and compares the exact order of the lifecycle hooks
// with a written list. A Recorder appends its tag and the hook's name to a journal shared with the
// script, so entries from several components interleave in the order they ran. A Scenario pairs a
// script with its expected journal, and one parameterised test plays them all; two plain tests
// cover a throwing hook and singleton registration. Recorders hold the journal by reference, so it
// has to be declared before the engine.
class Recorder : public Component {
  public:
    Recorder(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onUpdate() override {
        note("update");
        if (onUpdateDo) onUpdateDo();
    }
    void onLateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

    // Runs after the update entry is written, so anything it sets off at once is journalled behind
    // that entry. Left unset, it is skipped.
    std::function<void()> onUpdateDo;

  private:
    void note(const char* hook) { journal_.push_back(tag_ + ":" + hook); }
    Journal& journal_;
    std::string tag_;
};

struct Scenario {
    const char* name;
    std::function<void(Engine&, platform::HeadlessDriver&, Journal&)> run;
    // Scripts may clear the journal after their set-up; this then lists only what follows the
    // clearing.
    Journal expected;
};

class LifecycleOrder : public ::testing::TestWithParam<Scenario> {};

TEST_P(LifecycleOrder, HooksRunInDocumentedOrder) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    platform::HeadlessDriver driver(engine);
    GetParam().run(engine, driver, journal);
    // Compared while the engine is still alive, so the hooks of its teardown belong to no expected
    // list.
    EXPECT_EQ(journal, GetParam().expected) << GetParam().name;
}

const Scenario kScenarios[] = {
    {"scene build creates parents before children, after authored fields",
     [](Engine& e, platform::HeadlessDriver& d, Journal& j) {
         e.registerScene(0, "s", [&j](Engine& en) {
             auto& child = en.createObject("child", &en.createObject("root"));
             // The child gets its component before the root does, yet root:create is expected
             // first: at the end of a build the order follows the hierarchy, not the order of
             // adding.
             child.addComponent<Recorder>(j, "child");
             en.find("root")->addComponent<Recorder>(j, "root");
             // Marks the end of the builder. It leads the expected list because creation hooks
             // wait until the builder has returned.
             j.push_back("built");
         });
         e.loadSceneImmediately(0);
         d.step();
     },
     {"built", "root:create", "root:enable", "child:create", "child:enable", "root:start",
      "child:start", "root:update", "child:update", "root:late", "child:late"}},

    {"run-time add creates at once; first update the next frame",
     [](Engine& e, platform::HeadlessDriver& d, Journal& j) {
         auto& o = e.createObject("o");
         auto& first = o.addComponent<Recorder>(j, "a");
         d.step();
         first.onUpdateDo = [&] {
             // The size check limits this to one addition. In the second frame b is created and
             // enabled inside a's update but gets no late update; its start opens the third frame,
             // ahead of a:update.
             if (o.getComponents<Recorder>().size() == 1) o.addComponent<Recorder>(j, "b");
         };
         d.step();
         d.step();
     },
     {"a:create", "a:enable", "a:start", "a:update", "a:late", "a:update", "b:create", "b:enable",
      "a:late", "b:start", "a:update", "b:update", "a:late", "b:late"}},

    {"hiding and showing a parent disables and enables its children",
     [](Engine& e, platform::HeadlessDriver& d, Journal& j) {
         auto& parent = e.createObject("p");
         auto& child = e.createObject("c", &parent);
         child.addComponent<Recorder>(j, "c");
         d.step();
         // Drops the entries of creation and the first frame, so the list can show that being
         // shown again repeats enable but neither create nor start.
         j.clear();
         parent.setActive(false);
         d.step();  // no updates while hidden
         parent.setActive(true);
         d.step();
     },
     {"c:disable", "c:enable", "c:update", "c:late"}},

    {"a hidden child stays hidden when its parent is shown",
     [](Engine& e, platform::HeadlessDriver& d, Journal& j) {
         auto& parent = e.createObject("p");
         auto& child = e.createObject("c", &parent);
         child.setActive(false);
         child.addComponent<Recorder>(j, "c");
         parent.setActive(false);
         parent.setActive(true);
         // Must add nothing. Had showing the parent also shown the child, this frame would leave
         // an extra update and late in the journal.
         d.step();
         child.setActive(true);
         d.step();
     },
     {"c:create", "c:enable", "c:start", "c:update", "c:late"}},

    {"a component added to a hidden object is created when first shown",
     [](Engine& e, platform::HeadlessDriver& d, Journal& j) {
         auto& o = e.createObject("o");
         o.setActive(false);
         o.addComponent<Recorder>(j, "a");
         d.step();
         // Separates the two halves: an entry ahead of this marker would mean the hidden object's
         // component was created too early.
         j.push_back("shown");
         o.setActive(true);
     },
     {"shown", "a:create", "a:enable"}},

    {"destroy during update: runs on to the end of the frame, then disable and destroy",
     [](Engine& e, platform::HeadlessDriver& d, Journal& j) {
         auto& o = e.createObject("o");
         auto& a = o.addComponent<Recorder>(j, "a");
         auto& b = e.createObject("p").addComponent<Recorder>(j, "b");
         d.step();
         j.clear();
         // The object stays whole until the frame ends, so a:late still follows. The second step
         // then holds entries of b alone.
         a.onUpdateDo = [&] { e.destroy(o); };
         (void)b;
         d.step();
         d.step();
     },
     {"a:update", "b:update", "a:late", "b:late", "a:disable", "a:destroy", "b:update", "b:late"}},

    {"disabling a component before its first frame holds its start back",
     [](Engine& e, platform::HeadlessDriver& d, Journal& j) {
         auto& a = e.createObject("o").addComponent<Recorder>(j, "a");
         a.setEnabled(false);
         // The component was enabled when added and then disabled, so this frame writes nothing.
         // Its start comes with the first frame after it is enabled again.
         d.step();
         a.setEnabled(true);
         d.step();
     },
     {"a:create", "a:enable", "a:disable", "a:enable", "a:start", "a:update", "a:late"}},

    {"a component destroyed before it was ever created runs no hook",
     [](Engine& e, platform::HeadlessDriver& d, Journal& j) {
         auto& hidden = e.createObject("hidden");
         hidden.setActive(false);
         // On a hidden object the component is still waiting for its creation, and showing the
         // object afterwards must not bring it back.
         e.destroy(hidden.addComponent<Recorder>(j, "a"));
         hidden.setActive(true);
         {
             // An open build holds creation back in the same way, so the component is destroyed
             // before the closing brace would have created it. The two steps give leftover work a
             // chance to show up.
             Engine::BuildScope build(e);
             e.destroy(e.createObject("built").addComponent<Recorder>(j, "b"));
         }
         d.step();
         d.step();
     },
     {}},

    {"a child and its parent destroyed in one frame: children go first",
     [](Engine& e, platform::HeadlessDriver& d, Journal& j) {
         auto& parent = e.createObject("p");
         parent.addComponent<Recorder>(j, "p");
         auto& child = e.createObject("c", &parent);
         child.addComponent<Recorder>(j, "c");
         d.step();
         j.clear();
         // The child is queued by itself and also goes with its parent, yet its disable and
         // destroy are expected once each, ahead of the parent's.
         e.destroy(child);
         e.destroy(parent);
         d.step();
     },
     {"p:update", "c:update", "p:late", "c:late", "c:disable", "c:destroy", "p:disable",
      "p:destroy"}},

    {"an object shown while a build is open is enabled when the build ends",
     [](Engine& e, platform::HeadlessDriver& d, Journal& j) {
         auto& kept = e.createObject("kept");
         kept.addComponent<Recorder>(j, "k");
         kept.setActive(false);
         d.step();
         {
             // The inner braces close the build before the next step. The enable waits for that
             // point, which is why "shown" precedes the second k:enable.
             Engine::BuildScope build(e);
             kept.setActive(true);
             j.push_back("shown");
         }
         d.step();
     },
     {"k:create", "k:enable", "k:disable", "shown", "k:enable", "k:start", "k:update", "k:late"}},

    {"a component added in the input step starts in that frame",
     [](Engine& e, platform::HeadlessDriver& d, Journal& j) {
         auto& o = e.createObject("o");
         e.input().pointerEvents.add([&](const platform::PointerEvent&) {
             // Runs while the step hands out the queued tap, ahead of the updates, so start,
             // update and late follow in the same frame. A component added during an update waits
             // for the next one.
             if (o.getComponents<Recorder>().empty()) o.addComponent<Recorder>(j, "a");
         });
         d.pointerDown({0, 0});
         d.step();
     },
     {"a:create", "a:enable", "a:start", "a:update", "a:late"}},
};

// GoogleTest allows no spaces in test names, so cases are named by index from 0; the readable name
// is printed when a comparison fails.
INSTANTIATE_TEST_SUITE_P(Scenarios, LifecycleOrder, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Lifecycle, ExceptionInHookIsLoggedAndFrameGoesOn) {
    struct Throws : Component {
        void onUpdate() override { throw std::runtime_error("boom"); }
    };
    Journal journal;
    Engine engine;
    engine.createObject("bad").addComponent<Throws>();
    engine.createObject("good").addComponent<Recorder>(journal, "good");
    platform::LogCapture log;
    engine.step(1 / 60.f);
    EXPECT_TRUE(log.contains("exception in update of bad: boom"));
    // The last entry is the other object's late update, so the frame ran on past the throw.
    EXPECT_EQ(journal.back(), "good:late");
}

struct Single : Component {
    static Single* instance;
    // Hands over the static slot itself, so the slot can be emptied later, provided this component
    // still holds it.
    void onCreate() override { registerSingleton(instance); }
};
Single* Single::instance = nullptr;

TEST(Lifecycle, SingletonClearedWhenItsObjectGoes) {
    Engine engine;
    auto& first = engine.createObject("first");
    first.addComponent<Single>();
    auto* firstInstance = Single::instance;
    auto& second = engine.createObject("second");
    second.addComponent<Single>();
    EXPECT_NE(Single::instance, firstInstance);  // a later registration replaces
    engine.destroy(first);
    // Destruction waits for the end of a frame, and a step of zero seconds is enough to reach it.
    engine.step(0.f);
    EXPECT_NE(Single::instance, nullptr);  // the first no longer held the slot
    engine.destroy(second);
    engine.step(0.f);
    EXPECT_EQ(Single::instance, nullptr);
}

}  // namespace
