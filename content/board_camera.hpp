#pragma once
// The game camera's placement: it keeps its slant on the board and moves along and across
// it so that the whole board as built (passenger columns, slot row and road, the grid and
// its frames: every mesh shown once the board stands) fills the screen with a margin,
// below the top bar of labels, at the field of view the screen fitting gives the camera.
// It places the camera again when the screen, its safe area or the field of view changes.
// Where the board, held by the screen's width, would leave height free on a screen taller
// than 9:16 (a tall phone), the camera looks down more steeply, up to a bound that grows
// with the screen's height to 20:9: the board shows deeper and its cells taller, into the
// room that would stay empty. A board narrower than the least width keeps its slant.
// Before that, when a level's board is built, it chooses how far apart the grid's rows
// stand: on a screen with height to spare they are spaced further apart than the columns
// (up to a bound), so the board reaches from bar to bar and each row is taller on the
// screen, without drawing any car larger or narrower.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.hpp"
#include "platform/core/input.hpp"
#include "platform/render/data/camera.hpp"
#include "platform/render/data/view_fit.hpp"

namespace carpool {

class LevelScriptable;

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
    // Degrees the camera may turn from its slant towards looking straight down, on a
    // 20:9 screen (none at 9:16 and wider).
    float steepestTilt = 12.0f;
    // The distance between the rows of the level's grid, from the settings' one to
    // fieldBotYStretch times it, at which the board as it will be built just fills the
    // screen's height while its width still holds it (so the columns keep their size);
    // the settings' distance where the board fills the height already, e.g. on 9:16,
    // tablets and landscape screens.
    float rowDistanceFor(const LevelScriptable& level, float rowDistance) const;

    // Places the camera for the board's bounds (none yet: nothing is done); true when the
    // camera was placed.
    bool fit();
    bool fitted() const { return !board_.empty(); }

  protected:
    void onCreate() override;
    void onLateUpdate() override;

  private:
    // The screen's region the board must stay inside, from -1 to 1 both ways.
    platform::ScreenRegion region() const;
    // Points of the board as built that the view must hold.
    std::vector<glm::vec3> board_;
    glm::quat slant_{1.0f, 0.0f, 0.0f, 0.0f};  // the camera's turn as built
    bool narrow_ = false;                      // the board is narrower than leastWidth
    glm::ivec2 fittedScreen_{0};
    platform::PixelRect fittedSafeArea_;
    float fittedFov_ = 0.0f;
};

}  // namespace carpool
