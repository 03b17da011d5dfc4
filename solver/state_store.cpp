/*
 * Keeps fixed-length word states without duplicates: insert walks a linear-probing hash table,
 * compares the full words at each occupied entry it meets, and appends an unseen state to one
 * block. Growing rehashes only the table, so indices already handed out stay the same.
 */
#include "solver/state_store.hpp"

#include <algorithm>

namespace carpool::solver {

StateStore::StateStore(std::size_t words) : stride_(words), table_(1024, 0) {}

std::uint32_t StateStore::insert(const Word* state, bool& added) {
    // At most half full, so a probe finds a free entry soon.
    if ((count_ + 1) * 2 > table_.size()) grow();
    // The table starts at 1024 entries and only ever doubles, so its size minus one works as a bit
    // mask: probing wraps from 1023 to 0.
    const std::size_t mask = table_.size() - 1;
    std::size_t at = static_cast<std::size_t>(hashWords(state, stride_)) & mask;
    for (;; at = (at + 1) & mask) {
        const std::uint32_t entry = table_[at];
        if (entry == 0) break;
        const Word* known = this->state(entry - 1);
        if (std::equal(state, state + stride_, known)) {
            added = false;
            return entry - 1;
        }
    }
    words_.insert(words_.end(), state, state + stride_);
    const auto index = static_cast<std::uint32_t>(count_++);
    table_[at] = index + 1;
    added = true;
    return index;
}

void StateStore::grow() {
    std::vector<std::uint32_t> bigger(table_.size() * 2, 0);
    const std::size_t mask = bigger.size() - 1;
    for (std::uint32_t entry : table_) {
        if (entry == 0) continue;
        std::size_t at = static_cast<std::size_t>(hashWords(state(entry - 1), stride_)) & mask;
        while (bigger[at] != 0) at = (at + 1) & mask;
        bigger[at] = entry;
    }
    table_ = std::move(bigger);
}

}  // namespace carpool::solver
