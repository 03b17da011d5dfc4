/*
 * Keeps one process-wide state, the record this run last read or wrote, and merges each save
 * against it. Load claims the data folder and takes its baseline from the file. Save claims again,
 * rereads the file, merges three ways and writes only if the encoded bytes differ. The baseline
 * moves only on success, and failures share one path that logs, stores the reason and may show a
 * dialog. Load belongs before the first Save, since without it the baseline is a default record.
 * Nothing here locks the state, so calls must not overlap.
 */
#include "shell/save_keeper.hpp"

#include <string_view>

#include "platform/core/log.hpp"
#include "platform/device/common/device.hpp"
#include "platform/files/data_limits.hpp"
#include "platform/files/file_service.hpp"
#include "shell/save_file.hpp"

namespace carpool {

namespace {

namespace fs = std::filesystem;

struct KeeperState {
    // What this run last read from the file or wrote to it.
    SaveData known;
    // Set by each failed save and cleared by each successful one, including a save that had
    // nothing to write.
    std::string lastProblem;
    // Only Reset clears this, so a success between two failures does not bring the dialog back.
    bool playerTold = false;
};

KeeperState& keeper() {
    // Built on first use, so it does not depend on the initialisation order of other statics.
    static KeeperState state;
    return state;
}

std::string describeRecord(const SaveData& record) {
    return "level " + std::to_string(record.level) + ", coins " + std::to_string(record.coins);
}

template <class T>
T mergeValue(T current, T known, T onDisk, const char* name, std::vector<std::string>* kept) {
    // Below `known` means this run lowered the value itself, so it stands: current 1, known 5,
    // file 5 gives 1. Otherwise the higher one wins: current 5, known 5, file 7 gives 7 and a line
    // in `kept`, while current 8, known 5, file 7 gives 8 and no line.
    if (current < known || onDisk <= current) return current;
    if (kept) {
        kept->push_back(std::string(name) + " " + std::to_string(onDisk) + " from the file, not " +
                        std::to_string(current));
    }
    return onDisk;
}

// Once per run, over the game, unless another dialog (the consent one) is up: then the
// next failed save tells.
void tellPlayer(const fs::path& file, const std::string& problem) {
    KeeperState& state = keeper();
    platform::AlertDialog& dialog = platform::device().alertDialog();
    if (state.playerTold || dialog.isOpen()) return;
    state.playerTold = true;
    dialog.show({"Progress not saved",
                 "Your progress cannot be saved in " + file.parent_path().string() + ": " +
                     problem + ". The game tries again at the next save.",
                 "OK", ""},
                [](platform::AlertAnswer) {});
}

// Returns false in every case, so Save can return the call directly. `fileNow` tells the log what
// is left on disk; the player's dialog gets only `problem`.
bool failed(const fs::path& file, const SaveData& record, const std::string& problem,
            const std::string& fileNow) {
    platform::log::error("Kivo: could not save " + describeRecord(record) + ": " + problem + "; " +
                         fileNow);
    keeper().lastProblem = problem;
    tellPlayer(file, problem);
    return false;
}

}  // namespace

SaveData mergeProgress(const SaveData& current, const SaveData& known, const SaveData& onDisk,
                       std::vector<std::string>* kept) {
    // Starting from a copy means that a field without its own merge below would keep this run's
    // value whatever the file holds.
    SaveData merged = current;
    // Compared as 0 and 1, so consent follows the same rule as the counts: 0 here, 0 known and 1
    // in the file gives true, while 0 here after a known 1 stays false.
    merged.privacyPolicyAccepted =
        mergeValue<int>(current.privacyPolicyAccepted, known.privacyPolicyAccepted,
                        onDisk.privacyPolicyAccepted, "privacyPolicyAccepted", kept) != 0;
    merged.levelStarts =
        mergeValue(current.levelStarts, known.levelStarts, onDisk.levelStarts, "levelStarts", kept);
    merged.level = mergeValue(current.level, known.level, onDisk.level, "level", kept);
    merged.coins = mergeValue(current.coins, known.coins, onDisk.coins, "coins", kept);
    return merged;
}

std::string SaveKeeper::AnotherCopyLine(const fs::path& folder) {
    return "Carpool is already running on the data folder " + folder.string() +
           "; close that copy first";
}

std::optional<std::string> SaveKeeper::RefuseSecondCopy() {
    // Load and each Save claim too, so the claim has to be repeatable within one process.
    const platform::FolderClaim claim = platform::device().dataFolder().claim();
    if (claim.heldElsewhere()) return AnotherCopyLine(claim.folder);
    return std::nullopt;
}

SaveData SaveKeeper::Load(const fs::path& file) {
    const platform::FolderClaim claim = platform::device().dataFolder().claim();
    if (claim.held()) {
        // Alone in the folder: what is left there (of the save file, of the preferences)
        // was cut short and will never be renamed.
        if (const int removed = platform::files::removeTemporaryFilesIn(claim.folder);
            removed > 0) {
            platform::log::info("Kivo: removed " + std::to_string(removed) +
                                " temporary file(s) of interrupted writes");
        }
    } else if (claim.heldElsewhere()) {
        platform::log::error("Kivo: " + AnotherCopyLine(claim.folder) +
                             "; this run reads the save file but saves nothing");
    } else {
        platform::log::warning("Kivo: the data folder cannot be locked (" + claim.problem +
                               "); another copy of the game could write the save file too");
    }
    // A damaged file is moved aside only by the folder's owner: it may be another copy's
    // write under way.
    keeper().known = loadSaveFile(file, !claim.heldElsewhere());
    // The caller gets a copy. Its later changes leave the baseline alone, which is how Save can
    // tell a value the run lowered from one another writer raised.
    return keeper().known;
}

// `record` is both input and output. It is untouched when another process holds the folder; past
// that check it takes the merged values even if the write then fails.
bool SaveKeeper::Save(const fs::path& file, SaveData& record) {
    KeeperState& state = keeper();
    const std::string unchanged = file.string() + " is unchanged";
    const platform::FolderClaim claim = platform::device().dataFolder().claim();
    if (claim.heldElsewhere())
        return failed(file, record, AnotherCopyLine(claim.folder), unchanged);

    // What the file holds now: another writer may have been at work since this run read it.
    const platform::files::ReadResult read =
        platform::files::readFile(file, platform::limits::kMaxSaveFileBytes);
    // Stays the run's own record when there is no decodable file to merge with.
    SaveData merged = record;
    std::optional<std::string> movedTo;
    if (read) {
        std::string problem;
        if (std::optional<SaveData> onDisk =
                decodeSaveData(platform::files::asBytes(read.bytes), &problem)) {
            std::vector<std::string> kept;
            merged = mergeProgress(record, state.known, *onDisk, &kept);
            if (!kept.empty()) {
                std::string list;
                for (const std::string& line : kept) list += (list.empty() ? "" : ", ") + line;
                platform::log::warning("Kivo: the save file " + file.string() +
                                       " is ahead of this run (" + list +
                                       "); progress never goes back, so the higher values stay");
            }
        } else if (const platform::files::MoveAsideResult moved =
                       platform::files::moveAside(file)) {
            movedTo = moved.movedTo.string();
            platform::log::warning("Kivo: save file " + file.string() + " is not a save record: " +
                                   problem + "; moved it to " + *movedTo);
        }
    }
    const std::vector<uint8_t> bytes = encodeSaveData(merged);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Done before the write, so the game goes on from the higher values even after a failure.
    record = merged;
    // With no file beforehand, a failed write leaves none, so "unchanged" would mislead in the
    // log.
    const std::string fileNow = read.missing() ? "no save file was written" : unchanged;
    // Compares bytes, not fields: a file that decodes to the same values but is encoded
    // differently is still written anew.
    if (read && read.bytes == text) {
        platform::log::info("Kivo: the save file already holds " + describeRecord(merged));
        state.known = merged;
        state.lastProblem.clear();
        return true;
    }

    // The two lines bracket the write, so a run killed part-way shows where it was.
    platform::log::info("Kivo: saving " + describeRecord(merged));
    // An empty string means success; anything else is the reason for the failure.
    if (const std::string problem = platform::files::writeFileAtomically(file, text);
        !problem.empty()) {
        return failed(file, merged, problem,
                      movedTo ? "the damaged file is kept as " + *movedTo : fileNow);
    }
    platform::log::info("Kivo: saved " + describeRecord(merged));
    // Must stay after the write. Say the run lowers level 5 to 1 and the write fails: `known` is
    // still 5, so the next save sees 1 below 5 and stores 1. Had `known` become 1 already, the
    // file's 5 would win.
    state.known = merged;
    state.lastProblem.clear();
    return true;
}

// The reference is to the shared state, so its text changes with the next Save or Reset; copy it
// to keep it.
const std::string& SaveKeeper::LastProblem() {
    return keeper().lastProblem;
}

void SaveKeeper::Reset() {
    keeper() = KeeperState{};
}

}  // namespace carpool
