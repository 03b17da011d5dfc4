#include "solver/solve.hpp"

#include <algorithm>

#include "solver/state_store.hpp"

namespace carpool::solver {

namespace {

enum class Status : std::uint8_t { Open, Wins, Loses };

// One depth-first search over the states at rest. States form no cycles (each change
// sends a car off for good), so a state met again is always finished.
class Search {
  public:
    Search(const RulesModel& model, std::size_t maxStates, bool wholeGame)
        : model_(model),
          store_(model.words()),
          next_(model.words()),
          maxStates_(maxStates),
          wholeGame_(wholeGame) {}

    SolveReport run(const BoardState& start);

  private:
    struct Frame {
        std::uint32_t state = 0;
        std::size_t choicesBegin = 0;  // its choices in choices_
        std::size_t choice = 0;        // the next to try
        std::size_t choicesEnd = 0;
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
    std::vector<Status> status_;
    std::vector<double> chance_;
    std::vector<Frame> frames_;
    std::vector<int> choices_;  // the frames' choices, stacked
    std::vector<int> found_;    // cars that can leave, for one state
    std::vector<GridCell> solution_;
    std::size_t maxStates_;
    bool wholeGame_;
    bool solved_ = false;
    bool stopped_ = false;
    int firstTaps_ = 0;
    int losingFirstTaps_ = 0;
};

bool Search::meet(const Word* state, std::uint32_t index) {
    status_.push_back(Status::Open);
    chance_.push_back(0.0);
    switch (model_.outcome(state)) {
        case Outcome::Won:
            status_[index] = Status::Wins;
            chance_[index] = 1.0;
            return false;
        case Outcome::Lost:
            status_[index] = Status::Loses;
            return false;
        case Outcome::Playing:
            break;
    }
    model_.findCarsThatCanLeave(state, found_);
    if (found_.empty()) {
        // Nothing can move and a slot is free: the game waits for ever.
        status_[index] = Status::Loses;
        return false;
    }
    Frame frame;
    frame.state = index;
    frame.choicesBegin = choices_.size();
    frame.choice = frame.choicesBegin;
    choices_.insert(choices_.end(), found_.begin(), found_.end());
    frame.choicesEnd = choices_.size();
    frames_.push_back(frame);
    return true;
}

void Search::count(std::uint32_t child) {
    Frame& top = frames_.back();
    const bool wins = status_[child] == Status::Wins;
    ++top.children;
    top.chanceSum += chance_[child];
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
    status_[state] = top.wins ? Status::Wins : Status::Loses;
    chance_[state] = top.children > 0 ? top.chanceSum / top.children : 0.0;
    choices_.resize(top.choicesBegin);
    frames_.pop_back();
    return state;
}

SolveReport Search::run(const BoardState& start) {
    bool added = false;
    const std::uint32_t root = store_.insert(start.words.data(), added);
    meet(start.words.data(), root);
    bool limitHit = false;
    while (!frames_.empty() && !stopped_) {
        Frame& top = frames_.back();
        if (top.choice == top.choicesEnd) {
            const std::uint32_t done = finishTop();
            if (!frames_.empty()) count(done);
            continue;
        }
        const int cell = choices_[top.choice++];
        top.lastCell = cell;
        // Every choice is a car that can leave, and a slot is free while the game goes on.
        model_.sendOff(store_.state(top.state), cell, next_.data());
        const std::uint32_t child = store_.insert(next_.data(), added);
        if (!added) {
            count(child);
            continue;
        }
        if (store_.size() > maxStates_) {
            limitHit = true;
            break;
        }
        if (!meet(next_.data(), child)) count(child);
    }

    SolveReport report;
    report.states = std::min(store_.size(), maxStates_);
    const bool rootWins = status_[root] == Status::Wins;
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
    const auto losing = std::count(status_.begin(), status_.end(), Status::Loses);
    d.deadEndShare = static_cast<double>(losing) / static_cast<double>(status_.size());
    d.randomWinChance = chance_[root];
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

SolveReport solveFrom(const RulesModel& model, const BoardState& start, std::size_t maxStates,
                      bool wholeGame) {
    Search search(model, std::clamp<std::size_t>(maxStates, 1, kMaxStatesLimit), wholeGame);
    return search.run(start);
}

SolveReport solve(const LevelScriptable& level, const SolveOptions& options) {
    ModelBuild build = buildRulesModel(level, options.scene, options.levelNumber);
    if (!build.model) {
        SolveReport report;
        report.error = std::move(build.error);
        return report;
    }
    return solveFrom(*build.model, build.model->initialState(), options.maxStates,
                     options.wholeGame);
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
