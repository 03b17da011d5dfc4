#pragma once
// Numbered scenes and their loading. A scene is a builder function that creates the
// scene's objects; loading replaces every object that is not kept alive.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/event.hpp"

namespace platform {

class Engine;

using SceneBuilder = std::function<void(Engine&)>;

// A background load. Progress rises over the frames after it starts up to 0.9; there it
// waits until allowSceneActivation is set, then the scene is replaced at the end of that
// frame, progress becomes 1 and `completed` is raised.
class AsyncSceneLoad {
  public:
    explicit AsyncSceneLoad(int sceneIndex) : sceneIndex_(sceneIndex) {}

    int sceneIndex() const { return sceneIndex_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    Event<> completed;

  private:
    friend class Engine;
    int sceneIndex_;
    float progress_ = 0.0f;
    bool done_ = false;
};

}  // namespace platform
