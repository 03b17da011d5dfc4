#include "solver/boarding_cascade.hpp"

#include <algorithm>
#include <bit>

#include "platform/files/data_limits.hpp"

namespace carpool::solver {

static_assert(platform::limits::kMaxTopColumns <= 16, "a column must have a bit of the masks");
// A passenger's column and place, a slot and the moves up of a column fit an event's fields.
static_assert(platform::limits::kMaxPassengersPerColumn <= 0xffff);
static_assert(platform::limits::kMaxSlots <= 0xff);

namespace {

// Event keys: frame, pass + 1, tween order, step, from the highest bits down.
constexpr int kStepBits = 1;
constexpr int kSeqBits = 32;
constexpr int kPassBits = 7;

std::uint64_t eventKey(int frame, int pass, std::uint32_t seq, int step) {
    return (static_cast<std::uint64_t>(frame) << (kPassBits + kSeqBits + kStepBits)) |
           (static_cast<std::uint64_t>(pass + 1) << (kSeqBits + kStepBits)) |
           (static_cast<std::uint64_t>(seq) << kStepBits) | static_cast<std::uint64_t>(step);
}

int frameOf(std::uint64_t key) {
    return static_cast<int>(key >> (kPassBits + kSeqBits + kStepBits));
}

int passOf(std::uint64_t key) {
    return static_cast<int>((key >> (kSeqBits + kStepBits)) & ((1u << kPassBits) - 1)) - 1;
}

// Outcomes kept at first.
constexpr std::size_t kFirstMemoEntries = 256;

// A memo entry's last word of before holds the parked slot + 1 in its top bits, and its last
// word of after the cars that left: no word of its own for either.
constexpr int kMemoTagBits = 5;
constexpr int kMemoTagShift = 64 - kMemoTagBits;
static_assert(platform::limits::kMaxSlots < (1 << kMemoTagBits),
              "a slot + 1 and the cars that left must fit a memo tag");

// Heap order: the latest step at the bottom.
bool later(const auto& a, const auto& b) {
    return a.key > b.key;
}

}  // namespace

BoardingCascade::BoardingCascade(const LevelRules& rules, const StateLayout& layout)
    : rules_(rules),
      layout_(layout),
      slots_(static_cast<std::size_t>(rules.slotCount())),
      columns_(static_cast<std::size_t>(rules.columnCount())) {
    events_.reserve(64);
    picked_.reserve(slots_.size());
    rangeWords_ = (layout_.boarding().width + kMemoTagBits + 63) / 64;
    before_.assign(rangeWords_, 0);
    const std::size_t entryBytes = 2 * rangeWords_ * sizeof(Word);
    maxMemoEntries_ =
        std::max(kFirstMemoEntries, std::bit_floor(kMaxBoardingMemoBytes / entryBytes));
}

Word* BoardingCascade::memoEntry(const Word* before) {
    const std::size_t stride = 2 * rangeWords_;
    if (memoEntries_ == 0 || (memoStored_ > 2 * memoEntries_ && memoEntries_ < maxMemoEntries_)) {
        // Start small (most models play a few taps) and grow while outcomes keep coming.
        memoEntries_ = memoEntries_ == 0 ? kFirstMemoEntries : memoEntries_ * 2;
        memo_.assign(memoEntries_ * stride, 0);
        memoStored_ = 0;
    }
    const std::uint64_t h = hashWords(before, rangeWords_);
    return memo_.data() + (h & (memoEntries_ - 1)) * stride;
}

int BoardingCascade::run(Word* state, int slot) {
    // A car whose colour stands at no column's front finds nobody: it parks and waits.
    const Colour colour = layout_.slotCar(state, slot).colour;
    bool fronts = false;
    for (int c = 0; c < rules_.columnCount() && !fronts; ++c) {
        const auto& column = rules_.columns[static_cast<std::size_t>(c)];
        const std::uint32_t front = readBits(state, layout_.columnFront(c));
        fronts = front < column.size() && column[front] == colour;
    }
    if (!fronts) return 0;

    // The range's own words may end before the tag's word; that one is cleared first.
    Word* before = before_.data();
    const std::size_t last = rangeWords_ - 1;
    before[last] = 0;
    readBitRange(state, layout_.boarding(), before);
    before[last] |= static_cast<Word>(slot + 1) << kMemoTagShift;
    Word* entry = memoEntry(before);
    Word* after = entry + rangeWords_;
    if (std::equal(before, before + rangeWords_, entry)) {
        // The write takes the range's bits alone, not the tag above them.
        writeBitRange(state, layout_.boarding(), after);
        return static_cast<int>(after[last] >> kMemoTagShift);
    }
    simulate(state, slot);
    std::copy(before, before + rangeWords_, entry);
    after[last] = 0;
    readBitRange(state, layout_.boarding(), after);
    after[last] |= static_cast<Word>(departed_) << kMemoTagShift;
    ++memoStored_;
    return departed_;
}

void BoardingCascade::simulate(Word* state, int slot) {
    for (int s = 0; s < rules_.slotCount(); ++s) {
        SlotState& st = slots_[static_cast<std::size_t>(s)];
        st = SlotState{};
        const SlotCar car = layout_.slotCar(state, s);
        st.colour = car.colour;
        st.aboard = car.aboard;
    }
    frontsOf_.fill(0);
    claimed_ = 0;
    for (int c = 0; c < rules_.columnCount(); ++c) {
        const auto& column = rules_.columns[static_cast<std::size_t>(c)];
        ColumnState& col = columns_[static_cast<std::size_t>(c)];
        col = ColumnState{};
        col.front = static_cast<int>(readBits(state, layout_.columnFront(c)));
        col.length = static_cast<int>(column.size());
        if (col.front < col.length) {
            col.colour = column[static_cast<std::size_t>(col.front)];
            frontsOf_[col.colour] |= static_cast<std::uint16_t>(1u << c);
        }
    }
    events_.clear();
    frame_ = 0;
    pass_ = -1;
    // The park itself is the tween made first; everything else is made from it on.
    nextSeq_ = 1;
    departed_ = 0;

    checkCollectColor(slot);
    while (!events_.empty()) {
        std::pop_heap(events_.begin(), events_.end(),
                      [](const Event& a, const Event& b) { return later(a, b); });
        const Event e = events_.back();
        events_.pop_back();
        frame_ = frameOf(e.key);
        pass_ = passOf(e.key);
        switch (e.kind) {
            case Kind::WalkStart:
                // The walker leaves its column as it sets off (unless it has jumped already).
                removeFromColumn(e.passenger);
                break;
            case Kind::Arrive:
                arrive(e.slot);
                break;
            case Kind::JumpEnd:
                endBoarding(e.slot);
                break;
            case Kind::MoveUpEnd:
                endMoveUp(e);
                break;
        }
    }

    for (int s = 0; s < rules_.slotCount(); ++s) {
        const SlotState& st = slots_[static_cast<std::size_t>(s)];
        layout_.setSlotCar(state, s, {st.colour, st.aboard});
    }
    for (int c = 0; c < rules_.columnCount(); ++c)
        writeBits(state, layout_.columnFront(c),
                  static_cast<std::uint32_t>(columns_[static_cast<std::size_t>(c)].front));
}

void BoardingCascade::schedule(Event e, std::uint32_t seq, int step, int frames) {
    // A tween made now takes its first step, of no length, in the next pass of this frame;
    // later steps come in the step of earlier-made tweens of their frame.
    e.key = eventKey(frame_ + frames, frames == 0 ? pass_ + 1 : -1, seq, step);
    events_.push_back(e);
    std::push_heap(events_.begin(), events_.end(),
                   [](const Event& a, const Event& b) { return later(a, b); });
}

void BoardingCascade::advanceFront(ColumnState& col, int column) {
    const auto bit = static_cast<std::uint16_t>(1u << column);
    if (col.colour != kNoCar) frontsOf_[col.colour] &= static_cast<std::uint16_t>(~bit);
    ++col.front;
    col.colour =
        col.front < col.length
            ? rules_.columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(col.front)]
            : kNoCar;
    if (col.colour != kNoCar) frontsOf_[col.colour] |= bit;
}

void BoardingCascade::checkCollectColor(int s) {
    SlotState& slot = slots_[static_cast<std::size_t>(s)];
    // A claimed passenger may end its move up after the slot's car has left.
    if (slot.colour == kNoCar) return;
    // Walks are set up here and claims made, but no front moves before the check is done.
    unsigned collect = frontsOf_[slot.colour];
    int n = slot.aboard + slot.queueSize;
    if (collect == 0) {
        checkFinishAndLose(s, false);
        return;
    }
    for (int k = 0; collect != 0; collect &= collect - 1, ++k) {
        if (n == 3) return;
        const int c = std::countr_zero(collect);
        ColumnState& col = columns_[static_cast<std::size_t>(c)];
        if (col.frontMoving) {
            // Fetched by this slot when its move up ends; a front claimed already (or
            // waiting to walk to any slot) is not counted again.
            if (col.frontClaim < 0) {
                col.frontClaim = s;
                claimed_ |= static_cast<std::uint16_t>(1u << c);
                ++n;
                ++changes_;
            }
        } else {
            setUpWalk(s, c, k);
            ++n;
        }
    }
}

void BoardingCascade::setUpWalk(int s, int column, int k) {
    SlotState& slot = slots_[static_cast<std::size_t>(s)];
    ColumnState& col = columns_[static_cast<std::size_t>(column)];
    const Passenger p{static_cast<std::uint8_t>(column), static_cast<std::uint16_t>(col.front)};
    slot.queue[(slot.queueHead + slot.queueSize) % 4] = p;
    ++slot.queueSize;
    col.frontMoving = true;
    ++changes_;
    const TweenFrames walk = rules_.clock.walk(column, s, k);
    const std::uint32_t seq = nextSeq_++;
    Event e;
    e.slot = static_cast<std::uint8_t>(s);
    e.passenger = p;
    e.kind = Kind::WalkStart;
    schedule(e, seq, 0, walk.start);
    e.kind = Kind::Arrive;
    schedule(e, seq, 1, walk.end);
}

void BoardingCascade::removeFromColumn(Passenger p) {
    ColumnState& col = columns_[static_cast<std::size_t>(p.column)];
    // A walker leaves as it sets off or as it jumps, whichever comes first; by then it is
    // the front, and the second time it is in no column.
    if (col.front != p.index) return;
    advanceFront(col, p.column);
    // Every passenger behind it moves up one place in 0.5 s; a newer move up replaces one
    // still under way.
    ++col.moveUp;
    col.frontMoving = true;
    col.frontClaim = -1;
    claimed_ &= static_cast<std::uint16_t>(~(1u << p.column));
    const int count = col.length - col.front;
    if (count == 0) return;
    Event e;
    e.kind = Kind::MoveUpEnd;
    e.passenger = Passenger{p.column, static_cast<std::uint16_t>(col.front)};
    e.moveUp = col.moveUp;
    schedule(e, nextSeq_, 1, rules_.clock.moveUp().end);
    nextSeq_ += static_cast<std::uint32_t>(count);
}

void BoardingCascade::arrive(int s) {
    SlotState& slot = slots_[static_cast<std::size_t>(s)];
    if (slot.queueSize == 0) return;
    // The passenger set up first jumps, whether or not it is the one that arrived.
    const Passenger c = slot.queue[slot.queueHead];
    slot.queueHead = (slot.queueHead + 1) % 4;
    --slot.queueSize;
    removeFromColumn(c);
    Event e;
    e.kind = Kind::JumpEnd;
    e.slot = static_cast<std::uint8_t>(s);
    e.passenger = c;
    schedule(e, nextSeq_++, 1, rules_.clock.jump().end);
    // Aboard from the start of the jump.
    if (slot.colour != kNoCar) {
        ++slot.aboard;
        ++slot.jumping;
    }
}

void BoardingCascade::endBoarding(int s) {
    SlotState& slot = slots_[static_cast<std::size_t>(s)];
    if (slot.colour != kNoCar && slot.jumping > 0) --slot.jumping;
    if (slot.queueSize != 0) return;
    if (slot.colour != kNoCar && slot.jumping > 0) return;
    checkFinishAndLose(s, true);
}

void BoardingCascade::checkFinishAndLose(int s, bool collected) {
    checkFinish(s);
    // The lose check at the end of a check decides nothing a board at rest does not.
    if (collected) checkAllMiddleFieldsToCollect();
}

void BoardingCascade::checkFinish(int s) {
    SlotState& slot = slots_[static_cast<std::size_t>(s)];
    if (slot.colour == kNoCar || slot.aboard != 3) return;
    // Done, emptied and driving off: the slot is free at once.
    ++departed_;
    ++changes_;
    slot.colour = kNoCar;
    slot.aboard = 0;
    slot.jumping = 0;
}

void BoardingCascade::checkAllMiddleFieldsToCollect() {
    // A check changes something only where a car with room finds a front of its colour
    // that is at rest (it walks) or moving and not yet claimed (it is claimed): one no slot
    // has claimed, since only a moving front is claimed and it stops moving as its claim
    // is taken up. Most rounds find none: they are told apart here in one pass over the
    // slots (no front has kNoCar's colour).
    bool any = false;
    for (int s = 0; s < rules_.slotCount(); ++s) {
        const SlotState& slot = slots_[static_cast<std::size_t>(s)];
        any |= slot.aboard + slot.queueSize < 3 && (frontsOf_[slot.colour] & ~claimed_) != 0;
    }
    if (!any) return;
    picked_.clear();
    for (int s = 0; s < rules_.slotCount(); ++s) {
        const SlotState& slot = slots_[static_cast<std::size_t>(s)];
        if (slot.colour == kNoCar || slot.aboard + slot.queueSize == 3) continue;
        auto entry = std::find_if(picked_.begin(), picked_.end(),
                                  [&](const auto& p) { return p.first == slot.colour; });
        if (entry == picked_.end()) {
            picked_.emplace_back(slot.colour, s);
        } else if (slot.aboard > slots_[static_cast<std::size_t>(entry->second)].aboard) {
            entry->second = s;
        }
    }
    // Checks never start other rounds of this, so the list stays as it is.
    for (const auto& [colour, s] : picked_) checkCollectColor(s);
}

void BoardingCascade::endMoveUp(const Event& e) {
    ColumnState& col = columns_[static_cast<std::size_t>(e.passenger.column)];
    if (e.moveUp != col.moveUp) return;  // stopped by a newer move up
    // One end per passenger of the column, in the order their moves were made; the front
    // stops moving first and goes to the slot that claimed it. Each end runs the
    // controller's check, which depends on the board alone: once one changes nothing, the
    // rest change nothing either.
    col.frontMoving = false;
    if (col.frontClaim >= 0) {
        const int claim = col.frontClaim;
        col.frontClaim = -1;
        claimed_ &= static_cast<std::uint16_t>(~(1u << e.passenger.column));
        checkCollectColor(claim);
    }
    const int count = col.length - e.passenger.index;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t before = changes_;
        checkAllMiddleFieldsToCollect();
        if (changes_ == before) break;
    }
}

}  // namespace carpool::solver
