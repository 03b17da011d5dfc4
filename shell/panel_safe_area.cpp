/*
 * Converts the safe area from pixels to anchor fractions. Init finds the RectTransform and clears
 * its offsets, and Refresh, run every frame, reapplies the anchors only when the area or the
 * screen size has changed.
 */
#include "shell/panel_safe_area.hpp"

#include "platform/core/engine.hpp"

namespace carpool {

void PanelSafeArea::Init() {
    Panel = gameObject().getComponent<platform::RectTransform>();
    if (!Panel) return;
    Panel->offsetMin = Panel->offsetMax = glm::vec2(0.0f);
    gameObject().setName("pan_safeArea");
    Refresh();
}

void PanelSafeArea::Refresh() {
    const platform::Screen& screen = engine().screen();
    platform::PixelRect r = GetSafeArea();
    if (r != LastSafeArea || appliedScreen_ != glm::ivec2(screen.width, screen.height))
        ApplySafeArea(r);
}

platform::PixelRect PanelSafeArea::GetSafeArea() const {
    return engine().screen().safeArea();
}

void PanelSafeArea::ApplySafeArea(platform::PixelRect r) {
    LastSafeArea = r;
    if (!Panel) return;
    const platform::Screen& screen = engine().screen();
    // A screen of no size has no fractions to give.
    if (screen.width <= 0 || screen.height <= 0) return;
    const float W = static_cast<float>(screen.width);
    const float H = static_cast<float>(screen.height);
    // On a 1000 by 2000 screen, an area at y 100 of height 1800 gives vertical anchors 0.05 and
    // 0.95.
    Panel->anchorMin = {r.x / W, r.y / H};
    Panel->anchorMax = {(r.x + r.width) / W, (r.y + r.height) / H};
    appliedScreen_ = {screen.width, screen.height};
}

}  // namespace carpool
