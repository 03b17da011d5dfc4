#pragma once
// Frame time as the game sees it. The backend measures (or, headless, fixes) the real
// frame time; game time is real time scaled by timeScale.

#include <cstdint>

namespace platform {

struct Time {
    float deltaTime = 0.0f;          // game time of the current frame
    float unscaledDeltaTime = 0.0f;  // real time of the current frame
    float timeScale = 1.0f;
    double time = 0.0;          // game time since start, at the current frame
    double unscaledTime = 0.0;  // real time since start, at the current frame
    std::int64_t frameCount = 0;
    int targetFrameRate = -1;  // -1: the platform's default
    int vSyncCount = 1;        // 0: no vertical sync
};

}  // namespace platform
