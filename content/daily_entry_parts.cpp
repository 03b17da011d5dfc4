// Scene 1: the menu's DAILY button, beside PLAY in the bar under the board, with the day's
// best under its name, and the card it shows while it makes today's level; in a scene
// that plays the daily level, what starts it and times it.

#include <string>

#include "content/daily/daily_level_maker.hpp"
#include "content/daily/daily_level_play.hpp"
#include "content/daily/daily_run.hpp"
#include "content/scene_parts.hpp"
#include "content/shell_ui.hpp"
#include "platform/device/common/device.hpp"
#include "shell/preferences.hpp"

namespace carpool {

namespace {

using shell_ui::LabelLook;

constexpr glm::vec2 kMiddle{0.5f, 0.5f};
constexpr glm::vec4 kDailyColour{0.58f, 0.40f, 0.90f, 1.0f};
// Right of PLAY (300 wide, in the middle), 20 units from it and from the screen's edge on
// the narrowest canvas (720 units).
constexpr shell_ui::ButtonLook kDailyButton{{170.0f, 104.0f}, kDailyColour, 34};
constexpr glm::vec2 kDailyButtonAt{255.0f, 72.0f};

// The card over the dimmed menu while the level is made.
platform::GameObject& makingCard(platform::Engine& engine, platform::GameObject& menuRoot,
                                 DailyLevelMaker& maker) {
    platform::GameObject& making = shell_ui::fullScreen(engine, menuRoot, "DailyMaking");
    shell_ui::dimmer(engine, making);
    const glm::vec2 size{560.0f, 300.0f};
    shell_ui::image(engine, making, "Card", kMiddle, {0.0f, 0.0f}, size, shell_ui::colors::kCard,
                    true)
        .cornerRadius = shell_ui::kCardCorner;
    shell_ui::label(engine, making, "Title", "DAILY LEVEL", kMiddle, {0.0f, 70.0f},
                    {TextType::t1, 48, {520.0f, 70.0f}, true});
    shell_ui::label(engine, making, "Text", "Making today's level", kMiddle, {0.0f, -10.0f},
                    {TextType::t3, 32, {520.0f, 50.0f}, true});
    maker.progress = &shell_ui::label(engine, making, "Progress", "", kMiddle, {0.0f, -80.0f},
                                      {TextType::t1, 48, {200.0f, 60.0f}, false});
    making.setActive(false);
    return making;
}

}  // namespace

void buildDailyEntry(platform::Engine& engine, platform::GameObject& menuRoot,
                     platform::GameObject& menuContent) {
    ButtonClick& button = shell_ui::button(engine, menuContent, "DailyButton", "DAILY",
                                           {0.5f, 0.0f}, kDailyButtonAt, kDailyButton, [] {});
    DailyLevelMaker* maker = &button.gameObject().addComponent<DailyLevelMaker>();
    button.onClick.add([maker] { maker->Press(); }, button.lifetime());
    // The name in the upper part of the face, the day's best under it.
    platform::TextLabel& caption = shell_ui::captionOf(button);
    auto* captionRect = caption.gameObject().getComponent<platform::RectTransform>();
    captionRect->setAnchoredPosition(captionRect->anchoredPosition() + glm::vec2(0.0f, 16.0f));
    captionRect->setSizeDelta({captionRect->sizeDelta().x, 44.0f});
    const std::string today = dateText(platform::device().calendar().today());
    platform::TextLabel& entry = shell_ui::label(
        engine, button.gameObject(), "Best", dailyEntryText(currentPreferences().daily, today),
        kMiddle, {0.0f, -22.0f}, {TextType::b1, 24, {150.0f, 30.0f}, true});
    entry.color = glm::vec4(1.0f);
    // Outlined as the name above it, so it reads on the button's colour.
    auto& outline = entry.gameObject().addComponent<platform::TextOutline>();
    outline.effectDistance = {1.5f, 1.5f};
    outline.effectColor = shell_ui::colors::shade(kDailyColour, 0.5f);
    maker->entry = &entry;
    maker->makingCard = &makingCard(engine, menuRoot, *maker);
}

void buildDailyLevelPlay(platform::Engine& engine) {
    engine.createObject("DailyLevelPlay").addComponent<DailyLevelPlay>();
}

}  // namespace carpool
