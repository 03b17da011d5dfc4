// Scene 1, the shell's part: the panel canvas with menu, game, win, lose, level, coins,
// settings and developer panels, the level and coin labels, and the fade image.

#include "content/scene_parts.hpp"
#include "content/shell_ui.hpp"
#include "platform/ui/input_field.hpp"
#include "shell/dev_panel.hpp"
#include "shell/get_current_level.hpp"
#include "shell/initialize.hpp"
#include "shell/panel_manager.hpp"

namespace carpool {

namespace {

using shell_ui::button;
using shell_ui::label;

PanelManager* panels() {
    return PanelManager::manager;
}

void levelLabel(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                GetCurrentLevel::TextType type, glm::vec2 anchor, float fontSize) {
    platform::TextLabel& text = label(engine, parent, name, "", anchor, {0.0f, 0.0f}, fontSize);
    auto& level = text.gameObject().addComponent<GetCurrentLevel>();
    level.textType = type;
    level.levelText = "LEVEL";
}

void devPanel(platform::Engine& engine, platform::GameObject& canvas) {
    platform::GameObject& dev = shell_ui::panel(engine, canvas, "DevPanel", PanelType::dev);
    auto& devPanel = dev.addComponent<DevPanel>();
    platform::GameObject& input =
        shell_ui::box(engine, dev, "LevelInput", {0.5f, 0.6f}, {0.0f, 0.0f}, {600.0f, 120.0f});
    input.addComponent<platform::Image>().color = {1.0f, 1.0f, 1.0f, 1.0f};
    auto& field = input.addComponent<platform::InputField>();
    field.contentType = platform::InputField::ContentType::IntegerNumber;
    field.characterLimit = 10;
    platform::TextLabel& typed =
        label(engine, input, "Text", "", {0.5f, 0.5f}, {0.0f, 0.0f}, 56.0f);
    typed.color = {0.1f, 0.1f, 0.1f, 1.0f};
    platform::TextLabel& hint =
        label(engine, input, "Placeholder", "Level", {0.5f, 0.5f}, {0.0f, 0.0f}, 56.0f);
    hint.color = {0.5f, 0.5f, 0.5f, 1.0f};
    field.textComponent = &typed;
    field.placeholder = &hint;
    devPanel.ipf = &field;
    button(engine, dev, "ChangeLevelButton", "SET LEVEL", {0.5f, 0.45f}, {0.0f, 0.0f},
           [&devPanel] { devPanel.ChangeLevel(); });
    button(engine, dev, "ResetButton", "RESET DATA", {0.5f, 0.35f}, {0.0f, 0.0f},
           [&devPanel] { devPanel.ResetData(); });
    button(engine, dev, "CloseButton", "CLOSE", {0.5f, 0.25f}, {0.0f, 0.0f}, [] {
        if (panels()) panels()->MenuPanel();
    });
}

}  // namespace

void buildGameSceneShell(platform::Engine& engine) {
    platform::GameObject& canvas = shell_ui::canvas(engine, "Canvas", 10);
    canvas.addComponent<PanelManager>();

    platform::GameObject& menu = shell_ui::panel(engine, canvas, "MenuPanel", PanelType::menu);
    button(engine, menu, "PlayButton", "PLAY", {0.5f, 0.2f}, {0.0f, 0.0f}, [] {
        if (panels()) panels()->StartGame();
    });
    button(engine, menu, "SettingsButton", "SETTINGS", {1.0f, 1.0f}, {-240.0f, -320.0f}, [] {
        if (panels()) panels()->SettingsPanel();
    });
    platform::Button& devButton =
        button(engine, menu, "DevButton", "DEV", {0.0f, 1.0f}, {240.0f, -320.0f}, [] {
            if (panels()) panels()->DevPanel();
        });
    devButton.gameObject().addComponent<DisableOnRelease>();

    platform::GameObject& game = shell_ui::panel(engine, canvas, "GamePanel", PanelType::game);
    levelLabel(engine, game, "LevelLabel", GetCurrentLevel::TextType::ingame, {0.5f, 0.93f}, 64.0f);
    button(engine, game, "RestartButton", "RESTART", {1.0f, 1.0f}, {-240.0f, -320.0f}, [] {
        if (panels()) panels()->ReloadScene(false);
    });

    platform::GameObject& win = shell_ui::panel(engine, canvas, "WinPanel", PanelType::win);
    levelLabel(engine, win, "LevelLabel", GetCurrentLevel::TextType::levelCompleted, {0.5f, 0.7f},
               80.0f);
    // The board part finds the two coin labels by these names.
    label(engine, win, "CoinsWonLabel", "", {0.5f, 0.55f}, {0.0f, 0.0f}, 64.0f);
    button(engine, win, "NextButton", "NEXT", {0.5f, 0.3f}, {0.0f, 0.0f}, [] {
        if (panels()) panels()->NextScene();
    });

    platform::GameObject& lose = shell_ui::panel(engine, canvas, "LosePanel", PanelType::lose);
    levelLabel(engine, lose, "LevelLabel", GetCurrentLevel::TextType::levelFailed, {0.5f, 0.7f},
               80.0f);
    button(engine, lose, "RetryButton", "TRY AGAIN", {0.5f, 0.3f}, {0.0f, 0.0f}, [] {
        if (panels()) panels()->ReloadScene(false);
    });

    platform::GameObject& level = shell_ui::panel(engine, canvas, "LevelPanel", PanelType::level);
    levelLabel(engine, level, "LevelLabel", GetCurrentLevel::TextType::level, {0.5f, 0.93f}, 72.0f);

    platform::GameObject& coins = shell_ui::panel(engine, canvas, "CoinsPanel", PanelType::coins);
    label(engine, coins, "CoinLabel", "0", {1.0f, 1.0f}, {-200.0f, -160.0f}, 56.0f);

    platform::GameObject& settings =
        shell_ui::panel(engine, canvas, "SettingsPanel", PanelType::settings);
    label(engine, settings, "Title", "SETTINGS", {0.5f, 0.75f}, {0.0f, 0.0f}, 80.0f);
    button(engine, settings, "CloseButton", "CLOSE", {0.5f, 0.3f}, {0.0f, 0.0f}, [] {
        if (panels()) panels()->MenuPanel();
    });

    devPanel(engine, canvas);

    shell_ui::fadeImage(engine, canvas);
}

}  // namespace carpool
