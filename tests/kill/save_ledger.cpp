#include "save_ledger.hpp"

#include <charconv>

namespace carpool::kill_test {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSaveFile = "save.data";
constexpr const char* kTemporaryFile = "save.data.tmp";
// The preferences file, which notes the version after the first save; a kill in its write
// may leave its temporary file, which the next write of it replaces.
constexpr const char* kPreferencesFile = "preferences.json";
constexpr const char* kPreferencesTemporary = "preferences.json.tmp";

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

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
            run.cutShort = s;
        } else if (std::optional<Record> d = recordAfter(line, kSavedLine)) {
            if (run.cutShort == d) run.saved.push_back(*d);
            run.cutShort.reset();
        } else if (startsWith(line, "[error]") ||
                   (startsWith(line, "[warning]") && line.find("save file") != std::string::npos)) {
            run.problems.push_back(line);
        }
    }
    return run;
}

bool SaveLedger::temporaryPresent() const {
    std::error_code ec;
    return fs::symlink_status(folder_ / kTemporaryFile, ec).type() != fs::file_type::not_found;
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
        if (!fresh) committed_ = r;
        inFlight_.reset();
    }
    bool levelSavedAlone = false;
    for (const Record& s : run.saved) {
        const Record before = committed_.value_or(Record{});
        if (s.level < before.level || s.coins < before.coins) {
            faults.push_back("the game saved " + describe(s) + " after " + describe(before));
        }
        levelSavedAlone = s.level > before.level && s.coins == before.coins;
        committed_ = s;
        ++counts_.savesFinished;
    }
    if (levelSavedAlone && !run.cutShort) ++counts_.killsBetweenAWinsSaves;
    if (run.cutShort) {
        ++counts_.killsInWrite;
        inFlight_ = run.cutShort;
    }

    // Only the file and, from a write the kill cut short, its temporary file (and the
    // preferences file beside it).
    const bool temporary = temporaryPresent();
    if (temporary) {
        const bool fromThisKill = run.cutShort.has_value();
        const bool untouchedSince = run.saved.empty() && temporaryBefore_;
        if (fromThisKill) ++counts_.leftTemporary;
        if (!fromThisKill && !untouchedSince) {
            faults.push_back(std::string(kTemporaryFile) +
                             " is there, but no write was cut short since the last one finished");
        }
    }
    temporaryBefore_ = temporary;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        if (name == kSaveFile || name == kTemporaryFile || name == kPreferencesFile ||
            name == kPreferencesTemporary) {
            continue;
        }
        if (startsWith(name, kSaveFile) || entry.path().extension() == ".tmp") {
            faults.push_back("the folder holds " + name);
        }
    }
    if (ec) faults.push_back("cannot list " + folder_.string() + ": " + ec.message());
    return faults;
}

}  // namespace carpool::kill_test
