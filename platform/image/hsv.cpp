#include "platform/image/hsv.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

Hsv rgbToHsv(glm::vec3 rgb) {
    const float maxc = std::max({rgb.r, rgb.g, rgb.b});
    const float minc = std::min({rgb.r, rgb.g, rgb.b});
    const float delta = maxc - minc;
    Hsv out;
    out.v = maxc;
    if (maxc <= 0.0f || delta <= 0.0f) {
        return out;
    }
    out.s = delta / maxc;
    float sector = 0.0f;
    if (rgb.r == maxc) {
        sector = (rgb.g - rgb.b) / delta;
    } else if (rgb.g == maxc) {
        sector = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
        sector = 4.0f + (rgb.r - rgb.g) / delta;
    }
    float h = sector / 6.0f;
    if (h < 0.0f) {
        h += 1.0f;
    }
    // Rounding can land exactly on 1 for hues just below red.
    out.h = h >= 1.0f ? 0.0f : h;
    return out;
}

glm::vec3 hsvToRgb(float h, float s, float v) {
    if (s <= 0.0f) {
        return glm::vec3(v);
    }
    // The hue is wrapped into [0, 1) before it picks a sector, so any float (a hue of 1e30,
    // not-a-number) gives one of the six and never an out-of-range conversion.
    if (!std::isfinite(h)) {
        h = 0.0f;
    }
    const float scaled = (h - std::floor(h)) * 6.0f;
    const float sector = std::floor(scaled);
    const float f = scaled - sector;
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (static_cast<int>(sector) % 6) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

}  // namespace platform
