#pragma once
// Every state a search has met, each once, as its key (solver/board_state.hpp: the bits
// that change over the level) with one flag bit: the key's bytes and the flag packed
// byte to byte in blocks of a fixed number of states (so a state's key never moves and
// nothing is copied as the store grows), and an open-addressing table of their indices by
// hash, up to four fifths full. A state's index is its place in the order it was first
// added. The table grows by half again, made anew from the keys in the blocks once the old
// one is gone, so two tables are never held at once. The store never holds more than the
// bytes it was given: an insert that would need more says so and adds nothing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "solver/board_state.hpp"

namespace carpool::solver {

class StateStore {
  public:
    // Keys of `keyBits` bits in StateKeyLayout's form (keyBits / 64 + 1 words, the bits
    // past the end at zero). `maxBytes` bounds the blocks and the table together, their
    // growth included.
    StateStore(std::size_t keyBits, std::size_t maxBytes);

    std::size_t keyWords() const { return keyWords_; }
    // A key's hash (the store's table is laid out by it).
    std::uint64_t hash(const Word* key) const { return hashWords(key, keyWords_); }

    enum class Insert { Known, Added, Full };
    // Finds the state or adds it (its flag clear); its index in `index`. Full: adding it
    // would pass the bytes allowed; nothing changed.
    Insert insert(const Word* key, std::uint64_t hash, std::uint32_t& index);
    // The index of a state the store holds; false when it holds none such.
    bool find(const Word* key, std::uint64_t hash, std::uint32_t& index) const;
    // Asks for the index entries a state of this hash would be looked up in, ahead of the
    // insert, so the lookup does not wait on memory.
    void prefetch(std::uint64_t hash) const {
        if (tableSize_ > 0) __builtin_prefetch(&table_[home(hash)]);
    }

    bool flag(std::uint32_t index) const { return (entry(index)[flagByte_] & flagBit_) != 0; }
    void setFlag(std::uint32_t index, bool on) {
        std::uint8_t& b = entry(index)[flagByte_];
        b = on ? static_cast<std::uint8_t>(b | flagBit_) : static_cast<std::uint8_t>(b & ~flagBit_);
    }
    std::size_t size() const { return count_; }
    // The bytes held now, and the most held at once (a table's growth holds two).
    std::size_t bytes() const { return bytes_; }
    std::size_t peakBytes() const { return peakBytes_; }
    // Takes `bytes` more from the allowance for something the owner holds beside the store
    // (false, nothing taken, when they do not fit); `release` gives them back.
    bool reserve(std::size_t bytes);
    void release(std::size_t bytes) { bytes_ -= bytes; }

    // More states than an index can name.
    static constexpr std::size_t kMaxStates = (std::size_t{1} << 26) - 2;

  private:
    // Blocks of 8192 states: what the last block leaves unused stays small beside the
    // states held (under 0.2 MB at any width).
    static constexpr unsigned kBlockBits = 13;
    static constexpr std::uint32_t kBlockMask = (1u << kBlockBits) - 1;
    // Past a block's last entry, so a key's last word is read whole.
    static constexpr std::size_t kBlockSlack = sizeof(Word);

    std::uint8_t* entry(std::uint32_t index) const {
        return blocks_[index >> kBlockBits].get() +
               static_cast<std::size_t>(index & kBlockMask) * entryBytes_;
    }
    // A hash's first entry in the table: its low 32 bits scaled to the table's size (the
    // tag takes the high ones).
    std::size_t home(std::uint64_t hash) const {
        return static_cast<std::size_t>(((hash & 0xffffffffu) * tableSize_) >> 32);
    }
    std::size_t after(std::size_t at) const { return at + 1 == tableSize_ ? 0 : at + 1; }
    bool sameKey(const std::uint8_t* at, const Word* key) const;
    void readKey(const std::uint8_t* at, Word* key) const;
    bool makeRoom();
    bool growTable();
    void hold(std::size_t bytes);

    std::size_t keyWords_;
    std::size_t entryBytes_;  // the key's bits and the flag, whole bytes
    std::size_t flagByte_;
    std::uint8_t flagBit_;
    Word lastMask_;  // the key's bits in its last word, without the flag
    std::size_t maxBytes_;
    std::size_t count_ = 0;
    std::size_t firstCapacity_ = 0;  // states the first block holds
    std::size_t bytes_ = 0;
    std::size_t peakBytes_ = 0;
    std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
    // Per entry: 0 where free, else the index + 1 in the low 26 bits and 6 more bits of
    // the hash above, so most entries that hold another state are passed without
    // reading its key.
    std::unique_ptr<std::uint32_t[]> table_;
    std::size_t tableSize_ = 0;
    // Set when a table could not be made again after the old one was let go: the store
    // finds nothing more and adds nothing.
    bool lost_ = false;
    mutable std::vector<Word> scratch_;
};

}  // namespace carpool::solver
