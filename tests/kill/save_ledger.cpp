/*
 * Turns one run's log lines into the record it read, the saves it finished and the save it had
 * under way, then checks them against what earlier runs left. `parseRunLog` builds that summary
 * through `recordAfter`, and `SaveLedger::record` judges it. The ledger carries the committed,
 * in-flight and last-read records and the temporary-file count from call to call, so `record` must
 * be called once per run, in the order of the runs, after the process has ended and before the
 * next one starts.
 */
#include "save_ledger.hpp"

#include <charconv>

namespace carpool::kill_test {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSaveFile = "save.data";
// The preferences file, which notes the version after the first save; a kill in its write
// may leave a temporary file of it, which the next start-up removes.
constexpr const char* kPreferencesFile = "preferences.json";

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// A write's temporary file: "<file>.<process id>.<count>.tmp".
bool isTemporaryName(const std::string& name, const char* file) {
    const std::string prefix = std::string(file) + ".";
    const std::string suffix = ".tmp";
    // The length test comes first: it demands a non-empty middle and keeps the subtractions below
    // from wrapping round.
    if (name.size() <= prefix.size() + suffix.size() || !startsWith(name, prefix) ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    const std::string middle =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Splits at the first dot; a second one fails the digits test, so "12.3" passes while "12" and
    // "1.2.3" do not.
    const std::size_t dot = middle.find('.');
    const auto digits = [](const std::string& part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
    };
    return dot != std::string::npos && digits(middle.substr(0, dot)) &&
           digits(middle.substr(dot + 1));
}

// Moves `at` past the number only on success. A leading space, a plus sign or a value too large
// for long long gives nullopt; a minus sign is accepted.
std::optional<long long> numberAt(const std::string& text, std::size_t& at) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    at = static_cast<std::size_t>(end - text.data());
    return value;
}

}  // namespace

std::string describe(const Record& record) {
    return "level " + std::to_string(record.level) + ", coins " + std::to_string(record.coins);
}

std::optional<Record> recordAfter(const std::string& line, const std::string& prefix) {
    const std::string level = prefix + "level ";
    if (!startsWith(line, level)) return std::nullopt;
    std::size_t at = level.size();
    const std::optional<long long> n = numberAt(line, at);
    const std::string coins = ", coins ";
    if (!n || line.compare(at, coins.size(), coins) != 0) return std::nullopt;
    at += coins.size();
    const std::optional<long long> c = numberAt(line, at);
    // The number must end the line: "level 3, coins 40" gives {3, 40}, but with any text after the
    // 40 it is no record.
    if (!c || at != line.size()) return std::nullopt;
    return Record{*n, *c};
}

RunLog parseRunLog(const std::vector<std::string>& lines) {
    RunLog run;
    for (const std::string& line : lines) {
        if (std::optional<Record> r = recordAfter(line, kRecordLine)) {
            run.read = r;
        } else if (std::optional<Record> s = recordAfter(line, kSavingLine)) {
            ++run.saveStarts;
            // Also marks the save as open: whatever is still here after the last line is the write
            // the run died in.
            run.cutShort = s;
        } else if (std::optional<Record> d = recordAfter(line, kSavedLine)) {
            // Counted only when it repeats the values of the open save; an empty `cutShort` equals
            // no record.
            if (run.cutShort == d) run.saved.push_back(*d);
            run.cutShort.reset();
        } else if (startsWith(line, "[error]") ||
                   (startsWith(line, "[warning]") && line.find("save file") != std::string::npos)) {
            run.problems.push_back(line);
        }
    }
    return run;
}

// Counts the save file's temporaries, not those of the preferences. A folder that cannot be listed
// counts as 0.
int SaveLedger::temporaryFiles() const {
    int count = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        count += isTemporaryName(it->path().filename().string(), kSaveFile) ? 1 : 0;
    }
    return count;
}

std::vector<std::string> SaveLedger::record(const RunLog& run) {
    std::vector<std::string> faults = run.problems;
    ++counts_.runs;

    if (!run.read) {
        ++counts_.notStarted;
        // Without start-up there was no save either.
    } else {
        const Record& r = *run.read;
        const bool fresh = r == Record{};
        // Either outcome of a cut-short write is right: with {4, 30} committed and {5, 30} in
        // flight, the start may read either.
        const bool wasWritten = (committed_ && r == *committed_) || (inFlight_ && r == *inFlight_);
        if (wasWritten) {
            ++counts_.readWhole;
        } else if (fresh && !committed_) {
            ++counts_.readWithoutFile;
        } else if (fresh) {
            ++counts_.freshAfterSave;
            faults.push_back("start-up read a fresh record; the last one saved was " +
                             describe(*committed_));
        } else {
            faults.push_back("start-up read " + describe(r) + ", a record never saved (last " +
                             (committed_ ? describe(*committed_) : std::string("none")) + ")");
        }
        if (lastRead_ && (r.level < lastRead_->level || r.coins < lastRead_->coins)) {
            faults.push_back("the record went back from " + describe(*lastRead_) + " to " +
                             describe(r));
        }
        lastRead_ = r;
        // Settles the in-flight write: the record read becomes the one later saves are measured
        // from. A run killed before reading skips this, leaving the question to the next start.
        if (!fresh) committed_ = r;
        inFlight_.reset();
    }
    bool levelSavedAlone = false;
    for (const Record& s : run.saved) {
        const Record before = committed_.value_or(Record{});
        if (s.level < before.level || s.coins < before.coins) {
            faults.push_back("the game saved " + describe(s) + " after " + describe(before));
        }
        // Overwritten by each save, so the last one decides: from {3, 40}, a save of {4, 40} sets
        // it and a following {4, 55} clears it.
        levelSavedAlone = s.level > before.level && s.coins == before.coins;
        committed_ = s;
        ++counts_.savesFinished;
    }
    if (levelSavedAlone && !run.cutShort) ++counts_.killsBetweenAWinsSaves;
    if (run.cutShort) {
        ++counts_.killsInWrite;
        inFlight_ = run.cutShort;
    }

    // Only the file and, from a write the kill cut short, its temporary file: start-up
    // removes those of earlier runs, so one is left over only from a run killed before it.
    const int temporary = temporaryFiles();
    if (temporary > 0) {
        const bool fromThisKill = run.cutShort.has_value();
        // A run killed before reading may not have cleaned up yet, so a file counted after the
        // previous run is excused.
        const bool fromBefore = !run.read && temporaryBefore_ > 0;
        if (fromThisKill) ++counts_.leftTemporary;
        if (!fromThisKill && !fromBefore) {
            faults.push_back(std::to_string(temporary) +
                             " temporary file(s) there, but no write was cut short since start-up");
        } else if (temporary > 1) {
            faults.push_back(std::to_string(temporary) +
                             " temporary files there; start-up should have removed all but one");
        }
    }
    temporaryBefore_ = temporary;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        if (name == kSaveFile || name == kPreferencesFile || isTemporaryName(name, kSaveFile) ||
            isTemporaryName(name, kPreferencesFile)) {
            continue;
        }
        // Catches near misses too: "save.data.7.tmp" has one number instead of two, so it is
        // reported here.
        if (startsWith(name, kSaveFile) || entry.path().extension() == ".tmp") {
            faults.push_back("the folder holds " + name);
        }
    }
    if (ec) faults.push_back("cannot list " + folder_.string() + ": " + ec.message());
    return faults;
}

}  // namespace carpool::kill_test
