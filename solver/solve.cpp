#include "solver/solve.hpp"

#include <algorithm>
#include <limits>

#include "solver/state_store.hpp"

namespace carpool::solver {

namespace {

// A state's number in the store: the chance that a random player wins from it once it is
// finished (0 exactly when no win is left, above 0 when one is), kOpen before.
constexpr double kOpen = -1.0;

// One depth-first search over the states at rest. States form no cycles (each change
// sends a car off for good), so a state met again is always finished.
class Search {
  public:
    Search(const RulesModel& model, std::size_t maxStates, std::size_t maxBytes, bool wholeGame)
        : model_(model),
          store_(model.words(),
                 maxBytes > kSearchWorkingBytes ? maxBytes - kSearchWorkingBytes : 0),
          next_(model.words()),
          maxStates_(maxStates),
          wholeGame_(wholeGame) {}

    SolveReport run(const BoardState& start);

  private:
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

    // Takes in a state met for the first time: finished at once when the game is over
    // or nothing can move, else a frame to search (true).
    bool meet(const Word* state, std::uint32_t index);
    // Counts a finished child into the frame on top.
    void count(std::uint32_t child);
    // Finishes the frame on top; returns its state.
    std::uint32_t finishTop();

    const RulesModel& model_;
    StateStore store_;
    std::vector<Word> next_;
    std::vector<Frame> frames_;
    std::vector<int> choices_;  // the frames' choices, stacked
    // Over the whole game, where every choice is tried: the state each choice leads to and
    // its hash, made as its frame is met, so the index entries of all of them are on their
    // way from memory before the first is looked up. A search for the first win makes
    // each child as it tries it, most of them never.
    std::vector<Word> children_;
    std::vector<std::uint64_t> childHashes_;
    std::vector<int> found_;    // cars that can leave, for one state
    std::vector<GridCell> solution_;
    std::size_t maxStates_;
    bool wholeGame_;
    bool solved_ = false;
    bool stopped_ = false;
    int firstTaps_ = 0;
    int losingFirstTaps_ = 0;
    std::size_t losing_ = 0;  // finished states from which no win is left
};

bool Search::meet(const Word* state, std::uint32_t index) {
    switch (model_.outcome(state)) {
        case Outcome::Won:
            store_.setValue(index, 1.0);
            return false;
        case Outcome::Lost:
            store_.setValue(index, 0.0);
            ++losing_;
            return false;
        case Outcome::Playing:
            break;
    }
    model_.findCarsThatCanLeave(state, found_);
    if (found_.empty()) {
        // Nothing can move and a slot is free: the game waits for ever.
        store_.setValue(index, 0.0);
        ++losing_;
        return false;
    }
    Frame frame;
    frame.state = index;
    frame.choicesBegin = static_cast<std::uint32_t>(choices_.size());
    frame.choice = frame.choicesBegin;
    choices_.insert(choices_.end(), found_.begin(), found_.end());
    frame.choicesEnd = static_cast<std::uint32_t>(choices_.size());
    frames_.push_back(frame);
    if (!wholeGame_) return true;
    // Every choice is a car that can leave, and a slot is free while the game goes on.
    const std::size_t words = model_.words();
    children_.resize(choices_.size() * words);
    childHashes_.resize(choices_.size());
    for (std::uint32_t c = frame.choicesBegin; c < frame.choicesEnd; ++c) {
        Word* child = children_.data() + static_cast<std::size_t>(c) * words;
        model_.sendOff(state, choices_[c], child);
        childHashes_[c] = hashWords(child, words);
        store_.prefetch(childHashes_[c]);
    }
    return true;
}

void Search::count(std::uint32_t child) {
    Frame& top = frames_.back();
    const double chance = store_.value(child);
    const bool wins = chance > 0.0;
    ++top.children;
    top.chanceSum += chance;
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
    double chance = top.children > 0 ? top.chanceSum / top.children : 0.0;
    // A win left keeps its number above 0, however small the chance of finding it.
    if (top.wins && !(chance > 0.0)) chance = std::numeric_limits<double>::denorm_min();
    if (!top.wins) {
        chance = 0.0;
        ++losing_;
    }
    store_.setValue(state, chance);
    choices_.resize(top.choicesBegin);
    frames_.pop_back();
    return state;
}

SolveReport Search::run(const BoardState& start) {
    SolveReport report;
    std::uint32_t root = 0;
    if (store_.insert(start.words.data(), kOpen, root) == StateStore::Insert::Full) {
        report.limit = SearchLimit::Memory;
        report.peakBytes = store_.peakBytes();
        return report;
    }
    meet(start.words.data(), root);
    while (!frames_.empty() && !stopped_) {
        Frame& top = frames_.back();
        if (top.choice == top.choicesEnd) {
            const std::uint32_t done = finishTop();
            if (!frames_.empty()) count(done);
            continue;
        }
        const std::uint32_t c = top.choice++;
        top.lastCell = choices_[c];
        const std::size_t words = model_.words();
        std::uint64_t hash = 0;
        if (wholeGame_) {
            // The child's words move out of the stack, which grows as the child is met.
            std::copy_n(children_.data() + static_cast<std::size_t>(c) * words, words,
                        next_.data());
            hash = childHashes_[c];
        } else {
            model_.sendOff(store_.state(top.state), choices_[c], next_.data());
            hash = hashWords(next_.data(), words);
        }
        std::uint32_t child = 0;
        const StateStore::Insert met = store_.insert(next_.data(), hash, kOpen, child);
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
        if (!meet(next_.data(), child)) count(child);
    }

    report.states = std::min(store_.size(), maxStates_);
    report.peakBytes = store_.peakBytes() + model_.workingBytes() +
                       frames_.capacity() * sizeof(Frame) + choices_.capacity() * sizeof(int) +
                       (children_.capacity() + childHashes_.capacity()) * sizeof(Word);
    const bool limitHit = report.limit != SearchLimit::None;
    const bool rootWins = store_.value(root) > 0.0;
    if (solved_ || rootWins) {
        report.result = SolveResult::Winnable;
        report.solution = solution_;
    } else {
        report.result = limitHit ? SolveResult::Unknown : SolveResult::Unwinnable;
    }
    Difficulty& d = report.difficulty;
    d.solutionTaps = static_cast<int>(report.solution.size());
    d.complete = !limitHit && !stopped_;
    if (!d.complete) return report;
    d.firstTaps = firstTaps_;
    d.losingFirstTaps = losingFirstTaps_;
    d.losingFirstTapShare = firstTaps_ > 0 ? static_cast<double>(losingFirstTaps_) / firstTaps_
                            : rootWins     ? 0.0
                                           : 1.0;
    d.deadEndShare = static_cast<double>(losing_) / static_cast<double>(store_.size());
    d.randomWinChance = store_.value(root);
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
    SolveReport report = solveFrom(*build.model, build.model->initialState(),
                                   options.maxStates, options.wholeGame, options.maxBytes);
    Difficulty& d = report.difficulty;
    if (!d.complete && options.wholeGame && options.estimateGames > 0) {
        SeededRandom random(kEstimateSeed);
        d.randomPlayer = sampledShare(
            randomWinShare(*build.model, options.estimateGames, random), options.estimateGames);
        SeededRandom greedy(kEstimateSeed);
        d.greedyPlayer = sampledShare(
            greedyWinShare(*build.model, options.estimateGames, greedy), options.estimateGames);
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
