/*
 * Maps an elapsed fraction to an eased one, through a tweeny formula or, for an Easing built from
 * a curve, by evaluating that curve.
 */
#include "platform/tween/easing.hpp"

#include <tweeny/easing.h>

namespace platform {

float ease(Ease e, float t) {
    using namespace tweeny;
    switch (e) {
        case Ease::Linear:
            return easing::linear.run(t, 0.0f, 1.0f);
        case Ease::InQuart:
            return easing::quarticIn.run(t, 0.0f, 1.0f);
        case Ease::InCirc:
            return easing::circularIn.run(t, 0.0f, 1.0f);
        case Ease::InOutBounce:
            return easing::bounceInOut.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return easing::quadraticOut.run(t, 0.0f, 1.0f);
    }
    return t;
}

float Easing::operator()(float t) const {
    if (!useCurve_) return ease(named_, t);
    if (curve_.empty()) return t;
    // Stretches t over the keys: with the last key at time 2, t = 0.5 reads the curve at time 1.
    return curve_.evaluate(t * curve_.endTime());
}

}  // namespace platform
