// componentCast keeps dynamic_cast's answer per dynamic type: it must give the very pointer
// dynamic_cast gives, for every pair of component type and type asked for, in any order,
// with more types than its table has slots, and where the part asked for lies at another
// place in each type (a second base, a virtual base).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component_cast.hpp"
#include "platform/core/engine.hpp"

using platform::Component;
using platform::componentCast;

namespace {

struct CastPlain : Component {};
struct CastDerived : CastPlain {
    int extra = 0;
};
// Not a component: reached by a cast across the hierarchy.
struct CastTagged {
    virtual ~CastTagged() = default;
    int tag = 0;
};
struct CastTaggedDerived : CastDerived, CastTagged {};
struct CastTagA : CastTagged {};
struct CastTagB : CastTagged {};
// Two tagged parts: dynamic_cast to CastTagged is ambiguous and gives nullptr.
struct CastTaggedTwice : Component, CastTagA, CastTagB {};
// The virtual tagged part lies at a different place in each of these.
struct CastVirtually : Component, virtual CastTagged {};
struct CastVirtuallyWider : CastVirtually {
    double wide[3] = {};
};
// Enough other types that some share a slot of the table.
template <int N>
struct CastFiller : Component {
    char pad[N % 5 + 1] = {};
};

template <int... N>
void addCastFillers(std::vector<std::unique_ptr<Component>>& out,
                    std::integer_sequence<int, N...> /*numbers*/) {
    (out.push_back(std::make_unique<CastFiller<N>>()), ...);
}

// One question: the cast of a component to one type, by componentCast and by dynamic_cast.
struct CastQuestion {
    const char* type;
    std::function<const void*(Component*)> cached;
    std::function<const void*(Component*)> exact;
};

template <class T>
CastQuestion castQuestion(const char* type) {
    return {type, [](Component* c) -> const void* { return componentCast<T>(c); },
            [](Component* c) -> const void* { return dynamic_cast<T*>(c); }};
}

TEST(ComponentCast, GivesWhatDynamicCastGivesForEveryTypeInAnyOrder) {
    std::vector<std::unique_ptr<Component>> components;
    for (int copy = 0; copy < 2; ++copy) {
        components.push_back(std::make_unique<CastPlain>());
        components.push_back(std::make_unique<CastDerived>());
        components.push_back(std::make_unique<CastTaggedDerived>());
        components.push_back(std::make_unique<CastTaggedTwice>());
        components.push_back(std::make_unique<CastVirtually>());
        components.push_back(std::make_unique<CastVirtuallyWider>());
        addCastFillers(components, std::make_integer_sequence<int, 150>{});
    }
    const std::vector<CastQuestion> questions = {
        castQuestion<Component>("Component"),
        castQuestion<CastPlain>("Plain"),
        castQuestion<CastDerived>("Derived"),
        castQuestion<CastTagged>("Tagged"),
        castQuestion<CastTaggedDerived>("TaggedDerived"),
        castQuestion<CastTagA>("TagA"),
        castQuestion<CastVirtually>("Virtually"),
        castQuestion<CastFiller<7>>("Filler<7>"),
    };
    std::mt19937 random(5);
    int found = 0;
    for (int round = 0; round < 4; ++round) {
        std::shuffle(components.begin(), components.end(), random);
        for (const CastQuestion& q : questions) {
            for (const auto& c : components) {
                const Component& component = *c;
                const void* exact = q.exact(c.get());
                ASSERT_EQ(q.cached(c.get()), exact)
                    << q.type << " of " << typeid(component).name() << ", round " << round;
                if (exact) ++found;
            }
        }
    }
    // Some of the casts find their type, one of them at another address than the component's.
    EXPECT_GT(found, 0);
    Component& tagged = *std::find_if(components.begin(), components.end(), [](const auto& c) {
                             return dynamic_cast<CastTaggedDerived*>(c.get()) != nullptr;
                         })->get();
    EXPECT_NE(static_cast<const void*>(componentCast<CastTagged>(&tagged)),
              static_cast<const void*>(&tagged));
}

// What the objects' searches answer through it, on an object holding several types.
TEST(ComponentCast, ObjectSearchesFindTheirTypeBehindOthers) {
    platform::Engine engine;
    platform::GameObject& object = engine.createObject("object");
    object.addComponent<CastFiller<1>>();
    auto& virtually = object.addComponent<CastVirtuallyWider>();
    auto& tagged = object.addComponent<CastTaggedDerived>();
    object.addComponent<CastTaggedTwice>();
    platform::GameObject& child = engine.createObject("child", &object);
    auto& inChild = child.addComponent<CastVirtually>();

    EXPECT_EQ(object.getComponent<CastTagged>(), static_cast<CastTagged*>(&virtually));
    EXPECT_EQ(object.getComponent<CastDerived>(), static_cast<CastDerived*>(&tagged));
    EXPECT_EQ(object.getComponents<CastTagged>(),
              (std::vector<CastTagged*>{&virtually, static_cast<CastTagged*>(&tagged)}));
    EXPECT_EQ(object.getComponentsInChildren<CastVirtually>(),
              (std::vector<CastVirtually*>{&virtually, &inChild}));
    EXPECT_EQ(child.getComponentInParent<CastTaggedDerived>(), &tagged);
    EXPECT_EQ(engine.findAll<CastTagged>(),
              (std::vector<CastTagged*>{&virtually, static_cast<CastTagged*>(&tagged), &inChild}));
}

}  // namespace
