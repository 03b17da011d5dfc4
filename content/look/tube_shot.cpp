#include "content/look/tube_shot.hpp"

#include <cmath>
#include <numbers>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/data/render_components.hpp"

namespace carpool::look {

void TubeShotPose::onUpdate() {
    if (anim && anim->playCount != seenPlays_) {
        seenPlays_ = anim->playCount;
        if (anim->currentState == "Shoot") left_ = kShotTime;
    }
    if (left_ <= 0.0f) return;
    left_ = std::max(left_ - engine().time().deltaTime, 0.0f);
    // One swing of a spring that dies away: squashed in the first half, stretched (less)
    // in the second, back to its own size at the end.
    const float t = 1.0f - left_ / kShotTime;
    const float kick = std::sin(2.0f * std::numbers::pi_v<float> * t) * (1.0f - t);
    // Not upwards: the label over the tube stays clear of its roof.
    gameObject().transform.setLocalScale({1.0f + kSwell * kick, 1.0f, 1.0f - kSquash * kick});
}

}  // namespace carpool::look
