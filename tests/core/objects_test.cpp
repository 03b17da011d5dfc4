// Object hierarchy, transforms, component lookup, templates and events.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/engine.hpp"
#include "platform/core/event.hpp"

using platform::Component;
using platform::Engine;
using platform::GameObject;
using platform::Transform;

namespace {

// Builds small object trees straight on an Engine and checks what they report, with exact
// comparison for pointers and strings and a small tolerance for vectors. The transform tests
// compare world values with ones worked out by hand or from the local values up the chain. The
// component and template tests depend on how hidden objects are searched and on when creation
// hooks run. The event tests record listener calls in a vector, so both the order and the absence
// of a call show up. The engine is stepped just once, to carry out a queued destruction.
struct A : Component {};
struct B : Component {};

// The tolerance is absolute and applies per component, so a NaN fails. Angles get no wrapping: 0
// and 360 degrees count as different.
void expectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f)))
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

TEST(Transform, WorldValuesFollowTheParentChain) {
    Engine engine;
    auto& root = engine.createObject("root");
    root.transform.setLocalPosition({1, 0, 0});
    root.transform.setLocalEulerAngles({0, 90, 0});
    root.transform.setLocalScale(glm::vec3(2));
    auto& child = engine.createObject("child", &root);
    child.transform.setLocalPosition({0, 0, 1});
    expectNear(child.transform.position(), {3, 0, 0});  // +z turned to +x, scaled by 2
    expectNear(child.transform.forward(), {1, 0, 0});

    // This is the root's own world position, so undoing the root's move, turn and scale leaves a
    // local position of zero.
    child.transform.setPosition({1, 0, 0});
    expectNear(child.transform.localPosition(), {0, 0, 0});

    child.setParent(nullptr);  // keeps its world placement
    expectNear(child.transform.position(), {1, 0, 0});
    expectNear(child.transform.lossyScale(), {2, 2, 2});

    auto& mirror = engine.createObject("mirror");
    mirror.transform.setLocalScale({-4, 1, 1});
    child.setParent(&mirror);
    expectNear(child.transform.lossyScale(), {2, 2, 2});
    // Keeping the world scale means dividing by the parent's scale per axis, sign included: 2 / -4
    // = -0.5 on x, 2 / 1 = 2 on y and z.
    expectNear(child.transform.localScale(), {-0.5f, 2, 2});
}

// The world values an object keeps are dropped when it, a parent above it or its place in
// the tree changes: after each change the kept values are the ones worked out afresh from
// the local values up the chain.
TEST(Transform, KeptWorldValuesFollowEachChangeAboveAndBelow) {
    Engine engine;
    auto& root = engine.createObject("root");
    auto& mid = engine.createObject("mid", &root);
    auto& leaf = engine.createObject("leaf", &mid);
    auto& other = engine.createObject("other");
    root.transform.setLocalPosition({1, 2, 3});
    mid.transform.setLocalEulerAngles({10, 20, 30});
    leaf.transform.setLocalPosition({0, 0, 2});
    other.transform.setLocalScale({1, 3, 1});

    // Walks from the object up to its root and multiplies each parent in on the left, so leaf
    // under mid under root gives root * mid * leaf. Only local matrices are read, so a stale world
    // value cannot leak into the expected result.
    auto afresh = [](const GameObject& o) {
        glm::mat4 m(1.0f);
        for (const GameObject* p = &o; p; p = p->parent()) m = p->transform.localMatrix() * m;
        return m;
    };
    // Rotations are multiplied on their own because the matrix also carries scale, and uneven
    // scale above a turned child skews its axes. The four arguments are w, x, y, z, so the start
    // value is the identity.
    auto rotationAfresh = [](const GameObject& o) {
        glm::quat q(1, 0, 0, 0);
        for (const GameObject* p = &o; p; p = p->parent()) q = p->transform.localRotation() * q;
        return q;
    };
    auto expectAfresh = [&](const GameObject& o) {
        const glm::mat4 want = afresh(o);
        const glm::mat4 inverse = glm::inverse(want);
        for (int c = 0; c < 4; ++c) {
            EXPECT_TRUE(glm::all(glm::epsilonEqual(o.transform.localToWorld()[c], want[c], 1e-4f)))
                << o.name() << " column " << c;
            EXPECT_TRUE(
                glm::all(glm::epsilonEqual(o.transform.worldToLocal()[c], inverse[c], 1e-4f)))
                << o.name() << " inverse column " << c;
        }
        expectNear(o.transform.position(), glm::vec3(want[3]));
        const glm::quat q = rotationAfresh(o);
        // Comparing two turned axes pins down the whole rotation, while comparing quaternions
        // directly would reject q against -q, which are the same rotation.
        expectNear(o.transform.rotation() * glm::vec3(0, 0, 1), q * glm::vec3(0, 0, 1));
        expectNear(o.transform.rotation() * glm::vec3(0, 1, 0), q * glm::vec3(0, 1, 0));
    };

    struct Change {
        const char* name;
        std::function<void()> make;
    };
    // The changes add up, each starting from the tree the one before it left, so their order
    // matters. Leaf goes back under mid before mid moves under other, which puts leaf two levels
    // below other when other moves.
    const std::vector<Change> changes{
        {"root moved",
         [&] {
             root.transform.setLocalPosition({-2, 0, 5});
         }},
        {"root turned",
         [&] {
             root.transform.setLocalEulerAngles({0, 90, 0});
         }},
        {"root scaled",
         [&] {
             root.transform.setLocalScale({2, 1, 0.5f});
         }},
        {"mid turned",
         [&] {
             mid.transform.setLocalRotation(Transform::fromEuler({45, 0, 0}));
         }},
        {"mid placed in the world",
         [&] {
             mid.transform.setPosition({4, 4, 4});
         }},
        {"mid turned in the world",
         [&] {
             mid.transform.setRotation(Transform::fromEuler({0, 0, 60}));
         }},
        {"leaf moved",
         [&] {
             leaf.transform.setLocalPosition({1, 1, 1});
         }},
        {"leaf scaled", [&] { leaf.transform.setLocalScale(glm::vec3(3)); }},
        {"leaf under another parent", [&] { leaf.setParent(&other, false); }},
        {"leaf back, world kept", [&] { leaf.setParent(&mid); }},
        {"mid under another parent", [&] { mid.setParent(&other, false); }},
        {"other moved with mid and leaf below",
         [&] {
             other.transform.setLocalPosition({0, -3, 0});
         }},
        {"leaf made a root", [&] { leaf.setParent(nullptr, false); }},
        {"leaf under root", [&] { leaf.setParent(&root, false); }},
        {"root moved again",
         [&] {
             root.transform.translate({1, 0, 0});
         }},
    };
    for (const Change& change : changes) {
        // Names the change in any failure reported from the shared checks below.
        SCOPED_TRACE(change.name);
        // Asked before the change, so that each object keeps its world values.
        for (const GameObject* o : {&root, &mid, &leaf, &other}) expectAfresh(*o);
        change.make();
        // Leaf is asked first this time, before its parents have been read again, so it has to
        // notice a change higher up by itself.
        for (const GameObject* o : {&leaf, &mid, &root, &other}) expectAfresh(*o);
    }
}

// The angles must come back in the same form, not just as an equal rotation: 270 may not return as
// -90, nor 350 as -10.
TEST(Transform, EulerAnglesRoundTripAndLookRotation) {
    for (glm::vec3 e : {glm::vec3(0, 0, 0), glm::vec3(0, 180, 0), glm::vec3(30, 45, 10),
                        glm::vec3(0, 270, 0), glm::vec3(350, 10, 5)}) {
        expectNear(Transform::toEuler(Transform::fromEuler(e)), e);
    }
    expectNear(Transform::lookRotation({1, 0, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    expectNear(Transform::toEuler(Transform::lookRotation({0, 0, -1})), {0, 180, 0});
    // A zero vector has no direction to look along; the result is no turn at all.
    expectNear(Transform::toEuler(Transform::lookRotation({0, 0, 0})), {0, 0, 0});
    // Straight up: still a valid rotation that looks up.
    expectNear(Transform::lookRotation({0, 1, 0}) * glm::vec3(0, 0, 1), {0, 1, 0});
}

TEST(Components, FoundInChildrenDepthFirstWithHiddenOnRequest) {
    Engine engine;
    auto& root = engine.createObject("root");
    auto& first = engine.createObject("first", &root);
    auto& deep = engine.createObject("deep", &first);
    auto& second = engine.createObject("second", &root);
    deep.addComponent<A>();
    auto& secondA = second.addComponent<A>();
    first.setActive(false);

    // Deep comes first in depth-first order but is hidden through its inactive parent, so the
    // plain search passes over it and reaches second.
    EXPECT_EQ(root.getComponentInChildren<A>(), &secondA);
    EXPECT_EQ(root.getComponentInChildren<A>(true), deep.getComponent<A>());
    EXPECT_EQ(root.getComponentsInChildren<A>(true).size(), 2u);
    EXPECT_EQ(root.getComponentInChildren<B>(true), nullptr);
    // The upward search starts at the object itself and finds the component although deep is
    // hidden by its parent.
    EXPECT_EQ(deep.getComponentInParent<A>(), deep.getComponent<A>());
    EXPECT_EQ(root.find("first/deep"), &deep);
    EXPECT_EQ(root.find("first/none"), nullptr);
}

TEST(Templates, InstantiateUnderAParentAtAWorldPosition) {
    Engine engine;
    struct Built : Component {
        int value = 0;
        // Stays -1 if onCreate never runs, and would be 0 if it ran before the template set the
        // value.
        int seenAtCreation = -1;
        void onCreate() override { seenAtCreation = value; }
    };
    // The template builds its tree under the parent it is handed and returns the top object, which
    // instantiate then places.
    platform::Template tmpl = [](Engine& e, GameObject* parent) -> GameObject& {
        auto& root = e.createObject("car", parent);
        root.addComponent<Built>().value = 7;  // authored before creation runs
        e.createObject("look", &root);
        return root;
    };
    auto& holder = engine.createObject("holder");
    holder.transform.setPosition({10, 0, 0});
    auto& car = engine.instantiate(tmpl, &holder, {1, 2, 3});
    EXPECT_EQ(car.parent(), &holder);
    expectNear(car.transform.position(), {1, 2, 3});
    // The position given to instantiate is a world one, so the holder's offset is taken off: 1 -
    // 10 = -9 on x.
    expectNear(car.transform.localPosition(), {-9, 2, 3});
    EXPECT_EQ(car.getComponent<Built>()->seenAtCreation, 7);
    EXPECT_NE(car.find("look"), nullptr);
}

TEST(Events, ListenersRunInOrderAddedAndOwnersExpire) {
    Engine engine;
    platform::Event<int> event;
    std::vector<std::string> calls;
    event.add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    auto idB = event.add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    auto& owner = engine.createObject("owner").addComponent<A>();
    // Passing a lifetime ties the listener to the owner, so it needs no remove call.
    event.add([&](int v) { calls.push_back("c" + std::to_string(v)); }, owner.lifetime());
    event.raise(1);
    event.remove(idB);
    engine.destroy(owner.gameObject());
    // Destruction is queued until a step; a step of zero seconds carries it out without advancing
    // time. The owner reference must not be used after this.
    engine.step(0);
    event.raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2"}));
    // Both the removed listener and the expired one are gone from the count, leaving the first.
    EXPECT_EQ(event.size(), 1u);
    event.clear();
    EXPECT_TRUE(event.empty());
}

// The first raise runs only "first": the listener it removes is skipped at once, while the one it
// adds waits. The second raise runs "first" again, then the "added" listener from the first raise,
// but not the one just added.
TEST(Events, ChangesDuringARaiseApplyFromTheNextRaise) {
    platform::Event<> event;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference and reads the id only
    // when raised, after it has been assigned below. On the second raise that id is already
    // removed, and removing it again changes nothing.
    platform::ListenerId second = 0;
    event.add([&] {
        calls.push_back("first");
        event.remove(second);
        event.add([&] { calls.push_back("added"); });
    });
    second = event.add([&] { calls.push_back("second"); });
    event.raise();
    event.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
}

}  // namespace
