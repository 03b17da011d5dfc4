#pragma once
// Every state a search has met, each once, with one number per state the search keeps
// for it: the packed words and the number side by side (one cache line to read for both)
// in blocks of a fixed number of states (so a state's words never move and nothing is
// copied as the store grows), and an
// open-addressing table of their indices by hash. A state's index is its place in the
// order it was first added. The store never holds more than the bytes it was given: an
// insert that would need more says so and adds nothing.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "solver/board_state.hpp"

namespace carpool::solver {

class StateStore {
  public:
    // `maxBytes` bounds the blocks and the table together, their growth included.
    StateStore(std::size_t words, std::size_t maxBytes);

    enum class Insert { Known, Added, Full };
    // Finds the state or adds it (with the number `value`); its index in `index`. Full:
    // adding it would pass the bytes allowed; nothing changed.
    Insert insert(const Word* state, double value, std::uint32_t& index) {
        return insert(state, hashWords(state, stride_), value, index);
    }
    // The same with the state's hashWords, known already.
    Insert insert(const Word* state, std::uint64_t hash, double value, std::uint32_t& index);
    // Asks for the index entries a state of this hash would be looked up in, ahead of the
    // insert, so the lookup does not wait on memory.
    void prefetch(std::uint64_t hash) const {
        if (!table_.empty()) __builtin_prefetch(&table_[hash & (table_.size() - 1)]);
    }

    const Word* state(std::uint32_t index) const { return entry(index); }
    double value(std::uint32_t index) const { return valueOf(entry(index)[stride_]); }
    void setValue(std::uint32_t index, double value) { entry(index)[stride_] = wordOf(value); }
    std::size_t size() const { return count_; }
    // The bytes held now, and the most held at once (a table's growth holds two).
    std::size_t bytes() const { return bytes_; }
    std::size_t peakBytes() const { return peakBytes_; }

    // A state's number kept in a word beside it, bit for bit (the web build's standard
    // library has no std::bit_cast).
    static Word wordOf(double value) {
        static_assert(sizeof(Word) == sizeof(double));
        Word word;
        std::memcpy(&word, &value, sizeof word);
        return word;
    }
    static double valueOf(Word word) {
        double value;
        std::memcpy(&value, &word, sizeof value);
        return value;
    }

    // More states than an index can name.
    static constexpr std::size_t kMaxStates = (std::size_t{1} << 26) - 2;

  private:
    static constexpr unsigned kBlockBits = 16;
    static constexpr std::uint32_t kBlockMask = (1u << kBlockBits) - 1;

    // A state's words, then its number's bits.
    Word* entry(std::uint32_t index) const {
        return blocks_[index >> kBlockBits].get() +
               static_cast<std::size_t>(index & kBlockMask) * (stride_ + 1);
    }
    bool makeRoom();
    bool growTable();
    void hold(std::size_t bytes);

    std::size_t stride_;
    std::size_t maxBytes_;
    std::size_t count_ = 0;
    std::size_t firstCapacity_ = 0;  // states the first block holds
    std::size_t bytes_ = 0;
    std::size_t peakBytes_ = 0;
    std::vector<std::unique_ptr<Word[]>> blocks_;
    // Per entry: 0 where free, else the index + 1 in the low 26 bits and 6 more bits of
    // the hash above, so most entries that hold another state are passed without
    // reading its words.
    std::vector<std::uint32_t> table_;
};

}  // namespace carpool::solver
