#include "solver/solve.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "solver/state_store.hpp"

namespace carpool::solver {

namespace {

// A search that meets no more states than this keeps their chances as it goes (4 bytes
// each, 4 MB at most) and needs no second walk: most searches are this small.
constexpr std::size_t kChancesKeptStates = std::size_t{1} << 20;

// A chance per state, by the state's index, in blocks that never move: they grow with the
// states without a copy, so never hold the old and the new at once. A chance is kept in
// 32 bits, fixed point in units of 2^-31 (1 is exact), rounded to the nearest unit, ties
// to even: a mean of two kept chances is often a tie, and rounding those up would add up. A
// state's chance is the mean of its children's, so its error is at most the largest of
// theirs plus its own half unit: the root's figure (which is not rounded) is off by at most
// half a unit per tap below it, under 3e-8 with 100 cars, where the figures are printed to
// the millionth. In 8-byte doubles the chances took a third of a whole-game search's bytes.
class Chances {
  public:
    static constexpr unsigned kBlockBits = 13;
    static constexpr std::size_t kBlockBytes =
        (std::size_t{1} << kBlockBits) * sizeof(std::uint32_t);

    bool open(std::uint32_t index) const { return at(index) == kOpen; }
    double operator[](std::uint32_t index) const { return at(index) * kUnit; }
    void set(std::uint32_t index, double chance) {
        blocks_[index >> kBlockBits][index & kBlockMask] =
            static_cast<std::uint32_t>(std::nearbyint(chance / kUnit));
    }
    std::size_t size() const { return size_; }
    std::size_t bytes() const { return blocks_.size() * kBlockBytes; }
    // Room for `states` in all, each open, the bytes taken from the store's allowance
    // first; false (nothing more taken) when they do not fit.
    bool resize(std::size_t states, StateStore& store) {
        while (blocks_.size() << kBlockBits < states) {
            if (!store.reserve(kBlockBytes)) return false;
            try {
                blocks_.push_back(std::make_unique<std::uint32_t[]>(std::size_t{1} << kBlockBits));
            } catch (const std::bad_alloc&) {
                store.release(kBlockBytes);
                return false;
            }
            std::fill_n(blocks_.back().get(), std::size_t{1} << kBlockBits, kOpen);
        }
        size_ = std::max(size_, states);
        return true;
    }
    void clear(StateStore& store) {
        store.release(bytes());
        blocks_.clear();
        blocks_.shrink_to_fit();
        size_ = 0;
    }

  private:
    static constexpr double kUnit = 1.0 / 2147483648.0;
    // A state whose chance is not worked out yet: above every chance.
    static constexpr std::uint32_t kOpen = 0xffffffffu;

    static constexpr std::uint32_t kBlockMask = (1u << kBlockBits) - 1;

    std::uint32_t at(std::uint32_t index) const {
        return blocks_[index >> kBlockBits][index & kBlockMask];
    }

    std::vector<std::unique_ptr<std::uint32_t[]>> blocks_;
    std::size_t size_ = 0;
};

// One depth-first search over the states at rest. States form no cycles (each change
// sends a car off for good), so a state met again is always finished.
//
// The store keeps one bit per state, whether a win is left from it, so the states take
// their keys' bytes and no more. Only where the whole game was searched are the random
// player's chances wanted: a second walk over the same states, in the same order, works
// them out then (each a mean of its children's, added up in the first walk's order), in
// one number per state the store has. It goes into no state without a win left: their
// chance is 0. A small search keeps the chances in the first walk instead, as long as it
// has met at most kChancesKeptStates states.
class Search {
  public:
    Search(const RulesModel& model, std::size_t maxStates, std::size_t maxBytes, bool wholeGame)
        : model_(model),
          keys_(model.rules(), model.layout()),
          store_(keys_.keyBits(),
                 maxBytes > kSearchWorkingBytes ? maxBytes - kSearchWorkingBytes : 0),
          keepChances_(wholeGame),
          next_(model.words()),
          key_(store_.keyWords()),
          maxStates_(maxStates),
          wholeGame_(wholeGame) {}

    SolveReport run(const BoardState& start);

  private:
    // The first walk finds which states leave a win and the search's answers; the second
    // one, their chances.
    enum class Pass { Wins, Chances };

    struct Frame {
        std::uint32_t state = 0;
        std::uint32_t choicesBegin = 0;  // its choices in choices_, their states in children_
        std::uint32_t choice = 0;        // the next to try
        std::uint32_t choicesEnd = 0;
        int lastCell = -1;  // the tap that led to the child being searched
        int children = 0;
        double chanceSum = 0.0;
        bool wins = false;
    };

    // Walks from the frames on the stack until they are all finished or a limit is met.
    void walk(SolveReport& report);
    // Takes in a state met for the first time: finished at once when the game is over
    // or nothing can move, else a frame to search (true).
    bool meet(const Word* state, std::uint32_t index);
    // Keeps what a finished state leaves: a win, and in the second walk its chance.
    void finish(std::uint32_t index, bool wins, double chance);
    // Counts a finished child into the frame on top.
    void count(std::uint32_t child);
    // Finishes the frame on top; returns its state.
    std::uint32_t finishTop();
    // The second walk, after a whole game was searched: the root's chance; false when the
    // chances do not fit in the bytes allowed.
    bool workOutChances(const BoardState& start, std::uint32_t root);

    const RulesModel& model_;
    StateKeyLayout keys_;
    StateStore store_;
    Pass pass_ = Pass::Wins;
    // Per state: its chance, kept in the first walk while `keepChances_`, in the second one
    // else. A search for the first win gives no figures and keeps none.
    Chances chances_;
    bool keepChances_;
    std::uint32_t root_ = 0;
    double rootChance_ = 0.0;
    // Makes room for the chance of the state just added; stops keeping them past
    // kChancesKeptStates or when the bytes allowed are better left to the states.
    void roomForChance();
    void stopKeepingChances();
    std::vector<Word> next_;
    std::vector<Word> key_;
    std::vector<Frame> frames_;
    std::vector<int> choices_;  // the frames' choices, stacked
    // Over the whole game, where every choice is tried: the state each choice leads to,
    // its key and the key's hash, made as its frame is met, so the index entries of all of
    // them are on their way from memory before the first is looked up. A search for the
    // first win makes each child as it tries it, most of them never, from the frame's
    // state kept in frameStates_.
    std::vector<Word> children_;
    std::vector<Word> childKeys_;
    std::vector<std::uint64_t> childHashes_;
    std::vector<Word> frameStates_;
    std::vector<int> found_;  // cars that can leave, for one state
    std::vector<GridCell> solution_;
    std::size_t maxStates_;
    bool wholeGame_;
    bool solved_ = false;
    bool stopped_ = false;
    int firstTaps_ = 0;
    int losingFirstTaps_ = 0;
    std::size_t losing_ = 0;  // finished states from which no win is left
};

void Search::finish(std::uint32_t index, bool wins, double chance) {
    if (pass_ == Pass::Wins) {
        store_.setFlag(index, wins);
        if (!wins) ++losing_;
        if (keepChances_) chances_.set(index, chance);
    } else {
        chances_.set(index, chance);
    }
    // The root's figure is given as worked out, not as kept.
    if (index == root_) rootChance_ = chance;
}

bool Search::meet(const Word* state, std::uint32_t index) {
    switch (model_.outcome(state)) {
        case Outcome::Won:
            finish(index, true, 1.0);
            return false;
        case Outcome::Lost:
            finish(index, false, 0.0);
            return false;
        case Outcome::Playing:
            break;
    }
    model_.findCarsThatCanLeave(state, found_);
    if (found_.empty()) {
        // Nothing can move and a slot is free: the game waits for ever.
        finish(index, false, 0.0);
        return false;
    }
    Frame frame;
    frame.state = index;
    frame.choicesBegin = static_cast<std::uint32_t>(choices_.size());
    frame.choice = frame.choicesBegin;
    choices_.insert(choices_.end(), found_.begin(), found_.end());
    frame.choicesEnd = static_cast<std::uint32_t>(choices_.size());
    frames_.push_back(frame);
    const std::size_t words = model_.words();
    if (!wholeGame_) {
        frameStates_.insert(frameStates_.end(), state, state + words);
        return true;
    }
    // Every choice is a car that can leave, and a slot is free while the game goes on.
    const std::size_t keyWords = store_.keyWords();
    children_.resize(choices_.size() * words);
    childKeys_.resize(choices_.size() * keyWords);
    childHashes_.resize(choices_.size());
    for (std::uint32_t c = frame.choicesBegin; c < frame.choicesEnd; ++c) {
        Word* child = children_.data() + static_cast<std::size_t>(c) * words;
        Word* key = childKeys_.data() + static_cast<std::size_t>(c) * keyWords;
        model_.sendOff(state, choices_[c], child);
        keys_.pack(child, key);
        childHashes_[c] = store_.hash(key);
        store_.prefetch(childHashes_[c]);
    }
    return true;
}

void Search::count(std::uint32_t child) {
    Frame& top = frames_.back();
    ++top.children;
    if (pass_ == Pass::Chances) {
        const bool wins = store_.flag(child);
        if (wins) top.chanceSum += chances_[child];
        top.wins = top.wins || wins;
        return;
    }
    const bool wins = store_.flag(child);
    if (keepChances_) top.chanceSum += chances_[child];
    if (wins && !solved_) {
        // The first win: the taps on the way down are its sequence.
        solved_ = true;
        const int width = model_.rules().width;
        for (const Frame& f : frames_)
            solution_.push_back({f.lastCell % width, f.lastCell / width});
        if (!wholeGame_) stopped_ = true;
    }
    top.wins = top.wins || wins;
    if (frames_.size() == 1) {
        ++firstTaps_;
        if (!wins) ++losingFirstTaps_;
    }
}

std::uint32_t Search::finishTop() {
    const Frame& top = frames_.back();
    const std::uint32_t state = top.state;
    const double chance = top.wins && top.children > 0 ? top.chanceSum / top.children : 0.0;
    finish(state, top.wins, chance);
    choices_.resize(top.choicesBegin);
    if (!wholeGame_) frameStates_.resize(frameStates_.size() - model_.words());
    frames_.pop_back();
    return state;
}

void Search::walk(SolveReport& report) {
    const std::size_t words = model_.words();
    const std::size_t keyWords = store_.keyWords();
    while (!frames_.empty() && !stopped_) {
        Frame& top = frames_.back();
        if (top.choice == top.choicesEnd) {
            const std::uint32_t done = finishTop();
            if (!frames_.empty()) count(done);
            continue;
        }
        const std::uint32_t c = top.choice++;
        top.lastCell = choices_[c];
        const Word* key = key_.data();
        std::uint64_t hash = 0;
        if (wholeGame_) {
            // The child's words move out of the stack, which grows as the child is met.
            std::copy_n(children_.data() + static_cast<std::size_t>(c) * words, words,
                        next_.data());
            // The key is read before the child is met.
            key = childKeys_.data() + static_cast<std::size_t>(c) * keyWords;
            hash = childHashes_[c];
        } else {
            model_.sendOff(frameStates_.data() + frameStates_.size() - words, choices_[c],
                           next_.data());
            keys_.pack(next_.data(), key_.data());
            hash = store_.hash(key);
        }
        std::uint32_t child = 0;
        if (pass_ == Pass::Chances) {
            // Every state is in the store since the first walk. One with no win left has
            // the chance 0, one with its chance is finished: only the others are walked.
            store_.find(key, hash, child);
            if (!store_.flag(child) || !chances_.open(child) || !meet(next_.data(), child))
                count(child);
            continue;
        }
        StateStore::Insert met = store_.insert(key, hash, child);
        if (met == StateStore::Insert::Full && keepChances_) {
            stopKeepingChances();
            met = store_.insert(key, hash, child);
        }
        if (met == StateStore::Insert::Known) {
            count(child);
            continue;
        }
        if (met == StateStore::Insert::Full) {
            report.limit = SearchLimit::Memory;
            break;
        }
        if (store_.size() > maxStates_) {
            report.limit = SearchLimit::States;
            break;
        }
        roomForChance();
        if (!meet(next_.data(), child)) count(child);
    }
}

void Search::stopKeepingChances() {
    chances_.clear(store_);
    keepChances_ = false;
}

void Search::roomForChance() {
    if (!keepChances_) return;
    if (store_.size() > kChancesKeptStates || !chances_.resize(store_.size(), store_))
        stopKeepingChances();
}

bool Search::workOutChances(const BoardState& start, std::uint32_t root) {
    if (!chances_.resize(store_.size(), store_)) {
        chances_.clear(store_);
        return false;
    }
    pass_ = Pass::Chances;
    frames_.clear();
    choices_.clear();
    SolveReport ignored;
    if (meet(start.words.data(), root)) walk(ignored);
    return true;
}

SolveReport Search::run(const BoardState& start) {
    SolveReport report;
    std::uint32_t root = 0;
    keys_.pack(start.words.data(), key_.data());
    if (store_.insert(key_.data(), store_.hash(key_.data()), root) == StateStore::Insert::Full) {
        report.limit = SearchLimit::Memory;
        report.peakBytes = store_.peakBytes();
        return report;
    }
    root_ = root;
    roomForChance();
    if (meet(start.words.data(), root)) walk(report);

    report.states = std::min(store_.size(), maxStates_);
    const bool limitHit = report.limit != SearchLimit::None;
    const bool rootWins = store_.flag(root);
    if (solved_ || rootWins) {
        report.result = SolveResult::Winnable;
        report.solution = solution_;
    } else {
        report.result = limitHit ? SolveResult::Unknown : SolveResult::Unwinnable;
    }
    Difficulty& d = report.difficulty;
    d.solutionTaps = static_cast<int>(report.solution.size());
    d.complete = !limitHit && !stopped_;
    // With no win left from the start, every state met has none: every chance is 0.
    if (d.complete && rootWins && !keepChances_ && !workOutChances(start, root)) {
        // The answer stands; the figures would need more memory than allowed.
        report.limit = SearchLimit::Memory;
        d.complete = false;
    }
    report.peakBytes = store_.peakBytes() + model_.workingBytes() +
                       frames_.capacity() * sizeof(Frame) + choices_.capacity() * sizeof(int) +
                       (children_.capacity() + childKeys_.capacity() + childHashes_.capacity() +
                        frameStates_.capacity() + key_.capacity() + next_.capacity()) *
                           sizeof(Word);
    if (!d.complete) return report;
    d.firstTaps = firstTaps_;
    d.losingFirstTaps = losingFirstTaps_;
    d.losingFirstTapShare = firstTaps_ > 0 ? static_cast<double>(losingFirstTaps_) / firstTaps_
                            : rootWins     ? 0.0
                                           : 1.0;
    d.deadEndShare = static_cast<double>(losing_) / static_cast<double>(store_.size());
    d.randomWinChance = rootWins ? rootChance_ : 0.0;
    return report;
}

}  // namespace

std::string_view solveResultName(SolveResult result) {
    switch (result) {
        case SolveResult::Winnable:
            return "winnable";
        case SolveResult::Unwinnable:
            return "unwinnable";
        case SolveResult::Unknown:
            break;
    }
    return "unknown";
}

std::string_view hintKindName(Hint::Kind kind) {
    switch (kind) {
        case Hint::Kind::Tap:
            return "tap";
        case Hint::Kind::CannotWin:
            return "cannot win";
        case Hint::Kind::Over:
            return "over";
        case Hint::Kind::Unknown:
            break;
    }
    return "unknown";
}

std::string_view searchLimitName(SearchLimit limit) {
    switch (limit) {
        case SearchLimit::States:
            return "states";
        case SearchLimit::Memory:
            return "memory";
        case SearchLimit::None:
            break;
    }
    return "none";
}

SolveReport solveFrom(const RulesModel& model, const BoardState& start, std::size_t maxStates,
                      bool wholeGame, std::size_t maxBytes) {
    Search search(model, std::clamp<std::size_t>(maxStates, 1, kMaxStatesLimit), maxBytes,
                  wholeGame);
    return search.run(start);
}

SolveReport solve(const LevelScriptable& level, const SolveOptions& options) {
    ModelBuild build = buildRulesModel(level, options.scene, options.levelNumber);
    if (!build.model) {
        SolveReport report;
        report.error = std::move(build.error);
        return report;
    }
    SolveReport report = solveFrom(*build.model, build.model->initialState(), options.maxStates,
                                   options.wholeGame, options.maxBytes);
    Difficulty& d = report.difficulty;
    if (!d.complete && options.wholeGame && options.estimateGames > 0) {
        SeededRandom random(kEstimateSeed);
        d.randomPlayer = sampledShare(randomWinShare(*build.model, options.estimateGames, random),
                                      options.estimateGames);
        SeededRandom greedy(kEstimateSeed);
        d.greedyPlayer = sampledShare(greedyWinShare(*build.model, options.estimateGames, greedy),
                                      options.estimateGames);
    }
    return report;
}

Hint findHint(const RulesModel& model, const BoardState& state, std::size_t maxStates) {
    Hint hint;
    if (model.outcome(state.words.data()) != Outcome::Playing) {
        hint.kind = Hint::Kind::Over;
        return hint;
    }
    const SolveReport report = solveFrom(model, state, maxStates, false);
    hint.states = report.states;
    switch (report.result) {
        case SolveResult::Winnable:
            hint.kind = Hint::Kind::Tap;
            hint.cell = report.solution.front();
            break;
        case SolveResult::Unwinnable:
            hint.kind = Hint::Kind::CannotWin;
            break;
        case SolveResult::Unknown:
            hint.kind = Hint::Kind::Unknown;
            break;
    }
    return hint;
}

}  // namespace carpool::solver
