// Scene 0: the start object that runs the start-up, the loading image with its fill bar,
// and the fade image.

#include "content/scene_parts.hpp"
#include "content/shell_ui.hpp"
#include "shell/initialize.hpp"
#include "shell/loading_screen.hpp"

namespace carpool {

void buildStartScene(platform::Engine& engine) {
    // First, so the settings are loaded before the loading screen is created.
    engine.createObject("Start").addComponent<Initialize>();

    platform::GameObject& canvas = shell_ui::canvas(engine, "LoadingCanvas", 0);
    platform::GameObject& loadingImage = shell_ui::fullScreen(engine, canvas, "LoadingImage");
    loadingImage.addComponent<platform::Image>().raycastTarget = false;
    loadingImage.addComponent<LoadBlackImage>();

    platform::GameObject& bar =
        shell_ui::box(engine, canvas, "FillBar", {0.5f, 0.2f}, {0.0f, 0.0f}, {720.0f, 36.0f});
    auto& back = bar.addComponent<platform::Image>();
    back.color = {1.0f, 1.0f, 1.0f, 0.25f};
    back.raycastTarget = false;
    platform::GameObject& fill = shell_ui::fullScreen(engine, bar, "Fill");
    auto& fillImage = fill.addComponent<platform::Image>();
    fillImage.raycastTarget = false;
    fill.addComponent<LoadFillBar>().fillImage = &fillImage;

    shell_ui::fadeImage(engine, canvas);
}

}  // namespace carpool
