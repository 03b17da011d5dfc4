/*
 * Turns typed UTF-8 and editing keys into changes of `text`, and mirrors it in the labels. focus()
 * saves the text as it stood, and endEdit(false) puts that copy back. type(), backspace() and a
 * reverted edit report through changed(), which refreshes the labels before raising
 * onValueChanged. A direct write to `text` raises no event and reaches the labels at the next late
 * update.
 */
#include "platform/ui/input_field.hpp"

#include <algorithm>

#include "platform/ui/ui_components.hpp"

namespace platform {
namespace {

// Length in bytes of the well-formed UTF-8 character at the start of `s`, or 0.
std::size_t characterLength(std::string_view s) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    if (s.empty()) return 0;
    const unsigned char lead = byte(0);
    // Leads 0xC0 and 0xC1 could only start overlong forms, and those above 0xF4 only values past
    // U+10FFFF, so they get length 0 like a stray continuation byte.
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || s.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    if (length == 3 && lead == 0xE0 && byte(1) < 0xA0) return 0;
    // ED A0 80 would decode to U+D800, the first surrogate.
    if (length == 3 && lead == 0xED && byte(1) >= 0xA0) return 0;
    if (length == 4 && lead == 0xF0 && byte(1) < 0x90) return 0;
    if (length == 4 && lead == 0xF4 && byte(1) >= 0x90) return 0;
    return length;
}

std::size_t characterCount(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++count) {
        std::size_t length = characterLength(s.substr(i));
        // A malformed byte counts as one character, so the loop moves on whatever `text` was set
        // to.
        i += length ? length : 1;
    }
    return count;
}

bool isControl(std::string_view character) {
    const auto c = static_cast<unsigned char>(character[0]);
    return character.size() == 1 && (c < 0x20 || c == 0x7F);
}

}  // namespace

void InputField::focus() {
    if (focused_) return;
    focused_ = true;
    textBeforeEdit_ = text;
    refreshLabels();
}

void InputField::endEdit(bool keep) {
    if (!focused_) return;
    // Cleared before the events go out, so a listener that calls endEdit again returns at once.
    focused_ = false;
    if (!keep && text != textBeforeEdit_) {
        text = textBeforeEdit_;
        changed();
    }
    refreshLabels();
    onEndEdit.raise(text);
}

void InputField::type(std::string_view utf8) {
    const std::size_t limit =
        characterLimit == 0 ? kMaxCharacters : std::min(characterLimit, kMaxCharacters);
    std::size_t count = characterCount(text);
    const std::size_t before = text.size();
    for (std::size_t i = 0; i < utf8.size() && count < limit;) {
        const std::size_t length = characterLength(utf8.substr(i));
        if (length == 0) {  // a malformed byte is skipped
            ++i;
            continue;
        }
        std::string_view character = utf8.substr(i, length);
        i += length;
        if (isControl(character)) continue;
        // Into an empty field "-12-3a" gives "-123": the second minus finds text before it, and
        // the letter is no digit.
        if (contentType == ContentType::IntegerNumber) {
            const char c = character[0];
            const bool digit = c >= '0' && c <= '9';
            const bool leadingMinus = c == '-' && text.empty();
            if (character.size() != 1 || !(digit || leadingMinus)) continue;
        }
        text.append(character);
        ++count;
    }
    if (text.size() != before) changed();
}

void InputField::backspace() {
    if (text.empty()) return;
    // Steps back over continuation bytes to the lead byte, so the two bytes of "é" (C3 A9) go
    // together.
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.erase(end);
    changed();
}

void InputField::changed() {
    refreshLabels();
    onValueChanged.raise(text);
}

void InputField::onDisable() {
    // A hidden field takes no more typing; it keeps its text and tells no one, since
    // what listens may be going away with it.
    focused_ = false;
    refreshLabels();
}

void InputField::onLateUpdate() {
    // Game code may set `text` directly; the labels follow before drawing.
    refreshLabels();
}

void InputField::refreshLabels() {
    // The caret exists only in the label; `text` never contains it.
    if (textComponent) textComponent->text = focused_ ? text + "|" : text;
    if (placeholder) placeholder->setEnabled(text.empty() && !focused_);
}

}  // namespace platform
