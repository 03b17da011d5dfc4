/*
 * Turns a car colour into a mesh name and into a flat shape of one common thickness. The two
 * functions are a pair: registerLookMeshes stores each symbolModel result under its
 * symbolMeshName, and ColourSymbol later finds it by that name alone. A new car colour therefore
 * needs a case in the switch as well as a name.
 */
#include "content/look/colour_symbols.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "content/look/geometry.hpp"

namespace carpool::look {

namespace shapes = platform::shapes;

namespace {

constexpr float kThickness = 0.04f;
constexpr float kPi = std::numbers::pi_v<float>;

// Ten corners 36 degrees apart alternate between the tip radius 0.52 and the notch radius 0.22.
// The first lies at 90 degrees, so i = 0 gives the tip (0, 0.52) and i = 1 a notch at 126 degrees.
Mesh star() {
    std::vector<glm::vec2> outline;
    for (int i = 0; i < 10; ++i) {
        const float angle = kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
        const float radius = i % 2 == 0 ? 0.52f : 0.22f;
        outline.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return shapes::prism(outline, kThickness);
}

Mesh heart() {
    Mesh m;
    // The two round lobes overlap in the middle, since each centre is 0.2 from the axis and the
    // radius is 0.24.
    for (float x : {-0.2f, 0.2f})
        add(m, shapes::cylinder(0.24f, kThickness, 20), placed({x, 0.0f, 0.1f}));
    // Turned 45 degrees, the box reaches 0.48 * 0.707, about 0.34, from its centre; its lower
    // corner makes the heart's point at z = -0.06 - 0.34 = -0.40.
    add(m, shapes::roundedBox({0.48f, kThickness, 0.48f}, 0.0f, 1),
        placed({0.0f, 0.0f, -0.06f}, 45.0f));
    return m;
}

}  // namespace

std::string symbolMeshName(ColorType colour) {
    if (!isCarColor(colour)) return {};
    return "symbol_" + std::string(colorTypeName(colour));
}

platform::Mesh symbolModel(ColorType colour) {
    Mesh m;
    switch (colour) {
        case ColorType::Red:
            add(m, shapes::cylinder(0.42f, kThickness, 28), glm::mat4(1.0f));
            break;
        // A triangle of radius 0.52 has its tip at z = 0.52 and its base at -0.26; the shift of
        // -0.13 evens that out to 0.39 and -0.39.
        case ColorType::Orange:
            // The cylinder's first corner is on +x; a quarter turn more puts one on +z.
            add(m, shapes::cylinder(0.52f, kThickness, 3), placed({0.0f, 0.0f, -0.13f}, -90.0f));
            break;
        case ColorType::Yellow:
            m = star();
            break;
        case ColorType::Lime:
            // Each bar runs half its width past its end points, so an arm ends at 0.42 + 0.11 =
            // 0.53.
            add(m, bar({-0.42f, 0.0f}, {0.42f, 0.0f}, 0.22f, kThickness, 0.0f), glm::mat4(1.0f));
            add(m, bar({0.0f, -0.42f}, {0.0f, 0.42f}, 0.22f, kThickness, 0.0f), glm::mat4(1.0f));
            break;
        case ColorType::Blue:
            add(m, shapes::roundedBox({0.74f, kThickness, 0.74f}, 0.0f, 1), glm::mat4(1.0f));
            break;
        case ColorType::Purple:
            // Four sides with the first corner on +x put the corners on the axes, which gives the
            // diamond without a turn.
            add(m, shapes::cylinder(0.5f, kThickness, 4), glm::mat4(1.0f));
            break;
        case ColorType::Pink:
            m = heart();
            break;
        case ColorType::Grey:
            m = ring(0.24f, 0.44f, kThickness, 28);
            break;
        case ColorType::Brown:
            // Bars 0.2 wide at z = -0.17 and 0.17 leave a gap of 0.14 between them.
            for (float z : {-0.17f, 0.17f}) {
                add(m, bar({-0.38f, z}, {0.38f, z}, 0.2f, kThickness, 0.0f), glm::mat4(1.0f));
            }
            break;
        default:
            break;
    }
    return m;
}

}  // namespace carpool::look
