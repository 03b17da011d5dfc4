#pragma once
// Every state a search has met, each once: the packed words in one growing block and an
// open-addressing table of their indices by hash. A state's index is its place in the
// order it was first added.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/board_state.hpp"

namespace carpool::solver {

class StateStore {
  public:
    explicit StateStore(std::size_t words);

    // The index of the state, added when it is new (then `added` is set).
    std::uint32_t insert(const Word* state, bool& added);
    // Valid until the next insert.
    const Word* state(std::uint32_t index) const {
        return words_.data() + static_cast<std::size_t>(index) * stride_;
    }
    std::size_t size() const { return count_; }

  private:
    void grow();

    std::size_t stride_;
    std::size_t count_ = 0;
    std::vector<Word> words_;
    std::vector<std::uint32_t> table_;  // index + 1 per used entry, 0 where free
};

}  // namespace carpool::solver
