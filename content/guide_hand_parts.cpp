// Scene 1: the finger hand that guides the first levels, drawn on a layer of the panel
// canvas (over the board, under the panels' dialogs), and the guide that places it.

#include "content/hint/hint_script.hpp"
#include "content/hint/tutorial_guide.hpp"
#include "content/scene_parts.hpp"
#include "content/shell_ui.hpp"
#include "shell/hand_script.hpp"

namespace carpool {

namespace {

constexpr glm::vec4 kSkin{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kLine{0.13f, 0.16f, 0.24f, 1.0f};
constexpr float kLineWidth = 6.0f;

// A rounded part of the hand with its dark outline, centred `offset` from the fingertip.
void handPart(platform::Engine& engine, platform::GameObject& hand, const std::string& name,
              glm::vec2 offset, glm::vec2 size, float corner) {
    platform::Image& line = shell_ui::image(engine, hand, name + "Line", {0.5f, 0.5f}, offset,
                                            size + glm::vec2(2.0f * kLineWidth), kLine);
    line.cornerRadius = corner + kLineWidth;
    line.raycastTarget = false;
    platform::Image& skin = shell_ui::image(engine, hand, name, {0.5f, 0.5f}, offset, size, kSkin);
    skin.cornerRadius = corner;
    skin.raycastTarget = false;
}

}  // namespace

void buildGuideHand(platform::Engine& engine, platform::GameObject& canvas) {
    platform::GameObject& layer = shell_ui::fullScreen(engine, canvas, "GuideLayer");
    // A hint of its own, quiet: the player's HINT button keeps its own marker and notice.
    auto& hint = layer.addComponent<HintScript>();
    hint.shown = false;
    // The hand's pivot is its fingertip: the finger points up from the palm below it.
    platform::GameObject& hand =
        shell_ui::box(engine, layer, "GuideHand", {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    handPart(engine, hand, "Palm", {14.0f, -118.0f}, {92.0f, 86.0f}, 30.0f);
    handPart(engine, hand, "Finger", {0.0f, -52.0f}, {34.0f, 96.0f}, 17.0f);
    hand.setActive(false);

    auto& script = layer.addComponent<HandScript>();
    script.parent = &hand;
    script.followFinger = false;
    auto& guide = layer.addComponent<TutorialGuide>();
    guide.hint = &hint;
    guide.hand = &script;
}

}  // namespace carpool
