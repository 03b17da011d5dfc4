/*
 * Builds a level text from the saved counter and the settings' words, and writes it once at start
 * to the authored label or, without one, to the label on the same object.
 */
#include "shell/get_current_level.hpp"

#include <cstdint>

#include "platform/core/game_object.hpp"
#include "shell/kivo.hpp"

namespace carpool {

std::string GetCurrentLevel::LevelLabel() const {
    const SettingsData::UISettings ui =
        Kivo::Settings ? Kivo::Settings->uiSettings : SettingsData::UISettings{};
    // Wide arithmetic: a saved level near the integer limit still gives its number.
    std::int64_t n = Kivo::GetLevel();
    // The counter is 0-based and EndGame raises it on a win. While it is 4, level 5 is being
    // played or lost; after the win it is 5, already the number to show.
    if (textType != TextType::levelCompleted) n += 1;
    std::string s = " " + std::to_string(n);
    switch (textType) {
        case TextType::level:
            return ui.levelText + s;
        case TextType::levelCompleted:
            return ui.levelText + s + " " + ui.levelCompletedText;
        case TextType::levelFailed:
            return ui.levelText + s + " " + ui.levelFailedText;
        case TextType::ingame:
            return levelText + s;
    }
    return {};
}

void GetCurrentLevel::onStart() {
    if (!tmp_text) text = gameObject().getComponent<platform::TextLabel>();
    platform::TextLabel* label = tmp_text ? tmp_text : text;
    if (!label) return;
    label->text = LevelLabel();
}

}  // namespace carpool
