#pragma once
// What a scene object looks like, as plain data: the renderer reads these every frame,
// the game only writes them. Nothing here draws.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"

namespace platform {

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
};

// The highlight drawn around an object (a clickable car).
class Outline : public Component {
  public:
    bool on = false;
    glm::vec4 color{1.0f};
    float width = 2.0f;
};

// Parameters that drive an object's animation state machine.
class Animator : public Component {
  public:
    void setBool(const std::string& name, bool value) { flags[name] = value; }
    bool getBool(const std::string& name) const {
        auto it = flags.find(name);
        return it != flags.end() && it->second;
    }
    void setFloat(const std::string& name, float value) { floats[name] = value; }
    float getFloat(const std::string& name) const {
        auto it = floats.find(name);
        return it == floats.end() ? 0.0f : it->second;
    }
    void setTrigger(const std::string& name) { triggers.insert(name); }
    void resetTrigger(const std::string& name) { triggers.erase(name); }
    bool hasTrigger(const std::string& name) const { return triggers.count(name) != 0; }
    // Jumps to a state by name.
    void play(const std::string& state) {
        currentState = state;
        ++playCount;
    }

    std::map<std::string, bool> flags;
    std::map<std::string, float> floats;
    std::set<std::string> triggers;
    std::string currentState;
    int playCount = 0;
    float speed = 1.0f;
};

class ParticleEffect : public Component {
  public:
    void play() {
        playing = true;
        ++playCount;
    }
    void stop() { playing = false; }
    bool playing = false;
    int playCount = 0;
    glm::vec4 color{1.0f};
};

}  // namespace platform
