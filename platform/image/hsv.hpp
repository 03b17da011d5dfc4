#pragma once
// Conversion between RGB and hue, saturation, value, every component from 0 to 1
// (hue 0 and 1 are both red).

#include <glm/glm.hpp>

namespace platform {

struct Hsv {
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
};

// Hue in [0, 1); a grey (no chroma) has hue 0 and saturation 0, black has value 0.
Hsv rgbToHsv(glm::vec3 rgb);
// The standard six-sector conversion; the hue wraps (1 is red again; not-a-number is red),
// the value is not clamped.
glm::vec3 hsvToRgb(float h, float s, float v);

}  // namespace platform
