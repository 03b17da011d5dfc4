#include "content/board_camera.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/level_scriptable.hpp"
#include "board/settings_script.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/data/mesh.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/render/data/view_fit.hpp"
#include "platform/ui/ui_layout.hpp"

namespace carpool {
namespace {

// The corners of every mesh the scene shows, in the world: tighter than one box round
// them all, whose corners a slanted view would have to fit where nothing stands.
std::vector<glm::vec3> shownMeshCorners(platform::Engine& engine) {
    std::vector<glm::vec3> corners;
    platform::MeshLibrary& library = engine.service<platform::MeshLibrary>();
    for (const platform::MeshRenderer* renderer : engine.findAll<platform::MeshRenderer>()) {
        if (!renderer->visible || !renderer->enabled()) continue;
        const platform::Mesh* mesh = library.find(renderer->mesh);
        if (!mesh || mesh->vertices.empty()) continue;
        glm::vec3 low(mesh->vertices.front().position), high(low);
        for (const platform::MeshVertex& v : mesh->vertices) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
        }
        const glm::mat4 toWorld = renderer->transform().localToWorld();
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 p{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                              corner & 4 ? high.z : low.z};
            corners.emplace_back(toWorld * glm::vec4(p, 1.0f));
        }
    }
    return corners;
}

// Pixels per canvas unit of the screen's UI (a canvas unit is a pixel of a 1280-pixel-
// high screen without one).
float canvasScale(const platform::Engine& engine, glm::vec2 screen) {
    for (const platform::Canvas* canvas : engine.findAll<platform::Canvas>()) {
        if (canvas->scaleMode == platform::Canvas::ScaleMode::ScaleWithScreenSize)
            return canvas->scaleFactor(screen);
    }
    return screen.y / 1280.0f;
}

// The share of the region's height the points span, seen from `eye` turned by `rotation`
// with tanY the tangent of half the vertical field of view.
float heightSpanned(const std::vector<glm::vec3>& points, glm::vec3 eye, glm::quat rotation,
                    float tanY, const platform::ScreenRegion& region) {
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    float lowest = 1e9f, highest = -1e9f;
    for (const glm::vec3& p : points) {
        const float depth = glm::dot(p - eye, forward);
        if (depth <= 1e-4f) continue;
        const float y = glm::dot(p - eye, up) / (depth * tanY);
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    return highest > lowest ? (highest - lowest) / (region.max.y - region.min.y) : 1.0f;
}

// Where the board as the game scene lays it out reaches, in world units, as boxes round
// its parts: each reaches beyond half the width of the grid, the passenger columns or the
// slot row (its cells x their distance), and from the grid's last row or exit row or from
// the passenger zone's place. (The board camera test holds the outline to the board as
// built.)
struct OutlineBox {
    enum Across { Grid, Columns, Slots } across;
    float beyondHalf;
    enum Along { FromLastRow, FromExitRow, FromColumns } fromRef, toRef;
    float from, to;
    float top;
};
constexpr float kLowest = -0.175f;
constexpr OutlineBox kOutline[] = {
    // The grid's frame and tiles, the frame's ends turning out by the road, the cars.
    {OutlineBox::Grid, 0.3f, OutlineBox::FromLastRow, OutlineBox::FromExitRow, -1.27f, 0.0f, 0.22f},
    {OutlineBox::Grid, 1.4f, OutlineBox::FromExitRow, OutlineBox::FromExitRow, -0.3f, 0.3f, 0.22f},
    {OutlineBox::Grid, -0.05f, OutlineBox::FromLastRow, OutlineBox::FromExitRow, -0.5f, -0.4f,
     0.65f},
    // The slots and the road round them.
    {OutlineBox::Slots, 0.28f, OutlineBox::FromExitRow, OutlineBox::FromColumns, 0.3f, -0.5f,
     0.22f},
    // The columns' frame, its ends turning out at the far side, the figures.
    {OutlineBox::Columns, 0.3f, OutlineBox::FromColumns, OutlineBox::FromColumns, -1.2f, 4.82f,
     0.22f},
    {OutlineBox::Columns, 1.4f, OutlineBox::FromColumns, OutlineBox::FromColumns, 4.3f, 4.82f,
     0.22f},
    {OutlineBox::Columns, -0.39f, OutlineBox::FromColumns, OutlineBox::FromColumns, -0.3f, 4.53f,
     0.87f},
};

// The corners of the outline of the board this level makes with the grid's rows this far
// apart, with the least width the view takes across its middle.
std::vector<glm::vec3> boardOutline(const SettingsScript& settings, const LevelScriptable& level,
                                    float rowDistance, float leastWidth) {
    int columns = 0, rows = 0, topColumns = 0;
    for (const auto& cell : level.field_bottom) {
        columns = std::max(columns, cell.x + 1);
        rows = std::max(rows, cell.y + 1);
    }
    for (const auto& entry : level.field_top) topColumns = std::max(topColumns, entry.x + 1);
    auto half = [](float distance, int count) {
        return distance * static_cast<float>(count) * 0.5f;
    };
    const float halves[] = {
        half(settings.fieldBotXDistance, columns), half(settings.fieldTopXDistance, topColumns),
        half(settings.fieldMiddleXDistance, static_cast<int>(settings.midfields.size()))};
    const float exitZ = settings.bottomFieldPosition.z;
    const float places[] = {exitZ - rowDistance * static_cast<float>(std::max(rows - 1, 0)), exitZ,
                            settings.topFieldPosition.z};
    std::vector<glm::vec3> corners;
    float lowZ = 1e9f, highZ = -1e9f;
    for (const OutlineBox& box : kOutline) {
        const float x = halves[box.across] + box.beyondHalf;
        const float from = places[box.fromRef] + box.from;
        const float to = places[box.toRef] + box.to;
        lowZ = std::min(lowZ, from);
        highZ = std::max(highZ, to);
        for (int corner = 0; corner < 8; ++corner) {
            corners.push_back(
                {corner & 1 ? x : -x, corner & 2 ? box.top : kLowest, corner & 4 ? to : from});
        }
    }
    const float middleZ = 0.5f * (lowZ + highZ);
    corners.push_back({-0.5f * leastWidth, 0.0f, middleZ});
    corners.push_back({0.5f * leastWidth, 0.0f, middleZ});
    return corners;
}

}  // namespace

void BoardCamera::onCreate() {
    cam = gameObject().getComponent<platform::Camera>();
}

void BoardCamera::onLateUpdate() {
    if (!cam) return;
    const platform::Screen& screen = engine().screen();
    if (fitted() && fittedScreen_ == glm::ivec2(screen.width, screen.height) &&
        fittedSafeArea_ == screen.safeArea() && fittedFov_ == cam->fieldOfView)
        return;
    fit();
}

platform::ScreenRegion BoardCamera::region() const {
    const platform::Screen& screen = engine().screen();
    const glm::vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
    const float units = canvasScale(engine(), size);
    // The bars take at most most of the screen between them, whatever their sizes.
    const glm::vec2 low{screen.safeX + sideMargin * screen.safeWidth,
                        std::min(screen.safeY + bottomBar * units, 0.45f * size.y)};
    const glm::vec2 high{
        screen.safeX + (1.0f - sideMargin) * screen.safeWidth,
        std::max(screen.safeY + screen.safeHeight - topBar * units, 0.55f * size.y)};
    return {low / size * 2.0f - 1.0f, high / size * 2.0f - 1.0f};
}

float BoardCamera::rowDistanceFor(const LevelScriptable& level, float rowDistance) const {
    const platform::Screen& screen = engine().screen();
    const SettingsScript* settings = SettingsScript::instance;
    if (!cam || !settings || screen.width <= 0 || screen.height <= 0 ||
        !(settings->fieldBotYStretch > 1.0f))
        return rowDistance;
    // Seen at the slant as built, before any tilt: the rows take what height is spare
    // first, the tilt only what they cannot.
    const glm::quat rotation = fitted() ? slant_ : transform().rotation();
    const platform::ScreenRegion region = this->region();
    const float aspect = platform::Camera::aspect(screen);
    const float tanY = std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    auto spanned = [&](float distance) {
        const std::vector<glm::vec3> outline = boardOutline(*settings, level, distance, leastWidth);
        const glm::vec3 eye =
            platform::fitView(outline, rotation, cam->fieldOfView, aspect, region);
        return heightSpanned(outline, eye, rotation, tanY, region);
    };
    // Short of the whole height: the outline is close to the board but not exact, and the
    // board as built must stay held by its width (the tilt takes what is left).
    constexpr float kFilled = 0.975f;
    if (spanned(rowDistance) >= kFilled) return rowDistance;
    const float most = rowDistance * settings->fieldBotYStretch;
    if (spanned(most) < kFilled) return most;
    // Taller on the screen with each step apart, so halving the range finds it.
    float low = rowDistance, high = most;
    for (int step = 0; step < 12; ++step) {
        const float middle = 0.5f * (low + high);
        (spanned(middle) < kFilled ? low : high) = middle;
    }
    return low;
}

bool BoardCamera::fit() {
    if (!cam) return false;
    const platform::Screen& screen = engine().screen();
    if (screen.width <= 0 || screen.height <= 0) return false;
    if (!fitted()) {
        // The board as it stands once built; cars that drive off later do not move the view.
        board_ = shownMeshCorners(engine());
        if (board_.empty()) return false;
        slant_ = transform().rotation();
        glm::vec3 low(board_.front()), high(low);
        for (const glm::vec3& p : board_) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        narrow_ = high.x - low.x < leastWidth;
        const glm::vec3 middle = 0.5f * (low + high);
        const float half = 0.5f * leastWidth;
        board_.push_back({middle.x - half, 0.0f, middle.z});
        board_.push_back({middle.x + half, 0.0f, middle.z});
    }
    const platform::ScreenRegion region = this->region();
    const float aspect = platform::Camera::aspect(screen);
    const float tanY = std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    // Turning about this axis takes the view towards straight down.
    const glm::vec3 forward = slant_ * glm::vec3(0, 0, 1);
    const glm::vec3 axis = glm::cross(forward, glm::vec3(0, -1, 0));
    auto turned = [&](float tilt) {
        return glm::length(axis) > 1e-4f
                   ? glm::angleAxis(glm::radians(tilt), glm::normalize(axis)) * slant_
                   : slant_;
    };
    auto spanned = [&](float tilt) {
        const glm::quat rotation = turned(tilt);
        const glm::vec3 eye = platform::fitView(board_, rotation, cam->fieldOfView, aspect, region);
        return heightSpanned(board_, eye, rotation, tanY, region);
    };
    // The least tilt at which the board reaches from bar to bar (the board then touches the
    // region's edges both ways), or the steepest allowed. Deeper on the screen with each
    // degree, so halving the range finds it.
    constexpr float kReferenceAspect = 9.0f / 16.0f, kTallest = 9.0f / 20.0f;
    const float tallness =
        std::clamp((kReferenceAspect - aspect) / (kReferenceAspect - kTallest), 0.0f, 1.0f);
    const float steepest = narrow_ ? 0.0f : steepestTilt * tallness;
    float tilt = 0.0f;
    constexpr float kFilled = 0.995f;
    if (steepest > 0.0f && spanned(0.0f) < kFilled) {
        if (spanned(steepest) < kFilled) {
            tilt = steepest;
        } else {
            float low = 0.0f, high = steepest;
            for (int step = 0; step < 12; ++step) {
                const float middle = 0.5f * (low + high);
                (spanned(middle) < kFilled ? low : high) = middle;
            }
            tilt = high;
        }
    }
    const glm::quat rotation = turned(tilt);
    transform().setRotation(rotation);
    transform().setPosition(platform::fitView(board_, rotation, cam->fieldOfView, aspect, region));
    fittedScreen_ = {screen.width, screen.height};
    fittedSafeArea_ = screen.safeArea();
    fittedFov_ = cam->fieldOfView;
    return true;
}

}  // namespace carpool
