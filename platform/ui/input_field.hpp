#pragma once
// A single-line text entry. A tap on it focuses it (the UI input does that); while it is
// focused, typed text and the editing keys change `text`: Backspace erases the last
// character, Enter ends the edit, Escape ends it and puts back the text it started with.
// A tap anywhere else ends the edit too. Its labels show the text (with a caret while
// focused) or, while it is empty and not focused, the placeholder.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"

namespace platform {

class TextLabel;

class InputField : public Component {
  public:
    enum class ContentType {
        Standard,       // any printable characters
        IntegerNumber,  // digits, with a minus sign only in front
    };
    // No field holds more characters than this, whatever its limit says.
    static constexpr std::size_t kMaxCharacters = 256;

    std::string text;
    ContentType contentType = ContentType::Standard;
    std::size_t characterLimit = 0;  // 0: up to kMaxCharacters
    bool interactable = true;
    TextLabel* textComponent = nullptr;  // shows the text
    TextLabel* placeholder = nullptr;    // shown while the text is empty and not focused

    // Raised when typing changes the text, and when an edit ends (with the final text).
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    bool isFocused() const { return focused_; }

    // Editing, as the UI input drives it.
    void focus();
    // Ends the edit; `keep` false puts back the text from when the edit began.
    void endEdit(bool keep);
    // Appends what the content type and the limit allow of typed UTF-8 text.
    void type(std::string_view utf8);
    void backspace();

  protected:
    void onDisable() override;
    void onLateUpdate() override;

  private:
    void changed();
    void refreshLabels();

    bool focused_ = false;
    std::string textBeforeEdit_;
};

}  // namespace platform
