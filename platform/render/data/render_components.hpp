#pragma once
// What a scene object looks like, as plain data: the renderer reads these every frame,
// the game only writes them. Nothing here draws. Meshes come from the MeshLibrary
// (mesh.hpp); the light and the shadows under objects are in lighting.hpp, bursts of
// particles in particle_effect.hpp.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/render/data/lighting.hpp"
#include "platform/render/data/particle_effect.hpp"

namespace platform {

// How a sub-mesh is painted: its colour, times a texture when one is named (a PNG below
// the assets folder, as large as limits::kAnyImage). A colour with alpha below 1 is see-
// through and drawn after everything solid.
struct Material {
    std::string name;
    glm::vec4 color{1.0f};
    std::string texture;  // asset path, empty for none
};

// A mesh of the MeshLibrary by name, drawn with one material per sub-mesh (the last
// material repeating when there are fewer).
class MeshRenderer : public Component {
  public:
    std::string mesh;
    std::vector<Material> materials;
    bool visible = true;
    // How many steps down its mesh's chain of coarser meshes (MeshDetail) it was last
    // drawn, kept by the draw list so that it changes back only past a margin.
    mutable int drawnCoarser = 0;
};

// A line drawn around every mesh on the object and below it (a clickable car's
// highlight, a car's colour outline). `width` is in pixels of a 1280-pixel-high screen and
// scales with the screen (at least one pixel). Where several outlines surround one mesh,
// the narrower lies inside the wider. A fully transparent colour draws nothing; any other
// alpha draws the line solid.
class Outline : public Component {
  public:
    bool on = false;
    glm::vec4 color{1.0f};
    float width = 2.0f;
};

// Parameters that drive an object's animation state machine. Set them through the calls
// below, which count the changes (a set to the value a parameter has is none), so a reader
// can tell that nothing changed without looking every parameter up, and may rest until the
// next change wakes it.
class Animator : public Component {
  public:
    void setBool(const std::string& name, bool value) {
        auto [it, added] = flags.try_emplace(name, value);
        if (!added && it->second == value) return;
        it->second = value;
        changed();
    }
    bool getBool(const std::string& name) const {
        auto it = flags.find(name);
        return it != flags.end() && it->second;
    }
    void setFloat(const std::string& name, float value) {
        auto [it, added] = floats.try_emplace(name, value);
        if (!added && it->second == value) return;
        it->second = value;
        changed();
    }
    float getFloat(const std::string& name) const {
        auto it = floats.find(name);
        return it == floats.end() ? 0.0f : it->second;
    }
    void setTrigger(const std::string& name) {
        if (triggers.insert(name).second) changed();
    }
    void resetTrigger(const std::string& name) {
        if (triggers.erase(name) != 0) changed();
    }
    bool hasTrigger(const std::string& name) const { return triggers.count(name) != 0; }
    // Jumps to a state by name.
    void play(const std::string& state) {
        currentState = state;
        ++playCount;
        changed();
    }
    // How many times a parameter changed or a state was played so far.
    unsigned long long changes() const { return changes_; }
    // `wake` runs once, right after the next change (its caller keeps what it captures
    // safe to use until then).
    void wakeOnChange(std::function<void()> wake) { wakes_.push_back(std::move(wake)); }

    std::map<std::string, bool> flags;
    std::map<std::string, float> floats;
    std::set<std::string> triggers;
    std::string currentState;
    int playCount = 0;
    float speed = 1.0f;

  private:
    void changed() {
        ++changes_;
        if (wakes_.empty()) return;
        std::vector<std::function<void()>> due;
        due.swap(wakes_);
        for (const auto& wake : due) wake();
    }

    unsigned long long changes_ = 0;
    std::vector<std::function<void()>> wakes_;
};

}  // namespace platform
