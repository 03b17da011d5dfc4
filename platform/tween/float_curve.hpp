#pragma once
// A keyed float curve: values at key times, joined smoothly. Used as an authored easing
// (the value at each moment of a tween) and by UI animations that scale by a curve.

#include <initializer_list>
#include <vector>

namespace platform {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
};

// Between keys the curve is a cubic Hermite segment with smooth tangents: an inner key's
// slope is the slope between its two neighbours, the first and last keys are flat.
// Outside its keys the curve holds the first or last value.
class FloatCurve {
  public:
    FloatCurve() = default;
    FloatCurve(std::initializer_list<CurveKey> keys);

    // Inserts a key in time order; a key at the time of an existing one replaces it.
    void addKey(float time, float value);
    void clear() { keys_.clear(); }
    const std::vector<CurveKey>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    // Time of the first and of the last key (0 for an empty curve).
    float startTime() const;
    float endTime() const;

    // 0 for an empty curve.
    float evaluate(float time) const;

  private:
    float slope(std::size_t index) const;

    std::vector<CurveKey> keys_;
};

}  // namespace platform
