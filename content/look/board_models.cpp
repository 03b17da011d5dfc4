// The models of the ground, the slots, the cues, the labels' plates and the frames.

#include <cmath>

#include "content/look/geometry.hpp"
#include "content/look/models.hpp"

namespace carpool::look {

namespace shapes = platform::shapes;

namespace {

// A rectangular outline in the x-z plane of outer size `size`, lines `width` wide.
Mesh outline(glm::vec2 size, float width, float thickness, float y) {
    const glm::vec2 h = size * 0.5f - 0.5f * width;
    Mesh m;
    add(m, bar({-h.x, -h.y}, {h.x, -h.y}, width, thickness, y), glm::mat4(1.0f));
    add(m, bar({-h.x, h.y}, {h.x, h.y}, width, thickness, y), glm::mat4(1.0f));
    add(m, bar({-h.x, -h.y}, {-h.x, h.y}, width, thickness, y), glm::mat4(1.0f));
    add(m, bar({h.x, -h.y}, {h.x, h.y}, width, thickness, y), glm::mat4(1.0f));
    return m;
}

// Frame rails: a cross-section of this width and height, standing on y = 0.
constexpr float kRailWidth = 0.24f;
constexpr float kRailHeight = 0.22f;
constexpr float kWingLength = 0.8f;

Mesh straightRail(glm::vec2 from, glm::vec2 to) {
    const glm::vec2 d = to - from;
    const glm::vec2 middle = (from + to) * 0.5f;
    return moved(
        shapes::roundedBox({kRailWidth, kRailHeight, glm::length(d)}, 0.04f, 2),
        placed({middle.x, 0.5f * kRailHeight, middle.y}, glm::degrees(std::atan2(d.x, d.y))));
}

}  // namespace

Mesh tileModel() {
    return moved(shapes::roundedBox({1.0f, 0.12f, 1.0f}, 0.05f, 1), placed({0.0f, -0.06f, 0.0f}));
}

Mesh gridModel() {
    return outline({0.86f, 0.86f}, 0.035f, 0.006f, 0.003f);
}

Mesh topTileModel() {
    return moved(shapes::cylinder(0.42f, 0.08f, 16), placed({0.0f, -0.04f, 0.0f}));
}

Mesh slotModel() {
    Mesh m;
    add(m, shapes::roundedBox({1.0f, 0.06f, 1.2f}, 0.03f, 1), placed({0.0f, -0.03f, 0.0f}), 0);
    for (float x : {-0.46f, 0.46f}) {
        add(m, bar({x, -0.55f}, {x, 0.55f}, 0.05f, 0.006f, 0.003f), glm::mat4(1.0f), 1);
    }
    add(m, bar({-0.46f, -0.57f}, {0.46f, -0.57f}, 0.05f, 0.006f, 0.003f), glm::mat4(1.0f), 1);
    return m;
}

Mesh slotIconModel() {
    return outline({0.84f, 1.06f}, 0.08f, 0.008f, 0.006f);
}

Mesh lockModel() {
    Mesh m;
    add(m, shapes::roundedBox({1.0f, 0.04f, 1.2f}, 0.02f, 1), placed({0.0f, 0.02f, 0.0f}), 0);
    // A padlock seen from above: the body and its shackle towards +z.
    add(m, shapes::roundedBox({0.40f, 0.08f, 0.30f}, 0.04f, 2), placed({0.0f, 0.08f, 0.12f}), 1);
    add(m, arcRail({0.0f, 0.27f}, 0.13f, 0.0f, 180.0f, 0.07f, 0.06f, 8),
        placed({0.0f, 0.04f, 0.0f}), 1);
    return m;
}

Mesh nextSlotModel() {
    // Two arrows pointing into the bay, from the lane it opens to.
    Mesh m;
    for (float z : {0.28f, -0.02f}) {
        add(m, bar({-0.22f, z}, {0.0f, z - 0.2f}, 0.08f, 0.01f, 0.01f), glm::mat4(1.0f));
        add(m, bar({0.22f, z}, {0.0f, z - 0.2f}, 0.08f, 0.01f, 0.01f), glm::mat4(1.0f));
    }
    return m;
}

Mesh frontRingModel() {
    return moved(ring(0.33f, 0.42f, 0.01f, 20), placed({0.0f, 0.006f, 0.0f}));
}

Mesh symbolBackingModel() {
    return shapes::cylinder(0.5f, 0.02f, 24);
}

Mesh frameMesh(const std::string& name) {
    // Pivots as the frame places its pieces (BorderScript): the near edge is centred and
    // stretched along x, the side edges start at their near end and are stretched along
    // z, the corners turn the rail through a quarter circle of the corner size, the
    // ends carry it on outwards, and the floor reaches from the frame's far side (its
    // origin) back towards -z.
    const float c = kFrameCorner;
    Mesh m;
    if (name == mesh::kFrameEdgeX) return straightRail({-0.5f, 0.0f}, {0.5f, 0.0f});
    if (name == mesh::kFrameEdgeZ) return straightRail({0.0f, 0.0f}, {0.0f, 1.0f});
    if (name == mesh::kFrameNearLeft)
        return arcRail({0.0f, c}, c, 270.0f, 180.0f, kRailWidth, kRailHeight, 6);
    if (name == mesh::kFrameNearRight)
        return arcRail({0.0f, c}, c, 270.0f, 360.0f, kRailWidth, kRailHeight, 6);
    if (name == mesh::kFrameFarLeft)
        return arcRail({-c, 0.0f}, c, 0.0f, 90.0f, kRailWidth, kRailHeight, 6);
    if (name == mesh::kFrameFarRight)
        return arcRail({c, 0.0f}, c, 180.0f, 90.0f, kRailWidth, kRailHeight, 6);
    if (name == mesh::kFrameEndLeft) return straightRail({0.0f, 0.0f}, {-kWingLength, 0.0f});
    if (name == mesh::kFrameEndRight) return straightRail({0.0f, 0.0f}, {kWingLength, 0.0f});
    if (name == mesh::kFrameFloor) {
        add(m, shapes::roundedBox({1.0f, 0.05f, 1.0f}, 0.0f, 1), placed({0.0f, -0.15f, -0.5f}));
    }
    return m;
}

}  // namespace carpool::look
