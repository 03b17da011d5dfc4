#include "solver/state_store.hpp"

#include <algorithm>
#include <cstring>
#include <new>

namespace carpool::solver {

// A key's words are copied to and from its bytes as they lie in memory.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "keys are kept low byte first");

namespace {

constexpr std::size_t kFirstTableEntries = 1024;
constexpr std::size_t kFirstBlockStates = 1024;
constexpr unsigned kIndexBits = 26;
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;

std::uint32_t tagOf(std::uint64_t hash) {
    return static_cast<std::uint32_t>(hash >> (64 - (32 - kIndexBits))) << kIndexBits;
}

}  // namespace

StateStore::StateStore(std::size_t keyBits, std::size_t maxBytes)
    : keyWords_(keyBits / 64 + 1),
      entryBytes_(keyBits / 8 + 1),
      flagByte_(keyBits / 8),
      flagBit_(static_cast<std::uint8_t>(1u << (keyBits % 8))),
      lastMask_((Word{1} << (keyBits % 64)) - 1),
      maxBytes_(maxBytes),
      scratch_(keyWords_) {}

void StateStore::hold(std::size_t bytes) {
    bytes_ += bytes;
    if (bytes_ > peakBytes_) peakBytes_ = bytes_;
}

bool StateStore::reserve(std::size_t bytes) {
    if (bytes_ + bytes > maxBytes_) return false;
    hold(bytes);
    return true;
}

bool StateStore::sameKey(const std::uint8_t* at, const Word* key) const {
    // Whole words (the last one runs into the next entry or the block's slack: masked).
    const std::size_t last = keyWords_ - 1;
    for (std::size_t i = 0; i < last; ++i) {
        Word w;
        std::memcpy(&w, at + i * sizeof(Word), sizeof(Word));
        if (w != key[i]) return false;
    }
    Word w;
    std::memcpy(&w, at + last * sizeof(Word), sizeof(Word));
    return (w & lastMask_) == key[last];
}

void StateStore::readKey(const std::uint8_t* at, Word* key) const {
    for (std::size_t i = 0; i < keyWords_; ++i)
        std::memcpy(&key[i], at + i * sizeof(Word), sizeof(Word));
    key[keyWords_ - 1] &= lastMask_;
}

bool StateStore::makeRoom() {
    // A store that stays small keeps a small first block; it takes a whole one when it
    // fills, and whole blocks follow.
    constexpr std::size_t whole = std::size_t{1} << kBlockBits;
    const bool widen = blocks_.size() == 1 && firstCapacity_ < whole;
    const std::size_t states = blocks_.empty() ? kFirstBlockStates : whole;
    const std::size_t bytes = states * entryBytes_ + kBlockSlack;
    if (bytes_ + bytes > maxBytes_) return false;
    std::unique_ptr<std::uint8_t[]> block;
    try {
        block = std::make_unique<std::uint8_t[]>(bytes);
    } catch (const std::bad_alloc&) {
        return false;
    }
    hold(bytes);
    if (widen) {
        std::copy_n(blocks_[0].get(), firstCapacity_ * entryBytes_, block.get());
        bytes_ -= firstCapacity_ * entryBytes_ + kBlockSlack;
        blocks_[0] = std::move(block);
        firstCapacity_ = whole;
    } else {
        if (blocks_.empty()) firstCapacity_ = states;
        blocks_.push_back(std::move(block));
    }
    return true;
}

bool StateStore::growTable() {
    // Four fifths full at most, so a probe meets a free entry soon; half as big again, so
    // a grown table is still more than half full. The old table goes first: the new one
    // is made from the keys in the blocks, read in order.
    const std::size_t entries = tableSize_ == 0 ? kFirstTableEntries : tableSize_ + tableSize_ / 2;
    const std::size_t bytes = entries * sizeof(std::uint32_t);
    const std::size_t oldBytes = tableSize_ * sizeof(std::uint32_t);
    if (lost_ || bytes_ - oldBytes + bytes > maxBytes_) return false;
    table_.reset();
    bytes_ -= oldBytes;
    std::size_t made = entries;
    try {
        table_ = std::make_unique<std::uint32_t[]>(entries);
    } catch (const std::bad_alloc&) {
        // The old size again, which was there a moment ago.
        made = tableSize_;
        try {
            if (made > 0) table_ = std::make_unique<std::uint32_t[]>(made);
        } catch (const std::bad_alloc&) {
            made = 0;
        }
        if (made == 0 && count_ > 0) {
            tableSize_ = 0;
            lost_ = true;
            return false;
        }
    }
    tableSize_ = made;
    hold(tableSize_ * sizeof(std::uint32_t));
    // Keys a few ahead are hashed and their entries asked for before they are placed.
    constexpr std::size_t kAhead = 8;
    std::uint64_t hashes[kAhead];
    const auto hashOf = [this](std::size_t index) {
        readKey(entry(static_cast<std::uint32_t>(index)), scratch_.data());
        return hash(scratch_.data());
    };
    for (std::size_t i = 0; i < count_ && i < kAhead; ++i) {
        hashes[i] = hashOf(i);
        prefetch(hashes[i]);
    }
    for (std::size_t i = 0; i < count_; ++i) {
        const std::uint64_t h = hashes[i % kAhead];
        if (i + kAhead < count_) {
            hashes[i % kAhead] = hashOf(i + kAhead);
            prefetch(hashes[i % kAhead]);
        }
        std::size_t at = home(h);
        while (table_[at] != 0) at = after(at);
        table_[at] = tagOf(h) | static_cast<std::uint32_t>(i + 1);
    }
    return made == entries;
}

bool StateStore::find(const Word* key, std::uint64_t hash, std::uint32_t& index) const {
    if (tableSize_ == 0) return false;
    const std::uint32_t tag = tagOf(hash);
    for (std::size_t at = home(hash);; at = after(at)) {
        const std::uint32_t entry = table_[at];
        if (entry == 0) return false;
        if ((entry & ~kIndexMask) != tag) continue;
        const std::uint32_t known = (entry & kIndexMask) - 1;
        if (sameKey(this->entry(known), key)) {
            index = known;
            return true;
        }
    }
}

StateStore::Insert StateStore::insert(const Word* key, std::uint64_t hash, std::uint32_t& index) {
    const std::uint32_t tag = tagOf(hash);
    if (tableSize_ == 0 && !growTable()) return Insert::Full;
    std::size_t at = home(hash);
    for (;; at = after(at)) {
        const std::uint32_t entry = table_[at];
        if (entry == 0) break;
        if ((entry & ~kIndexMask) != tag) continue;
        const std::uint32_t known = (entry & kIndexMask) - 1;
        if (sameKey(this->entry(known), key)) {
            index = known;
            return Insert::Known;
        }
    }
    if (count_ >= kMaxStates) return Insert::Full;
    const std::size_t room =
        blocks_.empty() ? 0
                        : firstCapacity_ + (blocks_.size() - 1) * (std::size_t{1} << kBlockBits);
    if (count_ == room && !makeRoom()) return Insert::Full;
    if ((count_ + 1) * 5 > tableSize_ * 4) {
        if (!growTable()) return Insert::Full;
        at = home(hash);
        while (table_[at] != 0) at = after(at);
    }
    index = static_cast<std::uint32_t>(count_++);
    // The key's bits past its end are zero: the flag starts clear.
    std::memcpy(entry(index), key, entryBytes_);
    table_[at] = tag | (index + 1);
    return Insert::Added;
}

}  // namespace carpool::solver
