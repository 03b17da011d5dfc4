#pragma once
// Everything that follows a car parking in its slot, until the board is at rest: the
// slot's boarding check, the passengers' walks with their delays, the jumps in the order
// the walks were set up, the columns moving up, the claims on fronts that are still
// moving, the controller's re-run of the check for one parked car per colour (the one
// with more aboard, the leftmost on a tie) and full cars leaving. It follows the game's
// boarding code step by step (boarding/slot_boarding.cpp, game_manager_boarding.cpp,
// game_manager_columns.cpp) on the frames of the fixed step (boarding_clock.hpp): steps
// that fall in one frame run in the order the game's tweens were made, which decides the
// races between slots. The walks' paths, the pops and the drive-offs change nothing that
// stays once the board is at rest, so they are left out.

#include <array>
#include <cstdint>
#include <vector>

#include "solver/board_state.hpp"
#include "solver/level_rules.hpp"

namespace carpool::solver {

// The most the outcomes a cascade keeps for reuse may take.
inline constexpr std::size_t kMaxBoardingMemoBytes = std::size_t{4} << 20;

class BoardingCascade {
  public:
    BoardingCascade(const LevelRules& rules, const StateLayout& layout);

    // The car in `slot` (already in the state, nobody aboard) has parked: runs its boarding
    // check and all that follows on the state's slots and column fronts. Returns the number
    // of cars that left full.
    int run(Word* state, int slot);

    // Bytes of the outcomes kept for reuse.
    std::size_t memoBytes() const { return memo_.capacity() * sizeof(Word); }

  private:
    // Boarding reads and writes the fronts and the slots alone, so its outcome is kept per
    // fronts, slots and parked slot, and boards that differ only in their grid share it.
    // An entry: the fronts and slots before, with the parked slot + 1 in the top bits of
    // their last word (0 there: unused), then after, with the cars that left in those bits.
    void simulate(Word* state, int slot);
    Word* memoEntry(const Word* before);
    // A passenger: its column and its place in the column's list.
    struct Passenger {
        std::uint8_t column = 0;
        std::uint16_t index = 0;
    };
    struct SlotState {
        Colour colour = kNoCar;
        int aboard = 0;
        int jumping = 0;  // aboard and still in the air
        // Walkers not yet jumped in, in set-up order (never more than three).
        Passenger queue[4];
        int queueHead = 0;
        int queueSize = 0;
    };
    struct ColumnState {
        int front = 0;
        int length = 0;
        Colour colour = kNoCar;    // of the front, kNoCar once the column is empty
        bool frontMoving = false;  // moving up, or set up to walk and still waiting
        int frontClaim = -1;       // the slot that claimed the moving front
        std::uint16_t moveUp = 0;  // the move up under way; a newer one replaces it
    };
    enum class Kind : std::uint8_t { WalkStart, Arrive, JumpEnd, MoveUpEnd };
    struct Event {
        // The order steps run in: the frame; in it, first the tweens made in earlier frames,
        // then each pass of tweens made in this one; then the order the tweens were made
        // in; a tween's start before its end. Packed so the heap compares one number.
        std::uint64_t key = 0;
        Kind kind = Kind::WalkStart;
        std::uint8_t slot = 0;
        // A walker, or the first passenger of a move up (all behind it move with it).
        Passenger passenger;
        std::uint16_t moveUp = 0;
    };
    // Sixteen bytes: made, passed and moved about the heap in registers.
    static_assert(sizeof(Event) == 16);

    // The game's steps.
    void checkCollectColor(int s);
    void checkAllMiddleFieldsToCollect();
    void setUpWalk(int s, int column, int k);
    void removeFromColumn(Passenger p);
    void arrive(int s);
    void endBoarding(int s);
    void checkFinishAndLose(int s, bool collected);
    void checkFinish(int s);
    void endMoveUp(const Event& e);

    // A step of the tween made `seq`-th, `frames` frames from now (its start: step 0).
    void schedule(Event e, std::uint32_t seq, int step, int frames);
    // Moves a column's front on by one passenger.
    void advanceFront(ColumnState& col, int column);

    const LevelRules& rules_;
    const StateLayout& layout_;
    std::vector<SlotState> slots_;
    std::vector<ColumnState> columns_;
    std::vector<Event> events_;  // a heap, earliest on top
    // Per colour, the columns whose front has it (bit c: column c). A check looks at the
    // columns of its car's colour alone, and most colours stand at no front most of the time.
    std::array<std::uint16_t, kColourCodes> frontsOf_{};
    std::uint16_t claimed_ = 0;  // the columns whose moving front a slot has claimed
    std::vector<std::pair<Colour, int>> picked_;
    int frame_ = 0;
    int pass_ = -1;
    std::uint32_t nextSeq_ = 0;
    int departed_ = 0;
    std::size_t rangeWords_ = 0;  // of an entry's before, and of its after
    std::vector<Word> before_;
    std::vector<Word> memo_;
    std::size_t maxMemoEntries_ = 0;
    std::size_t memoEntries_ = 0;  // a power of two
    std::size_t memoStored_ = 0;   // outcomes stored since the last resize
    // Counts every change a step makes (a walk set up, a claim, a car gone full).
    std::uint64_t changes_ = 0;
};

}  // namespace carpool::solver
