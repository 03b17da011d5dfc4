/*
 * Watches one game of a session at a time and collects what goes wrong as text. beginGame,
 * levelStarted and leaving move the phase on in that order, and the level checks rely on it: they
 * compare the current coins and saved level with the values levelStarted noted. afterFrame reads
 * the new log lines first, then the board and the panels. Findings go through report, which stamps
 * them with the phase and the level's frame.
 */
#include "play/soak_watch.hpp"

#include <algorithm>

#include "board/game_manager.hpp"
#include "boarding/board_invariants.hpp"
#include "cars/clickable_object.hpp"
#include "platform/core/game_object.hpp"
#include "shell/kivo.hpp"
#include "shell/panel_manager.hpp"
#include "shell/save_file.hpp"

namespace carpool::play {

namespace {

// Debug builds of the game check the board's rules after every frame and log each broken
// one as an error line, which the watch reads like any other; elsewhere the watch checks.
#ifdef NDEBUG
constexpr bool kGameChecksItsRules = false;
#else
constexpr bool kGameChecksItsRules = true;
#endif

// The first panel of the type decides, even if a later one of the same type is active. Without a
// panel manager no panel counts as shown.
bool panelShown(PanelType type) {
    if (!PanelManager::manager) return false;
    for (const PanelTypeHolder* panel : PanelManager::manager->allPanels)
        if (panel && panel->panelType == type) return panel->gameObject().activeInHierarchy();
    return false;
}

// Null entries and clickables whose mechanic is not Color count as done, so a board with no Color
// car at all passes at once.
bool everyCarDone(const GameManager& board) {
    return std::all_of(board.clickables.begin(), board.clickables.end(), [](const auto* car) {
        return !car || car->mechanicType != MechanicType::Color || car->IsDone();
    });
}

// Null until the board is built, so callers skip their checks instead of judging a half-made
// level.
GameManager* builtBoard() {
    GameManager* board = GameManager::instance;
    return board && board->boardBuilt() ? board : nullptr;
}

}  // namespace

void SoakWatch::beginGame() {
    phase_ = Phase::Menu;
    problems_.clear();
    // What the headless device recorded for the last game goes too: a long session keeps
    // its memory flat.
    game_.clearLog();
    // An index into the log just cleared: left at its old value it would skip the new game's first
    // lines.
    logSeen_ = 0;
    game_.device().haptics.played.clear();
    game_.device().publisherSdk.clearNotifications();
}

void SoakWatch::levelStarted() {
    phase_ = Phase::Level;
    startCoins_ = game_.coins();
    startLevel_ = game_.savedLevel();
}

void SoakWatch::leaving() {
    phase_ = Phase::Leaving;
}

void SoakWatch::report(const std::string& text) {
    // A fault that lasts gives the same text frame after frame, so only its first sighting is
    // kept, with that frame. A text whose numbers change counts as a new problem and uses up
    // another place.
    if (problems_.size() >= kMaxProblems) return;
    if (std::any_of(problems_.begin(), problems_.end(),
                    [&](const SoakProblem& p) { return p.text == text; }))
        return;
    // Indexed by the value of Phase, so the names must stay in the enum's order.
    static const char* const kPhases[] = {"menu", "level", "leaving"};
    problems_.push_back({kPhases[static_cast<int>(phase_)], game_.levelFrame(), text});
}

void SoakWatch::afterFrame() {
    checkLog();
    if (!kGameChecksItsRules) {
        if (const GameManager* board = builtBoard()) {
            for (const std::string& line : BrokenBoardInvariants(*board))
                report("GameManager: board rule broken: " + line);
        }
    }
    if (game_.levelEnds() > 1)
        report("the level ended " + std::to_string(game_.levelEnds()) + " times");
    if (phase_ == Phase::Menu && (panelShown(PanelType::win) || panelShown(PanelType::lose)))
        report("an end panel is shown over the menu");
    if (phase_ == Phase::Level) checkLevel();
}

void SoakWatch::checkLog() {
    const std::vector<platform::LogLine>& lines = game_.log().lines();
    // logSeen_ carries over between frames, so a line is looked at once however long the log
    // grows.
    for (; logSeen_ < lines.size(); ++logSeen_) {
        if (lines[logSeen_].level == platform::LogLevel::Error)
            report("error logged: " + lines[logSeen_].text);
    }
}

void SoakWatch::checkLevel() {
    GameManager* board = builtBoard();
    if (!board) return;
    const bool won = panelShown(PanelType::win);
    const bool lost = panelShown(PanelType::lose);
    if (won && lost) report("the win and the lose panel are shown at once");
    if ((won || lost) && game_.outcome() == Outcome::Playing)
        report("an end panel is shown while the level plays");
    if ((won && game_.outcome() == Outcome::Lost) || (lost && game_.outcome() == Outcome::Won))
        report("the end panel is not the level's outcome");

    // Both differences are taken from the start of the level, not from the last frame. With 100
    // coins at the start and a coinEarnAmount of 20, a won level must hold 120 from the first
    // frame its outcome is Won; paid twice it holds 140 and is reported as 40 coins with 20 due.
    const int paid = game_.coins() - startCoins_;
    const int advanced = game_.savedLevel() - startLevel_;
    const bool win = game_.outcome() == Outcome::Won;
    const int due = win ? board->coinEarnAmount : 0;
    if (paid != due)
        report("the level paid " + std::to_string(paid) + " coins (" +
               std::string(outcomeName(game_.outcome())) + ", " + std::to_string(due) + " due)");
    if (advanced != (win ? 1 : 0))
        report("the saved level moved by " + std::to_string(advanced) + " (" +
               std::string(outcomeName(game_.outcome())) + ")");

    // A board that is full or empty of cars is a problem only while this state lasts, so the two
    // checks below stop here otherwise.
    if (!Kivo::IsGame()) return;
    if (everyCarDone(*board)) report("every car has left full and the level plays on");
    // The slots first: a look at them is cheap, the board's rest (every mover) is not.
    if (!board->GetEmptyMiddleField() && game_.atRest())
        report("the board is at rest with every open slot taken and the level plays on");
}

// Reads the file back and compares it with the values in memory, so it has to run after the game
// has saved.
void SoakWatch::checkSaveFile() {
    const SaveData saved = loadSaveFile(game_.saveFile());
    if (saved.level != game_.savedLevel() || saved.coins != game_.coins())
        report("the save file holds level " + std::to_string(saved.level) + " and " +
               std::to_string(saved.coins) + " coins, the game " +
               std::to_string(game_.savedLevel()) + " and " + std::to_string(game_.coins()));
}

}  // namespace carpool::play
