/*
 * Turns typed text into a saved level one below the typed number. The text is parsed strictly
 * first, and only a valid number touches the record, which is created when there is none.
 */
#include "shell/dev_panel.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "platform/core/log.hpp"
#include "shell/kivo.hpp"

namespace carpool {

std::optional<int> DevPanel::ParseWholeNumber(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // One optional sign, then digits only.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would go on as "-5" and be accepted.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit)) return std::nullopt;
    int value = 0;
    // Only digits with at most a leading minus are left, so what can still fail is the range:
    // 2147483648 is refused.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void DevPanel::ChangeLevel() {
    if (!ipf) return;
    std::optional<int> k = ParseWholeNumber(ipf->text);
    if (!k) {
        platform::log::warning("Kivo: not a level number: " + ipf->text);
        return;
    }
    if (!Kivo::SaveData) Kivo::SaveData.emplace();
    // Subtracting in 64 bits keeps the lowest int from overflowing. Typing 5 gives 4; 1 or less
    // gives 0.
    Kivo::SaveData->level = static_cast<int>(std::max<std::int64_t>(std::int64_t{*k} - 1, 0));
}

void DevPanel::ResetData() {
    Kivo::SaveData = SaveData{};
}

}  // namespace carpool
