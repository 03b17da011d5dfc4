#pragma once
// What the kill test knows about the save file, learnt only from the game's own log: the
// record each start read ("Kivo: save record: level N, coins C"), and each save between
// its "Kivo: saving ..." and "Kivo: saved ..." lines. From one run to the next it checks
// that a start reads a whole record the game wrote (the last one it finished, or the one
// it was writing when killed), never a fresh or a moved-aside one, that the level and the
// coins never go back, and that the folder holds nothing but the save file, the lock file
// and at most the temporary file of a write the kill cut short.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace carpool::kill_test {

struct Record {
    long long level = 0;
    long long coins = 0;
    bool operator==(const Record&) const = default;
};
std::string describe(const Record& record);

// What one run's log says.
struct RunLog {
    std::optional<Record> read;         // the record start-up read, when it got that far
    std::vector<Record> saved;          // saves finished, in order
    std::optional<Record> cutShort;     // the save under way when the run ended
    std::vector<std::string> problems;  // error lines, and warnings about the save file
    int saveStarts = 0;
};
RunLog parseRunLog(const std::vector<std::string>& lines);
// The values of a "... level N, coins C" line after `prefix`, when it is one.
std::optional<Record> recordAfter(const std::string& line, const std::string& prefix);

// Names in the game's log.
inline constexpr const char* kRecordLine = "[info] Kivo: save record: ";
inline constexpr const char* kSavingLine = "[info] Kivo: saving ";
inline constexpr const char* kSavedLine = "[info] Kivo: saved ";

struct LedgerCounts {
    int runs = 0;
    int killsInWrite = 0;     // the run died between a save's two lines
    int readWhole = 0;        // starts that read a record the game had written
    int readWithoutFile = 0;  // starts before any save had finished (a fresh record is right)
    int freshAfterSave = 0;   // starts that read a fresh record although one was saved: a fault
    int notStarted = 0;       // runs killed before start-up read the record
    int leftTemporary = 0;    // kills in a write that left its temporary file
    int savesFinished = 0;
    // Killed after a win saved the raised level but before it saved the coins it paid:
    // the record is whole, the coins of that win are not in it.
    int killsBetweenAWinsSaves = 0;
};

class SaveLedger {
  public:
    explicit SaveLedger(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Checks one finished run against what came before and the folder it left; returns its
    // faults (empty when it kept the record).
    std::vector<std::string> record(const RunLog& run);
    const LedgerCounts& counts() const { return counts_; }
    // The last record a save finished, none before the first.
    const std::optional<Record>& committed() const { return committed_; }
    // The temporary files of writes in the folder now.
    int temporaryFiles() const;

  private:
    std::filesystem::path folder_;
    std::optional<Record> committed_;
    std::optional<Record> inFlight_;  // written when the run died: on disk or not
    std::optional<Record> lastRead_;
    int temporaryBefore_ = 0;
    LedgerCounts counts_;
};

}  // namespace carpool::kill_test
