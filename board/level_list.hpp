#pragma once
// The levels of the pack, entry k being level k + 1. A list made from the level files reads
// a level when it is first asked for and keeps it, so starting a level reads that level's
// asset and no other. Read on the game thread.

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "board/level_scriptable.hpp"

namespace carpool {

class LevelList {
  public:
    LevelList() = default;
    // Levels at hand (tools and tests).
    LevelList(std::initializer_list<std::shared_ptr<LevelScriptable>> levels);
    explicit LevelList(const std::vector<std::shared_ptr<LevelScriptable>>& levels);
    // Levels read from these files when asked for.
    static LevelList fromFiles(const std::vector<std::filesystem::path>& files);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // Entry k, read now if it was not yet: null for a level that cannot be read (its
    // problems are logged as errors, once).
    std::shared_ptr<LevelScriptable> operator[](std::size_t k) const;
    // Where a level handed out by this list (or the one it was copied from) stands; none
    // for any other level.
    std::optional<std::size_t> indexOf(const std::shared_ptr<LevelScriptable>& level) const;

    // Every entry in order, each read as it is reached.
    class Iterator {
      public:
        Iterator(const LevelList& list, std::size_t at) : list_(&list), at_(at) {}
        std::shared_ptr<LevelScriptable> operator*() const { return (*list_)[at_]; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

      private:
        const LevelList* list_;
        std::size_t at_;
    };
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, size()}; }

  private:
    struct Entry {
        std::filesystem::path file;  // empty for a level given at hand
        std::shared_ptr<LevelScriptable> level;
        bool read = false;
    };
    mutable std::vector<Entry> entries_;
};

}  // namespace carpool
