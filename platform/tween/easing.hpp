#pragma once
// Easings map a tween's elapsed fraction (0 to 1) to the fraction of the way covered.
// The named ones use tweeny's formulas; a curve easing reads a FloatCurve over its whole
// length (from time 0 to the time of its last key).

#include "platform/tween/float_curve.hpp"

namespace platform {

enum class Ease {
    Linear,
    InQuart,
    InCirc,
    InOutBounce,
    OutQuad,  // the default of every tween
};

float ease(Ease ease, float t);

class Easing {
  public:
    Easing(Ease named = Ease::OutQuad) : named_(named) {}  // NOLINT: implicit by design
    Easing(FloatCurve curve) : curve_(std::move(curve)), useCurve_(true) {}  // NOLINT

    // A curve easing returns the curve's value, which may leave [0, 1] (a curve that
    // starts and ends at 0 swells and returns). An empty curve eases linearly.
    float operator()(float t) const;

  private:
    Ease named_ = Ease::OutQuad;
    FloatCurve curve_;
    bool useCurve_ = false;
};

}  // namespace platform
