// The models that stand on a grid cell: the car, the group of stick figures, the block,
// the tube and the refusal emoji; and the stick figure of a passenger.

#include <cmath>
#include <vector>

#include "content/look/geometry.hpp"
#include "content/look/models.hpp"

namespace carpool::look {

namespace shapes = platform::shapes;

namespace {

constexpr std::uint32_t kPaint = 0;

// The parts of a stick figure, as finely as each detail needs: a figure is a few pixels
// tall where the coarser models are drawn, and a shell only has to have its outline.
Mesh bodyOf(Detail detail) {
    const bool full = detail == Detail::Full;
    Mesh m;
    add(m, shapes::capsule(0.075f, 0.36f, full ? 6 : 4, 1), placed({0.0f, 0.43f, 0.0f}));
    add(m, shapes::sphere(0.13f, full ? 8 : 6, 2), placed({0.0f, 0.74f, 0.0f}));
    return m;
}

Mesh limbOf(Detail detail, float radius, float length, float drop) {
    if (detail == Detail::Full) {
        return moved(shapes::capsule(radius, length, 4, 1), placed({0.0f, -drop, 0.0f}));
    }
    return moved(shapes::roundedBox({2.0f * radius, length, 2.0f * radius}, 0.0f, 1),
                 placed({0.0f, -drop, 0.0f}));
}

Mesh armOf(Detail detail) {
    return limbOf(detail, 0.042f, 0.30f, 0.13f);
}

Mesh legOf(Detail detail) {
    return limbOf(detail, 0.05f, 0.32f, 0.14f);
}

// A standing stick figure of the given limb angles (degrees forward about x), added to
// sub-mesh `subMesh` of `into` at `position`.
void addFigure(Mesh& into, Detail detail, glm::vec3 position, float yaw, float armSwing,
               float armSpread, std::uint32_t subMesh) {
    const glm::mat4 base = placed(position, yaw);
    add(into, bodyOf(detail), base, subMesh);
    for (float side : {-1.0f, 1.0f}) {
        add(into, armOf(detail),
            base * placed({side * kShoulderSide, kShoulderHeight, 0.0f}, 0.0f, glm::vec3(1.0f),
                          armSwing * side, side * armSpread),
            subMesh);
        add(into, legOf(detail), base * placed({side * kHipSide, kHipHeight, 0.0f}), subMesh);
    }
}

// The part of the square [-half, half] x [-half, half] where lo <= x + z <= hi, as a
// convex outline counter-clockwise seen from above (empty where the band misses it).
std::vector<glm::vec2> bandInSquare(float half, float lo, float hi) {
    std::vector<glm::vec2> poly{{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    // Keeps the side of the line x + z = edge where sign * (x + z - edge) >= 0.
    auto clip = [&poly](float edge, float sign) {
        std::vector<glm::vec2> out;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
            const float da = sign * (a.x + a.y - edge), db = sign * (b.x + b.y - edge);
            if (da >= 0.0f) out.push_back(a);
            if ((da >= 0.0f) != (db >= 0.0f)) out.push_back(a + (b - a) * (da / (da - db)));
        }
        poly = std::move(out);
    };
    clip(lo, 1.0f);
    clip(hi, -1.0f);
    return poly;
}

}  // namespace

Mesh figureBody() {
    return bodyOf(Detail::Full);
}

Mesh figureArm() {
    return armOf(Detail::Full);
}

Mesh figureLeg() {
    return legOf(Detail::Full);
}

Mesh carModel(Detail detail) {
    constexpr std::uint32_t kGlass = 1, kTrim = 2;
    const bool full = detail == Detail::Full;
    // The shell keeps the rounding of the full model: its corners are the outline's.
    const int rounding = detail == Detail::Far ? 1 : 2;
    Mesh m;
    add(m, shapes::roundedBox({0.78f, 0.30f, 1.0f}, 0.1f, rounding), placed({0.0f, 0.21f, 0.0f}),
        kPaint);
    add(m, shapes::roundedBox({0.62f, 0.22f, 0.52f}, 0.07f, rounding),
        placed({0.0f, 0.43f, -0.08f}), kGlass);
    // The shell is the body, the cabin and the wheels as blocks, which stand out of the
    // body at the sides; the lights and the roof stay inside the outline it grows.
    if (detail == Detail::Shell) {
        for (float x : {-0.36f, 0.36f}) {
            for (float z : {-0.3f, 0.3f}) {
                add(m, shapes::roundedBox({0.1f, 0.26f, 0.26f}, 0.0f, 1), placed({x, 0.13f, z}),
                    kPaint);
            }
        }
        return m;
    }
    add(m, shapes::roundedBox({0.56f, 0.05f, 0.44f}, 0.0f, 1), placed({0.0f, 0.555f, -0.08f}),
        kPaint);
    for (float x : {-0.36f, 0.36f}) {
        for (float z : {-0.3f, 0.3f}) {
            add(m, shapes::cylinder(0.13f, 0.1f, full ? 8 : 6),
                placed({x, 0.13f, z}, 0.0f, glm::vec3(1.0f), 0.0f, 90.0f), kTrim);
        }
    }
    // Headlights show which way the car faces.
    for (float x : {-0.24f, 0.24f}) {
        add(m, shapes::roundedBox({0.16f, 0.07f, 0.04f}, 0.0f, 1), placed({x, 0.27f, 0.5f}),
            kGlass);
    }
    return m;
}

Mesh stickGroupModel(Detail detail) {
    constexpr std::uint32_t kTrim = 1;
    Mesh m;
    // A plate of their paint on a dark rim, so the group reads as one coloured piece.
    add(m, shapes::roundedBox({0.88f, 0.04f, 0.88f}, 0.0f, 1), placed({0.0f, 0.02f, 0.0f}), kTrim);
    add(m, shapes::roundedBox({0.8f, 0.04f, 0.8f}, detail == Detail::Full ? 0.03f : 0.0f, 1),
        placed({0.0f, 0.05f, 0.0f}), kPaint);
    addFigure(m, detail, {-0.22f, 0.07f, 0.16f}, 0.0f, 12.0f, 14.0f, kPaint);
    addFigure(m, detail, {0.22f, 0.07f, 0.16f}, 0.0f, -12.0f, 14.0f, kPaint);
    addFigure(m, detail, {0.0f, 0.07f, -0.2f}, 0.0f, 0.0f, 20.0f, kPaint);
    return m;
}

Mesh blockModel() {
    Mesh m;
    // A low, square slab filling its cell, with a stepped edge: nothing like a car's long,
    // tall body or the thin plate the stick figures stand on, whatever the paint.
    add(m, shapes::roundedBox({0.94f, 0.18f, 0.94f}, 0.04f, 1), placed({0.0f, 0.09f, 0.0f}), 0);
    add(m, shapes::roundedBox({0.82f, 0.08f, 0.82f}, 0.03f, 1), placed({0.0f, 0.22f, 0.0f}), 0);
    // Warning stripes across the top, light on the dark slab, which read as "keep off"
    // where no car colour would.
    constexpr float kThickness = 0.01f, kTop = kBlockHeight - 0.5f * kThickness, kHalf = 0.37f;
    constexpr int kBands = 9;  // odd: a light band in each of the two far corners
    const float step = 4.0f * kHalf / kBands;
    for (int i = 0; i < kBands; i += 2) {
        const float lo = -2.0f * kHalf + step * static_cast<float>(i);
        std::vector<glm::vec2> band = bandInSquare(kHalf, lo, lo + step);
        glm::vec2 centre(0.0f);
        for (glm::vec2 p : band) centre += p;
        centre /= static_cast<float>(band.size());
        for (glm::vec2& p : band) p -= centre;
        add(m, shapes::prism(band, kThickness), placed({centre.x, kTop, centre.y}), 1);
    }
    return m;
}

Mesh tubeModel() {
    Mesh m;
    add(m, shapes::roundedBox({0.92f, 0.62f, 0.92f}, 0.12f, 2), placed({0.0f, 0.31f, 0.0f}), 0);
    // The opening the cars come out of, facing the mouth cell.
    add(m, shapes::roundedBox({0.62f, 0.42f, 0.06f}, 0.02f, 1), placed({0.0f, 0.25f, 0.45f}), 1);
    // An arrow on the roof pointing the same way.
    add(m, bar({-0.2f, 0.12f}, {0.0f, 0.32f}, 0.08f, 0.03f, 0.63f), glm::mat4(1.0f), 2);
    add(m, bar({0.2f, 0.12f}, {0.0f, 0.32f}, 0.08f, 0.03f, 0.63f), glm::mat4(1.0f), 2);
    return m;
}

Mesh emojiModel() {
    Mesh m;
    add(m, shapes::cylinder(0.32f, 0.06f, 24), glm::mat4(1.0f), 0);
    // Seen from above with +z up the screen: eyes above, a frown below.
    for (float x : {-0.11f, 0.11f}) {
        add(m, shapes::cylinder(0.05f, 0.02f, 10), placed({x, 0.035f, 0.08f}), 1);
    }
    constexpr int kSteps = 5;
    for (int i = 0; i < kSteps; ++i) {
        const float a0 = 2.0f * static_cast<float>(i) / kSteps - 1.0f;
        const float a1 = 2.0f * static_cast<float>(i + 1) / kSteps - 1.0f;
        auto at = [](float a) {
            return glm::vec2(0.2f * std::sin(a), -0.2f + 0.12f * std::cos(a));
        };
        add(m, bar(at(a0), at(a1), 0.05f, 0.02f, 0.035f), glm::mat4(1.0f), 1);
    }
    return m;
}

}  // namespace carpool::look
