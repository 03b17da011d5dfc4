#pragma once
// The developer panel: jump to a level typed in as the number the player sees, or reset
// the player record. Neither change is saved by itself.

#include <optional>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/ui/input_field.hpp"

namespace carpool {

class DevPanel : public platform::Component {
  public:
    platform::InputField* ipf = nullptr;  // authored

    void Call() { ChangeLevel(); }
    // Sets the saved level to the typed number - 1 (at least 0); text that is not a
    // whole 32-bit number leaves it unchanged.
    void ChangeLevel();
    void ResetData();

    // A whole number in 32 bits, with an optional sign and surrounding spaces.
    static std::optional<int> ParseWholeNumber(std::string_view text);
};

}  // namespace carpool
