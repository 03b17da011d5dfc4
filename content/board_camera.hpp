#pragma once
// The game camera's placement: it keeps its slant on the board and moves along and across
// it so that the whole board as built (passenger columns, slot row and road, the grid and
// its frames: every mesh shown once the board stands) fills the screen with a margin,
// below the top bar of labels, at the field of view the screen fitting gives the camera.
// It places the camera again when the screen, its safe area or the field of view changes.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/input.hpp"
#include "platform/render/data/camera.hpp"

namespace carpool {

class BoardCamera : public platform::Component {
  public:
    platform::Camera* cam = nullptr;  // on the same object, found at creation
    // Free screen around the board, within the safe area: a share of its width on each
    // side, and canvas units of the screen's UI above (the level and coin labels stand
    // there) and below (the menu's PLAY button).
    float sideMargin = 0.035f;
    float topBar = 140.0f;
    float bottomBar = 140.0f;
    // The board is seen as at least this wide (world units), so a tiny board is not
    // blown up.
    float leastWidth = 7.5f;

    // Places the camera for the board's bounds (none yet: nothing is done); true when the
    // camera was placed.
    bool fit();
    bool fitted() const { return !board_.empty(); }

  protected:
    void onCreate() override;
    void onLateUpdate() override;

  private:
    // Points of the board as built that the view must hold.
    std::vector<glm::vec3> board_;
    glm::ivec2 fittedScreen_{0};
    platform::PixelRect fittedSafeArea_;
    float fittedFov_ = 0.0f;
};

}  // namespace carpool
