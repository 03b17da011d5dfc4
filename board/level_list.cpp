/*
 * Keeps levels as entries that are either filled at construction or loaded from a file on first
 * access. The constructors that take levels mark their entries as read, so operator[] returns
 * those pointers directly. fromFiles stores unread paths; operator[] loads each one once and keeps
 * the result, which indexOf compares by pointer.
 */
#include "board/level_list.hpp"

#include <string>

#include "board/level_asset_file.hpp"
#include "platform/core/log.hpp"

namespace carpool {

LevelList::LevelList(std::initializer_list<std::shared_ptr<LevelScriptable>> levels)
    : LevelList(std::vector<std::shared_ptr<LevelScriptable>>(levels)) {}

LevelList::LevelList(const std::vector<std::shared_ptr<LevelScriptable>>& levels) {
    for (const auto& level : levels) entries_.push_back({{}, level, true});
}

LevelList LevelList::fromFiles(const std::vector<std::filesystem::path>& files) {
    LevelList list;
    for (const auto& file : files) list.entries_.push_back({file, nullptr, false});
    return list;
}

std::shared_ptr<LevelScriptable> LevelList::operator[](std::size_t k) const {
    Entry& entry = entries_.at(k);
    if (!entry.read) {
        // Set before loading, so a file that failed is not tried or logged again.
        entry.read = true;
        LevelAssetResult read = readLevelAsset(entry.file);
        if (read) {
            entry.level = std::make_shared<LevelScriptable>(std::move(*read.level));
        } else {
            for (const std::string& e : read.errors) platform::log::error(e);
        }
    }
    return entry.level;
}

std::optional<std::size_t> LevelList::indexOf(const std::shared_ptr<LevelScriptable>& level) const {
    // Unread and failed entries hold null, so a null argument would match one of them.
    if (!level) return std::nullopt;
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        if (entries_[k].level == level) return k;
    }
    return std::nullopt;
}

}  // namespace carpool
