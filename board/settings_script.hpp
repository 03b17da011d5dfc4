#pragma once
// Scene-wide layout and timing settings of the game scene: the distances and zone
// positions the board is built with, the slot list, the road-boarding switch, and the
// static timings the cars and passengers move by.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/tween/float_curve.hpp"

namespace carpool {

class SettingsScript : public platform::Component {
  public:
    // One parking slot: the level number from which it is open.
    struct Midfield {
        int needLevel = 0;
    };

    static SettingsScript* instance;

    float fieldBotXDistance = 1.1f;
    float fieldBotYDistance = 1.1f;
    // At most this many times fieldBotYDistance between the grid's rows where the screen
    // has height to spare (the distance is chosen as the board is built); 1: never more.
    float fieldBotYStretch = 1.0f;
    float fieldTopXDistance = 1.1f;
    float fieldTopYDistance = 1.1f;
    float fieldMiddleXDistance = 1.2f;
    glm::vec3 bottomFieldPosition{0.0f};
    // Its y also places the road's lanes (along z) when the road is laid.
    glm::vec3 middleFieldPosition{0.0f};
    glm::vec3 topFieldPosition{0.0f};
    bool midToTop = false;
    std::vector<Midfield> midfields;
    platform::FloatCurve popupCurve;

    static float popupTime;
    static float scaleTime;
    static float moveSpeed;
    static float collectMoveSpeed;
    static float collectAnimationWalkSpeed;
    static float sens;
    static float mulX;
    static float mulY;
    static bool once;

    // Screen-size factors, worked out once per program run.
    void SetSensivity();

  protected:
    void onCreate() override;
};

}  // namespace carpool
