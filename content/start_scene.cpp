// Scene 0: the start object that runs the start-up, the loading screen (background,
// title and fill bar), the plain loading image over it, a camera for the canvas to fit
// by, and the fade image. Sizes are canvas units of the 720 × 1280 reference screen.

#include "content/scene_parts.hpp"
#include "content/shell_ui.hpp"
#include "platform/render/data/camera.hpp"
#include "shell/initialize.hpp"
#include "shell/loading_screen.hpp"

namespace carpool {

namespace {

constexpr glm::vec4 kBackground{0.16f, 0.45f, 0.78f, 1.0f};
constexpr glm::vec4 kBarFrame{0.05f, 0.12f, 0.25f, 0.6f};
constexpr glm::vec4 kBarFill{0.30f, 0.76f, 0.33f, 1.0f};

// What the loading style shows: the title over a background and the fill bar.
void loadingScreen(platform::Engine& engine, platform::GameObject& canvas) {
    platform::GameObject& screen = shell_ui::fullScreen(engine, canvas, "LoadingScreen");
    screen.addComponent<platform::Image>().color = kBackground;
    shell_ui::label(engine, screen, "Title", "CARPOOL", {0.5f, 0.62f}, {0.0f, 0.0f},
                    {TextType::t1, 96, {640.0f, 140.0f}, true});
    shell_ui::label(engine, screen, "LoadingLabel", "LOADING...", {0.5f, 0.2f}, {0.0f, 60.0f},
                    {TextType::t3, 32, {400.0f, 50.0f}, false});
    platform::Image& frame = shell_ui::image(engine, screen, "FillBar", {0.5f, 0.2f}, {0.0f, 0.0f},
                                             {480.0f, 36.0f}, kBarFrame);
    frame.cornerRadius = 18.0f;
    platform::GameObject& fill = shell_ui::fullScreen(engine, frame.gameObject(), "Fill");
    auto& fillImage = fill.addComponent<platform::Image>();
    fillImage.color = kBarFill;
    fillImage.raycastTarget = false;
    fillImage.cornerRadius = 18.0f;
    fill.addComponent<LoadFillBar>().fillImage = &fillImage;
}

}  // namespace

void buildStartScene(platform::Engine& engine) {
    // First, so the settings are loaded before the loading screen is created.
    engine.createObject("Start").addComponent<Initialize>();
    engine.createObject("Main Camera").addComponent<platform::Camera>();

    platform::GameObject& canvas = shell_ui::canvas(engine, "LoadingCanvas", 0);
    loadingScreen(engine, canvas);
    // Over the loading screen: in the black style it covers it in the loading colour.
    platform::GameObject& loadingImage = shell_ui::fullScreen(engine, canvas, "LoadingImage");
    loadingImage.addComponent<platform::Image>().raycastTarget = false;
    loadingImage.addComponent<LoadBlackImage>();
    shell_ui::fadeImage(engine, canvas);
}

}  // namespace carpool
