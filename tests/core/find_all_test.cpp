// Engine::findAll while the scene changes between calls: the list of a type, once made,
// follows components created, hidden, destroyed and freed, and a scene load, in creation
// order, for a base class, a derived class and an interface beside Component.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"

using platform::Component;
using platform::Engine;
using platform::GameObject;

namespace {

// The name is what the tests compare, so each component class in these tests derives from Named;
// namesOf() relies on that.
class Named : public Component {
  public:
    explicit Named(std::string name) : name(std::move(name)) {}
    std::string name;
};
class Shape : public Named {
    using Named::Named;
};
class Label : public Named {
    using Named::Named;
};
// Not a Component: found through a cast across the hierarchy.
class Tagged {
  public:
    virtual ~Tagged() = default;
};
// Matches searches for both Shape and Tagged, and it is the one class here that a search for
// Tagged can find.
class TaggedShape : public Shape, public Tagged {
    using Shape::Shape;
};

// T may be Tagged, which has no name and no link to Named, so the name is reached by a cast across
// the object's full type. A found component that is not a Named would make the reference cast
// throw std::bad_cast.
template <class T>
std::vector<std::string> namesOf(const Engine& engine, bool includeHidden = false) {
    std::vector<std::string> out;
    for (T* t : engine.findAll<T>(includeHidden)) out.push_back(dynamic_cast<Named&>(*t).name);
    return out;
}

using Names = std::vector<std::string>;

// Builds object a with a shape and a label, and b with a tagged shape. Object c sits under b, so
// hiding or destroying b takes c's two components with it.
struct SceneFixture {
    Engine engine;
    // Entries are not removed when the engine frees an object, so a step may look up only names
    // whose objects still exist at that point.
    std::map<std::string, GameObject*> objects;

    SceneFixture() {
        engine.registerScene(0, "empty", [](Engine&) {});
        engine.registerScene(1, "one", [](Engine& e) {
            e.createObject("fresh").addComponent<Shape>("fresh shape");
        });
        GameObject& a = add("a");
        a.addComponent<Shape>("a shape");
        a.addComponent<Label>("a label");
        add("b").addComponent<TaggedShape>("b tagged");
        GameObject& c = add("c", "b");
        c.addComponent<Shape>("c shape");
        c.addComponent<TaggedShape>("c tagged");
    }
    // The parent must have been added before, since at() throws for an unknown name; an empty
    // parent name makes a root.
    GameObject& add(const std::string& name, const std::string& parent = "") {
        GameObject* under = parent.empty() ? nullptr : objects.at(parent);
        return *(objects[name] = &engine.createObject(name, under));
    }
};

// Steps share one scene and build on each other, so a step's lists describe the scene after its
// own change and those of the steps before it.
struct Step {
    const char* what;
    std::function<void(SceneFixture&)> change;
    Names shapes;        // findAll<Shape>()
    Names shapesHidden;  // findAll<Shape>(true)
    Names tagged;        // findAll<Tagged>()
    Names labels;        // findAll<Label>()
};

TEST(FindAll, FollowsTheSceneAcrossCalls) {
    SceneFixture scene;
    const Step steps[] = {
        {"as built",
         [](SceneFixture&) {},
         {"a shape", "b tagged", "c shape", "c tagged"},
         {"a shape", "b tagged", "c shape", "c tagged"},
         {"b tagged", "c tagged"},
         {"a label"}},
        {"a parent hidden hides its subtree",
         [](SceneFixture& s) { s.objects["b"]->setActive(false); },
         {"a shape"},
         {"a shape", "b tagged", "c shape", "c tagged"},
         {},
         {"a label"}},
        {"created later, found after the older ones",
         [](SceneFixture& s) {
             s.objects["b"]->setActive(true);
             s.add("d").addComponent<TaggedShape>("d tagged");
             // Object a is the oldest, yet its new shape is expected last, after d's: the order is
             // that of the components' creation, not of their objects.
             s.objects["a"]->addComponent<Shape>("a second shape");
         },
         {"a shape", "b tagged", "c shape", "c tagged", "d tagged", "a second shape"},
         {"a shape", "b tagged", "c shape", "c tagged", "d tagged", "a second shape"},
         {"b tagged", "c tagged", "d tagged"},
         {"a label"}},
        {"a component queued for destruction goes at once, an object's at the frame's end",
         [](SceneFixture& s) {
             s.engine.destroy(*s.objects["b"]);
             // getComponent gives a's first shape, so "a shape" leaves the lists at once while "a
             // second shape" stays. The components of b and c are still listed, as their object is
             // only queued.
             s.engine.destroy(*s.objects["a"]->getComponent<Shape>());
         },
         {"b tagged", "c shape", "c tagged", "d tagged", "a second shape"},
         {"b tagged", "c shape", "c tagged", "d tagged", "a second shape"},
         {"b tagged", "c tagged", "d tagged"},
         {"a label"}},
        {"freed at the end of the frame, then more made",
         [](SceneFixture& s) {
             // The frame's end frees b and c, so "e shape" is made after their components are gone
             // and must still come last.
             s.engine.step(1.0f / 60.0f);
             s.add("e").addComponent<Shape>("e shape");
         },
         {"d tagged", "a second shape", "e shape"},
         {"d tagged", "a second shape", "e shape"},
         {"d tagged"},
         {"a label"}},
        {"a scene load leaves only the new scene's",
         [](SceneFixture& s) { s.engine.loadSceneImmediately(1); },
         {"fresh shape"},
         {"fresh shape"},
         {},
         {}},
    };
    for (const Step& step : steps) {
        // The first pass asks for the types on the untouched scene, so later passes test lists
        // that already exist when the change comes.
        step.change(scene);
        EXPECT_EQ(namesOf<Shape>(scene.engine), step.shapes) << step.what;
        EXPECT_EQ(namesOf<Shape>(scene.engine, true), step.shapesHidden) << step.what;
        EXPECT_EQ(namesOf<Tagged>(scene.engine), step.tagged) << step.what;
        EXPECT_EQ(namesOf<Label>(scene.engine), step.labels) << step.what;
    }
}

}  // namespace
