/*
 * Stores curve keys sorted by time, one per time, and evaluates a cubic between the two keys
 * around a given time. The divisions by key distances rely on that strict order.
 */
#include "platform/tween/float_curve.hpp"

#include <algorithm>

namespace platform {

FloatCurve::FloatCurve(std::initializer_list<CurveKey> keys) {
    for (const CurveKey& k : keys) addKey(k.time, k.value);
}

void FloatCurve::addKey(float time, float value) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), time,
                               [](const CurveKey& k, float t) { return k.time < t; });
    // The search stops at the first key not earlier than time, so an equal key can only be this
    // one.
    if (it != keys_.end() && it->time == time) {
        it->value = value;
    } else {
        keys_.insert(it, CurveKey{time, value});
    }
}

float FloatCurve::startTime() const {
    return keys_.empty() ? 0.0f : keys_.front().time;
}

float FloatCurve::endTime() const {
    return keys_.empty() ? 0.0f : keys_.back().time;
}

float FloatCurve::slope(std::size_t index) const {
    if (index == 0 || index + 1 >= keys_.size()) return 0.0f;
    const CurveKey& a = keys_[index - 1];
    const CurveKey& b = keys_[index + 1];
    // For keys (0, 0), (1, 3) and (2, 4) the middle slope is (4 - 0) / (2 - 0) = 2.
    return (b.value - a.value) / (b.time - a.time);
}

float FloatCurve::evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const CurveKey& k) { return t < k.time; });
    // The early returns leave time strictly between the first and last key, so both i and i + 1
    // are valid.
    const std::size_t i = static_cast<std::size_t>(next - keys_.begin()) - 1;
    const CurveKey& a = keys_[i];
    const CurveKey& b = keys_[i + 1];
    const float h = b.time - a.time;
    const float s = (time - a.time) / h;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Cubic Hermite basis.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * h * slope(i) +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * h * slope(i + 1);
}

}  // namespace platform
