#pragma once
// The player's persisted record: consent flag, level counter and coin balance. The field
// order is the order of the members in the save file.

#include <cstdint>

namespace carpool {

struct SaveData {
    bool privacyPolicyAccepted = false;
    int32_t levelStarts = 0;  // kept in the file; nothing changes it
    int32_t level = 0;        // 0-based; the player sees level + 1
    int32_t coins = 0;

    bool operator==(const SaveData&) const = default;
};

}  // namespace carpool
