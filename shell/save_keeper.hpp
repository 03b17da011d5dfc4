#pragma once
// The run's side of the save file. At start-up it claims the data folder (one writer per
// folder, platform::DataFolder::claim), clears the temporary files of writes a kill cut
// short and reads the record. Each save then merges with what the file holds, so the
// level and the coins never go back whatever the order of writers; it writes only a record
// that differs from the file's; and when the write fails the file stays as it was, the
// player is told once per run and the next save tries again.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shell/save_data.hpp"

namespace carpool {

// The record to store when this run holds `current`, last read or wrote `known`, and the
// file now holds `onDisk`. A value the run lowered itself (below `known`: the developer
// panel's reset and level box, a tool that sets the level) is stored as it is; any other
// never goes below the file's. Each value kept from the file is one line in `kept`
// ("level 7 from the file, not 5").
SaveData mergeProgress(const SaveData& current, const SaveData& known, const SaveData& onDisk,
                       std::vector<std::string>* kept = nullptr);

class SaveKeeper {
  public:
    // The line a second copy of the game says when another holds the data folder.
    static std::string AnotherCopyLine(const std::filesystem::path& folder);
    // Claims the data folder for this run; the line to say (AnotherCopyLine) when another
    // process holds it, none otherwise (also when it has no folder or cannot be locked).
    static std::optional<std::string> RefuseSecondCopy();

    // Start-up: claims the folder, clears leftovers and reads the record at `file`
    // (loadSaveFile); it becomes what the run knows of the file.
    static SaveData Load(const std::filesystem::path& file);
    // Stores `record` at `file`, merged with the file's (`record` takes the merged values).
    // False when it could not be stored, with the reason in LastProblem().
    static bool Save(const std::filesystem::path& file, SaveData& record);
    // Why the last save failed; empty when it worked or none was tried.
    static const std::string& LastProblem();
    // Back to the program-start state (resetShellState).
    static void Reset();
};

}  // namespace carpool
