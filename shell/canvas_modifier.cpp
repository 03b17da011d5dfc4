#include "shell/canvas_modifier.hpp"

#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/render/data/camera.hpp"
#include "platform/ui/ui_layout.hpp"

namespace carpool {

void CanvasModifier::Init() {
    // A screen-overlay canvas draws without a camera, so only the scaling is set here.
    SetCanvasScaling();
}

void CanvasModifier::onUpdate() {
    const platform::Screen& screen = engine().screen();
    if (fittedScreen_ != glm::ivec2(screen.width, screen.height)) SetCanvasScaling();
}

void CanvasModifier::SetCanvasScaling() {
    auto* canvas = gameObject().getComponent<platform::Canvas>();
    if (!canvas) return;
    canvas->scaleMode = platform::Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {720.0f, 1280.0f};
    // Without a main camera the match stays as it was.
    if (!platform::Camera::main(engine())) return;
    // The aspect rounded down to one decimal.
    const float a = std::floor(platform::Camera::aspect(engine().screen()) * 10.0f) / 10.0f;
    canvas->matchHeight = a <= 0.5f ? 0.0f : 1.0f;
    fittedScreen_ = {engine().screen().width, engine().screen().height};
}

}  // namespace carpool
