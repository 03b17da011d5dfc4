#pragma once
// The pieces the authored scenes are assembled from; each lives in its own file.

#include "content/scenes.hpp"
#include "platform/core/engine.hpp"

namespace platform {
class TextLabel;
}

namespace carpool {

// Scene 0: the start object, loading image and fade image.
void buildStartScene(platform::Engine& engine);
// The shell's labels that the board's controller writes: the balance on the coins panel,
// the coins won on the win panel and the reason on the lose panel. Null where the shell
// has none.
struct CoinLabels {
    platform::TextLabel* balance = nullptr;
    platform::TextLabel* won = nullptr;
    platform::TextLabel* loseReason = nullptr;
};

// Scene 1, the shell's part: panels, fade image, level and coin labels.
CoinLabels buildGameSceneShell(platform::Engine& engine);
// The same for a scene that plays the daily level: its labels say so and its end panels
// lead back to the menu.
CoinLabels buildDailyGameSceneShell(platform::Engine& engine);
// Scene 1, the menu's DAILY button (under the menu's content, its card on the menu's root).
void buildDailyEntry(platform::Engine& engine, platform::GameObject& menuRoot,
                     platform::GameObject& menuContent);
// Scene 1 when it plays the daily level: starts it at once and times it.
void buildDailyLevelPlay(platform::Engine& engine);
// Scene 1, what the end of a level shows before its panel: confetti and coins flying to
// the counter (its coin icon and balance label), on a layer of the panel canvas.
void buildLevelEndParts(platform::Engine& engine, platform::GameObject& canvas,
                        platform::GameObject& counterIcon, platform::TextLabel& counter);
// Scene 1, the finger hand that points the first levels' player at the hinted car.
void buildGuideHand(platform::Engine& engine, platform::GameObject& canvas);
// Scene 1, the board's part: controller, settings, level selector, frames, road; the
// controller writes the shell's coin labels.
void buildGameSceneBoard(platform::Engine& engine, const GameSceneOptions& options = {},
                         CoinLabels coinLabels = {});

}  // namespace carpool
