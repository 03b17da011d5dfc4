#pragma once
// A label that shows the level number: plain, completed, failed, or with its own prefix
// during play. Written once, the first time the label is shown.

#include <string>

#include "platform/core/component.hpp"
#include "platform/ui/ui_components.hpp"

namespace carpool {

class GetCurrentLevel : public platform::Component {
  public:
    enum class TextType : int { level = 0, levelCompleted = 1, levelFailed = 2, ingame = 3 };

    TextType textType = TextType::level;
    platform::TextLabel* tmp_text = nullptr;  // authored; may be empty
    platform::TextLabel* text = nullptr;      // the label on this object, found at start
    std::string levelText;                    // prefix of the ingame text

    // The text for the saved level and the settings' texts.
    std::string LevelLabel() const;

  protected:
    void onStart() override;
};

}  // namespace carpool
