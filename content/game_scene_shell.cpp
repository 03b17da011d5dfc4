// Scene 1, the shell's part: the panel canvas with menu, game, win, lose, level, coins,
// settings and developer panels, the hint behind the game panel's HINT button, the screen
// fitting of the camera, and the fade image.
// Sizes and positions are canvas units of the 720 × 1280 reference screen.

#include <functional>
#include <string>

#include "content/hint/hint_script.hpp"
#include "content/scene_parts.hpp"
#include "content/shell_ui.hpp"
#include "platform/ui/input_field.hpp"
#include "shell/animation_popup_list.hpp"
#include "shell/colour_blind_mode.hpp"
#include "shell/dev_panel.hpp"
#include "shell/fov_scaler.hpp"
#include "shell/game_sounds.hpp"
#include "shell/get_current_level.hpp"
#include "shell/initialize.hpp"
#include "shell/kivo.hpp"
#include "shell/panel_manager.hpp"
#include "shell/version.hpp"

namespace carpool {

namespace {

using shell_ui::button;
using shell_ui::ButtonLook;
using shell_ui::label;
using shell_ui::LabelLook;
namespace colors = shell_ui::colors;

constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kMiddle{0.5f, 0.5f};
// The top bar, from the top of the safe area: the corner button (SETTINGS in the menu,
// RESTART in the game) at the left, the level in the middle, the coins at the right. The
// level's box keeps clear of both corners on the narrowest canvas (720 units), so
// "LEVEL 9999" and a balance of seven digits never meet.
constexpr float kTopBarY = -80.0f;
constexpr ButtonLook kCornerButton{{150.0f, 80.0f}, colors::kPlain, 26};
constexpr glm::vec2 kCornerButtonAt{95.0f, kTopBarY};
constexpr glm::vec2 kCoinLabelBox{130.0f, 70.0f};
constexpr float kCoinLabelX = -85.0f;  // its box ends 20 units from the right edge
constexpr float kCoinIconSize = 48.0f;
constexpr float kCoinIconX = -180.0f;  // just left of the label's box
// Twice the room between the screen's middle and the coin icon, less a gap.
constexpr float kLevelLabelWidth = 2.0f * (360.0f + kCoinIconX - 0.5f * kCoinIconSize - 12.0f);
constexpr ButtonLook kBigButton{{400.0f, 130.0f}, colors::kPlay, 56};
// The menu's PLAY sits in the bar under the board (BoardCamera keeps it free), DAILY at
// its right.
constexpr ButtonLook kPlayButton{{300.0f, 104.0f}, colors::kPlay, 52};
constexpr ButtonLook kCardButton{{360.0f, 100.0f}, colors::kPlain, 40};
// An end panel's title fits its text into this width: a margin of 60 canvas units on each
// side of the narrowest canvas (720 units wide; wider screens give more).
constexpr float kTitleWidth = 600.0f;

PanelManager* panels() {
    return PanelManager::manager;
}

void reloadGame() {
    if (panels()) panels()->ReloadScene(false);
}

// The daily level's name where a numbered level shows its number.
constexpr const char* kDailyName = "DAILY";

platform::TextLabel& levelLabel(platform::Engine& engine, platform::GameObject& parent,
                                GetCurrentLevel::TextType type, glm::vec2 anchor, glm::vec2 offset,
                                const LabelLook& look, bool daily) {
    platform::TextLabel& text = label(engine, parent, "LevelLabel", "", anchor, offset, look);
    if (daily) {
        const SettingsData::UISettings ui =
            Kivo::Settings ? Kivo::Settings->uiSettings : SettingsData::UISettings{};
        text.text = kDailyName;
        if (type == GetCurrentLevel::TextType::levelCompleted)
            text.text += " " + ui.levelCompletedText;
        if (type == GetCurrentLevel::TextType::levelFailed) text.text += " " + ui.levelFailedText;
        return text;
    }
    auto& level = text.gameObject().addComponent<GetCurrentLevel>();
    level.textType = type;
    level.levelText = "LEVEL";
    return text;
}

// A button that pops in with its group: the pop scales a holder, so the button's own
// spring never mistakes a half-popped size for its rest size.
platform::GameObject& poppingButton(platform::Engine& engine, platform::GameObject& parent,
                                    const std::string& name, const std::string& caption,
                                    glm::vec2 offset, ButtonLook look,
                                    std::function<void()> action) {
    platform::GameObject& holder = shell_ui::box(engine, parent, name, kMiddle, offset, look.size);
    shell_ui::popIn(holder);
    button(engine, holder, "Button", caption, kMiddle, {0.0f, 0.0f}, look, std::move(action));
    return holder;
}

// Shows the groups of an end panel one after another when the panel opens.
void revealInTurn(platform::GameObject& panelRoot,
                  std::initializer_list<std::initializer_list<platform::GameObject*>> groups) {
    auto& list = panelRoot.addComponent<AnimationPopupList>();
    for (const auto& group : groups) {
        AnimationPopupList::ChildList entry;
        for (platform::GameObject* element : group) {
            element->setActive(false);
            entry.child.emplace_back(element);
        }
        list.parentList.childList.push_back(std::move(entry));
    }
}

// A card in the middle of a panel, over a dimmed board.
void card(platform::Engine& engine, const shell_ui::Panel& panel, glm::vec2 size) {
    shell_ui::dimmer(engine, panel.root);
    shell_ui::image(engine, panel.content, "Card", kMiddle, {0.0f, 0.0f}, size, colors::kCard, true)
        .cornerRadius = shell_ui::kCardCorner;
}

void menuPanel(platform::Engine& engine, platform::GameObject& canvas) {
    shell_ui::Panel menu = shell_ui::panel(engine, canvas, "MenuPanel", PanelType::menu);
    // The board shows through the menu but waits for PLAY: a tap on it stops here, so no
    // car leaves before the level has started (it could never end then).
    platform::GameObject& guard = shell_ui::fullScreen(engine, menu.root, "BoardGuard");
    guard.setSiblingIndex(0);
    guard.addComponent<platform::Image>().color = glm::vec4(0.0f);
    button(engine, menu.content, "PlayButton", "PLAY", {0.5f, 0.0f}, {0.0f, 72.0f}, kPlayButton,
           [] {
               if (panels()) panels()->StartGame();
           });
    button(engine, menu.content, "SettingsButton", "SETTINGS", kTopLeft, kCornerButtonAt,
           kCornerButton, [] {
               if (panels()) panels()->SettingsPanel();
           });
    // In the bar under the board, beside PLAY: below SETTINGS it would cover the board.
    ButtonLook devLook = kCornerButton;
    devLook.size = {120.0f, 72.0f};
    ButtonClick& dev =
        button(engine, menu.content, "DevButton", "DEV", {0.0f, 0.0f}, {80.0f, 72.0f}, devLook, [] {
            if (panels()) panels()->DevPanel();
        });
    dev.gameObject().addComponent<DisableOnRelease>();
    buildDailyEntry(engine, menu.root, menu.content);
}

void gamePanel(platform::Engine& engine, platform::GameObject& canvas, HintScript& hint) {
    shell_ui::Panel game = shell_ui::panel(engine, canvas, "GamePanel", PanelType::game);
    ButtonLook restart = kCornerButton;
    restart.color = colors::kRetry;
    button(engine, game.content, "RestartButton", "RESTART", kTopLeft, kCornerButtonAt, restart,
           reloadGame);
    // In the bar under the board, where PLAY is in the menu: under RESTART it would cover
    // the passenger columns of a fitted board. A help, not the game's main action: white
    // with a blue caption, beside the coloured buttons.
    ButtonLook hintLook{{240.0f, 90.0f}, colors::kPlain, 40};
    hintLook.secondary = true;
    button(engine, game.content, "HintButton", "HINT", {0.5f, 0.0f}, {0.0f, 72.0f}, hintLook,
           [&hint] { hint.Request(); });

    // Shown by the hint when no sequence of taps wins any more.
    const glm::vec2 size{560.0f, 300.0f};
    platform::GameObject& notice =
        shell_ui::box(engine, game.content, "CannotWinNotice", kMiddle, {0.0f, 0.0f}, size);
    shell_ui::image(engine, notice, "Card", kMiddle, {0.0f, 0.0f}, size, colors::kCard, true)
        .cornerRadius = shell_ui::kCardCorner;
    label(engine, notice, "Text", "NO WAY TO WIN", kMiddle, {0.0f, 60.0f},
          {TextType::t1, 48, {520.0f, 80.0f}, true});
    ButtonLook retry = kCardButton;
    retry.color = colors::kRetry;
    button(engine, notice, "RetryButton", "TRY AGAIN", kMiddle, {0.0f, -70.0f}, retry, reloadGame);
    notice.setActive(false);
    hint.cannotWinNotice = &notice;
}

// An end panel over the dimmed board, opening with its level title.
struct EndPanel {
    shell_ui::Panel panel;
    platform::GameObject& title;
};
EndPanel endPanel(platform::Engine& engine, platform::GameObject& canvas, const std::string& name,
                  PanelType type, GetCurrentLevel::TextType titleType, bool daily) {
    shell_ui::Panel panel = shell_ui::panel(engine, canvas, name, type);
    shell_ui::dimmer(engine, panel.root);
    platform::GameObject& title =
        levelLabel(engine, panel.content, titleType, kMiddle, {0.0f, 200.0f},
                   {TextType::t1, 60, {kTitleWidth, 90.0f}, true}, daily)
            .gameObject();
    shell_ui::popIn(title);
    return {panel, title};
}

// Returns the label of the coins won.
// After the daily level, the end panels' button leads back to the menu.
constexpr const char* kBackToMenu = "MENU";

platform::TextLabel& winPanel(platform::Engine& engine, platform::GameObject& canvas, bool daily) {
    EndPanel win = endPanel(engine, canvas, "WinPanel", PanelType::win,
                            GetCurrentLevel::TextType::levelCompleted, daily);
    platform::GameObject& content = win.panel.content;
    platform::GameObject& coin =
        shell_ui::coin(engine, content, "CoinIcon", kMiddle, {-70.0f, 40.0f}, 72.0f).gameObject();
    // The game controller writes the coins won here; the number starts beside the coin.
    platform::TextLabel& wonLabel =
        label(engine, content, "CoinsWonLabel", "0", kMiddle, {50.0f, 40.0f},
              {TextType::t1, 56, {160.0f, 80.0f}, true});
    wonLabel.horizontalAlignment = platform::HorizontalAlign::Left;
    platform::GameObject& won = wonLabel.gameObject();
    shell_ui::popIn(coin);
    shell_ui::popIn(won);
    platform::GameObject& next =
        poppingButton(engine, content, "NextButton", daily ? kBackToMenu : "NEXT", {0.0f, -220.0f},
                      kBigButton, [] {
                          if (panels()) panels()->NextScene();
                      });
    revealInTurn(win.panel.root, {{&win.title}, {&coin, &won}, {&next}});
    return wonLabel;
}

// Returns the label of the reason for the loss.
platform::TextLabel& losePanel(platform::Engine& engine, platform::GameObject& canvas, bool daily) {
    EndPanel lose = endPanel(engine, canvas, "LosePanel", PanelType::lose,
                             GetCurrentLevel::TextType::levelFailed, daily);
    // The game controller writes why, under the title.
    platform::TextLabel& reason =
        label(engine, lose.panel.content, "ReasonLabel", "", kMiddle, {0.0f, 80.0f},
              {TextType::t3, 40, {kTitleWidth, 60.0f}, true});
    shell_ui::popIn(reason.gameObject());
    ButtonLook retry = kBigButton;
    retry.color = colors::kRetry;
    platform::GameObject& again =
        poppingButton(engine, lose.panel.content, "RetryButton", daily ? kBackToMenu : "TRY AGAIN",
                      {0.0f, -220.0f}, retry, reloadGame);
    revealInTurn(lose.panel.root, {{&lose.title, &reason.gameObject()}, {&again}});
    return reason;
}

// Returns the label of the balance.
platform::TextLabel& levelAndCoinPanels(platform::Engine& engine, platform::GameObject& canvas,
                                        bool daily) {
    shell_ui::Panel level = shell_ui::panel(engine, canvas, "LevelPanel", PanelType::level);
    levelLabel(engine, level.content, GetCurrentLevel::TextType::level, kTop, {0.0f, kTopBarY},
               {TextType::t1, 56, {kLevelLabelWidth, 80.0f}, true}, daily);

    shell_ui::Panel coins = shell_ui::panel(engine, canvas, "CoinsPanel", PanelType::coins);
    shell_ui::coin(engine, coins.content, "CoinIcon", kTopRight, {kCoinIconX, kTopBarY},
                   kCoinIconSize);
    // The game controller writes the balance here, beside the coin.
    platform::TextLabel& balance =
        label(engine, coins.content, "CoinLabel", "0", kTopRight, {kCoinLabelX, kTopBarY},
              {TextType::t2, 44, kCoinLabelBox, true});
    balance.horizontalAlignment = platform::HorizontalAlign::Left;
    return balance;
}

// One switch of the settings card: its name and a line on what it does at the left, the
// ON/OFF toggle at the right, which shows the setting and flips it; `y` is the row's
// middle on the card.
void toggleRow(platform::Engine& engine, platform::GameObject& card, const std::string& name,
               const std::string& title, const std::string& description, float y,
               std::function<bool()> get, std::function<void(bool)> set) {
    platform::TextLabel& heading =
        label(engine, card, name + "Label", title, kMiddle, {-90.0f, y + 22.0f},
              {TextType::t3, 32, {380.0f, 44.0f}, true});
    heading.horizontalAlignment = platform::HorizontalAlign::Left;
    platform::TextLabel& line =
        label(engine, card, name + "Description", description, kMiddle, {-90.0f, y - 22.0f},
              {TextType::t4, 32, {380.0f, 40.0f}, true});
    line.horizontalAlignment = platform::HorizontalAlign::Left;
    line.color = colors::kCardText;
    const ButtonLook toggleLook{{150.0f, 80.0f}, colors::kPlay, 36};
    ButtonClick& toggle =
        button(engine, card, name + "Toggle", "", kMiddle, {195.0f, y}, toggleLook, [] {});
    auto show = [&toggle, get] {
        const bool on = get();
        shell_ui::captionOf(toggle).text = on ? "ON" : "OFF";
        shell_ui::setButtonColour(toggle, on ? colors::kPlay : colors::kOff);
    };
    show();
    toggle.onClick.add(
        [show, get, set] {
            set(!get());
            show();
        },
        toggle.lifetime());
}

void settingsPanel(platform::Engine& engine, platform::GameObject& canvas) {
    shell_ui::Panel settings =
        shell_ui::panel(engine, canvas, "SettingsPanel", PanelType::settings);
    // Opaque: the board behind would show through the rows' text.
    card(engine, settings, {620.0f, 640.0f});
    label(engine, settings.content, "Title", "SETTINGS", kMiddle, {0.0f, 250.0f},
          {TextType::t1, 56, {560.0f, 80.0f}, true});
    toggleRow(engine, settings.content, "Sound", "SOUND EFFECTS", "Taps, cars and coins", 150.0f,
              GameSounds::SoundOn, GameSounds::SetSoundOn);
    toggleRow(engine, settings.content, "Music", "MUSIC", "The tune behind the game", 50.0f,
              GameSounds::MusicOn, GameSounds::SetMusicOn);
    toggleRow(engine, settings.content, "ColourBlind", "COLOUR-BLIND SYMBOLS",
              "A shape on every colour", -50.0f, ColourBlindMode::enabled, ColourBlindMode::set);
    // Which build this is, for a player who reports a problem.
    label(engine, settings.content, "VersionLabel", "VERSION " + version::text(), kMiddle,
          {0.0f, -125.0f}, {TextType::t3, 28, {560.0f, 40.0f}, true});
    button(engine, settings.content, "CloseButton", "CLOSE", kMiddle, {0.0f, -225.0f}, kCardButton,
           [] {
               if (panels()) panels()->MenuPanel();
           });
}

void devPanel(platform::Engine& engine, platform::GameObject& canvas) {
    shell_ui::Panel dev = shell_ui::panel(engine, canvas, "DevPanel", PanelType::dev);
    auto& devPanel = dev.root.addComponent<DevPanel>();
    card(engine, dev, {620.0f, 760.0f});
    label(engine, dev.content, "Title", "DEVELOPER", kMiddle, {0.0f, 290.0f},
          {TextType::t1, 56, {560.0f, 80.0f}, true});

    // The level box takes the number the player sees; a tap focuses it for typing.
    platform::Image& box =
        shell_ui::image(engine, dev.content, "LevelInput", kMiddle, {0.0f, 150.0f},
                        {420.0f, 100.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, true);
    box.cornerRadius = shell_ui::kButtonCorner;
    auto& field = box.gameObject().addComponent<platform::InputField>();
    field.contentType = platform::InputField::ContentType::IntegerNumber;
    field.characterLimit = 10;
    const LabelLook typedLook{TextType::t4, 48, {380.0f, 80.0f}, true};
    platform::TextLabel& typed =
        label(engine, box.gameObject(), "Text", "", kMiddle, {0.0f, 0.0f}, typedLook);
    typed.color = {0.1f, 0.1f, 0.12f, 1.0f};
    platform::TextLabel& hint =
        label(engine, box.gameObject(), "Placeholder", "Level", kMiddle, {0.0f, 0.0f}, typedLook);
    hint.color = {0.55f, 0.55f, 0.6f, 1.0f};
    field.textComponent = &typed;
    field.placeholder = &hint;
    devPanel.ipf = &field;

    // Both changes show at once: the scene reloads with the record in memory (neither is
    // saved until the next save).
    button(engine, dev.content, "ChangeLevelButton", "SET LEVEL", kMiddle, {0.0f, 20.0f},
           kCardButton, [&devPanel] {
               const int before = Kivo::GetLevel();
               devPanel.ChangeLevel();
               if (Kivo::GetLevel() != before) reloadGame();
           });
    ButtonLook reset = kCardButton;
    reset.color = colors::kDanger;
    button(engine, dev.content, "ResetButton", "RESET DATA", kMiddle, {0.0f, -110.0f}, reset,
           [&devPanel] {
               devPanel.ResetData();
               reloadGame();
           });
    button(engine, dev.content, "CloseButton", "CLOSE", kMiddle, {0.0f, -260.0f}, kCardButton, [] {
        if (panels()) panels()->MenuPanel();
    });
}

CoinLabels gameSceneShell(platform::Engine& engine, bool daily) {
    platform::GameObject& canvas = shell_ui::canvas(engine, "Canvas", 10);
    canvas.addComponent<PanelManager>();
    menuPanel(engine, canvas);
    HintScript& hint = engine.createObject("Hint").addComponent<HintScript>();
    gamePanel(engine, canvas, hint);
    // Over the board and the game panel, under the end panels.
    buildGuideHand(engine, canvas);
    CoinLabels coinLabels;
    coinLabels.won = &winPanel(engine, canvas, daily);
    coinLabels.loseReason = &losePanel(engine, canvas, daily);
    coinLabels.balance = &levelAndCoinPanels(engine, canvas, daily);
    settingsPanel(engine, canvas);
    devPanel(engine, canvas);
    if (platform::GameObject* icon = canvas.find("CoinsPanel/pan_safeArea/CoinIcon"))
        buildLevelEndParts(engine, canvas, *icon, *coinLabels.balance);
    shell_ui::fadeImage(engine, canvas);

    // The board's camera keeps the 9:16 horizontal view on taller screens, also after the
    // desktop window is resized.
    engine.createObject("CameraFitting").addComponent<FOVScaler>().updateInEditor = true;
    return coinLabels;
}

}  // namespace

CoinLabels buildGameSceneShell(platform::Engine& engine) {
    return gameSceneShell(engine, false);
}

CoinLabels buildDailyGameSceneShell(platform::Engine& engine) {
    return gameSceneShell(engine, true);
}

}  // namespace carpool
