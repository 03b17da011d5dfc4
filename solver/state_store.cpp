#include "solver/state_store.hpp"

#include <algorithm>
#include <new>

namespace carpool::solver {

namespace {

constexpr std::size_t kFirstTableEntries = 1024;
constexpr std::size_t kFirstBlockStates = 1024;
constexpr unsigned kIndexBits = 26;
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;

std::uint32_t tagOf(std::uint64_t hash) {
    return static_cast<std::uint32_t>(hash >> (64 - (32 - kIndexBits))) << kIndexBits;
}

bool sameWords(const Word* a, const Word* b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace

StateStore::StateStore(std::size_t words, std::size_t maxBytes)
    : stride_(words), maxBytes_(maxBytes) {}

void StateStore::hold(std::size_t bytes) {
    bytes_ += bytes;
    if (bytes_ > peakBytes_) peakBytes_ = bytes_;
}

bool StateStore::makeRoom() {
    // A store that stays small keeps a small first block; it takes a whole one when it
    // fills, and whole blocks follow.
    constexpr std::size_t whole = std::size_t{1} << kBlockBits;
    const bool widen = blocks_.size() == 1 && firstCapacity_ < whole;
    const std::size_t states = blocks_.empty() ? kFirstBlockStates : whole;
    const std::size_t entryWords = stride_ + 1;
    const std::size_t bytes = states * entryWords * sizeof(Word);
    if (bytes_ + bytes > maxBytes_) return false;
    std::unique_ptr<Word[]> words;
    try {
        words.reset(new Word[states * entryWords]);
    } catch (const std::bad_alloc&) {
        return false;
    }
    hold(bytes);
    if (widen) {
        std::copy(blocks_[0].get(), blocks_[0].get() + firstCapacity_ * entryWords, words.get());
        bytes_ -= firstCapacity_ * entryWords * sizeof(Word);
        blocks_[0] = std::move(words);
        firstCapacity_ = whole;
    } else {
        if (blocks_.empty()) firstCapacity_ = states;
        blocks_.push_back(std::move(words));
    }
    return true;
}

bool StateStore::growTable() {
    // At most half full, so a probe finds a free entry soon; the old table and the new
    // one are held together while the entries move.
    const std::size_t entries = table_.empty() ? kFirstTableEntries : table_.size() * 2;
    const std::size_t bytes = entries * sizeof(std::uint32_t);
    if (bytes_ + bytes > maxBytes_) return false;
    std::vector<std::uint32_t> bigger;
    try {
        bigger.assign(entries, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    hold(bytes);
    const std::size_t mask = entries - 1;
    for (std::uint32_t entry : table_) {
        if (entry == 0) continue;
        std::size_t at = static_cast<std::size_t>(hashWords(state((entry & kIndexMask) - 1),
                                                            stride_)) &
                         mask;
        while (bigger[at] != 0) at = (at + 1) & mask;
        bigger[at] = entry;
    }
    bytes_ -= table_.size() * sizeof(std::uint32_t);
    table_ = std::move(bigger);
    return true;
}

StateStore::Insert StateStore::insert(const Word* words, std::uint64_t hash, double value,
                                      std::uint32_t& index) {
    const std::uint32_t tag = tagOf(hash);
    if (table_.empty() && !growTable()) return Insert::Full;
    std::size_t mask = table_.size() - 1;
    std::size_t at = static_cast<std::size_t>(hash) & mask;
    for (;; at = (at + 1) & mask) {
        const std::uint32_t entry = table_[at];
        if (entry == 0) break;
        if ((entry & ~kIndexMask) != tag) continue;
        const std::uint32_t known = (entry & kIndexMask) - 1;
        if (sameWords(words, state(known), stride_)) {
            index = known;
            return Insert::Known;
        }
    }
    if (count_ >= kMaxStates) return Insert::Full;
    const std::size_t room =
        blocks_.empty() ? 0 : firstCapacity_ + (blocks_.size() - 1) * (std::size_t{1} << kBlockBits);
    if (count_ == room && !makeRoom()) return Insert::Full;
    if ((count_ + 1) * 2 > table_.size()) {
        if (!growTable()) return Insert::Full;
        mask = table_.size() - 1;
        at = static_cast<std::size_t>(hash) & mask;
        while (table_[at] != 0) at = (at + 1) & mask;
    }
    index = static_cast<std::uint32_t>(count_++);
    Word* to = entry(index);
    for (std::size_t i = 0; i < stride_; ++i) to[i] = words[i];
    to[stride_] = wordOf(value);
    table_[at] = tag | (index + 1);
    return Insert::Added;
}

}  // namespace carpool::solver
