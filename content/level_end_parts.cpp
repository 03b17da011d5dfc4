// Scene 1: what the end of a level shows before its panel, the confetti thrown up from
// the board and the coins that fly to the counter, and the moment that plays them.

#include <array>

#include "content/scene_parts.hpp"
#include "content/shell_ui.hpp"
#include "platform/ui/ui_components.hpp"
#include "shell/level_end_moment.hpp"

namespace carpool {

namespace {

// As many coins as fly at most; a bigger win still counts up in as many steps.
constexpr int kFlyingCoins = 8;
constexpr float kFlyingCoinSize = 64.0f;
constexpr int kConfettiPieces = 60;
constexpr glm::vec2 kConfettiSize{14.0f, 22.0f};

// Paper in the cars' bright colours.
constexpr std::array<glm::vec4, 5> kConfetti{{
    {0.95f, 0.27f, 0.30f, 1.0f},
    {1.00f, 0.80f, 0.15f, 1.0f},
    {0.25f, 0.60f, 0.98f, 1.0f},
    {0.35f, 0.85f, 0.40f, 1.0f},
    {0.95f, 0.45f, 0.80f, 1.0f},
}};

}  // namespace

void buildLevelEndParts(platform::Engine& engine, platform::GameObject& canvas,
                        platform::GameObject& counterIcon, platform::TextLabel& counter) {
    auto& moment = engine.createObject("LevelEndMoment").addComponent<LevelEndMoment>();

    // Over the panels, under the fade: the confetti first, the coins over it.
    platform::GameObject& layer = shell_ui::fullScreen(engine, canvas, "LevelEndLayer");
    for (int i = 0; i < kConfettiPieces; ++i) {
        const glm::vec4 colour = kConfetti[static_cast<std::size_t>(i) % kConfetti.size()];
        platform::Image& piece = shell_ui::image(engine, layer, "Confetti", {0.0f, 0.0f},
                                                 {0.0f, 0.0f}, kConfettiSize, colour);
        piece.raycastTarget = false;
        moment.confetti.push_back(&piece.gameObject());
    }
    for (int i = 0; i < kFlyingCoins; ++i) {
        moment.flyingCoins.push_back(
            &shell_ui::coin(engine, layer, "Coin", {0.0f, 0.0f}, {0.0f, 0.0f}, kFlyingCoinSize)
                 .gameObject());
    }
    moment.counterIcon = &counterIcon;
    moment.counter = &counter;
}

}  // namespace carpool
