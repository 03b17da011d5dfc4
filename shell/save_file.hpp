#pragma once
// The save file: the player's record as one MS-NRBF class record, its encoder and
// decoder, and the atomic write and forgiving load that the shell calls on `Kivo.Save`
// and at start-up.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shell/save_data.hpp"

namespace carpool {

// Names written into the file. A reader accepts any library name and any class name that
// ends in "SaveData".
inline constexpr const char* kSaveLibraryName = "Carpool";
inline constexpr const char* kSaveClassName = "Carpool.SaveData";

// The complete file contents for one record.
std::vector<uint8_t> encodeSaveData(const SaveData& data);

// Parses one record from untrusted bytes. Returns none on anything but a complete,
// well-formed record with exactly the four members, with a short reason in `problem`.
std::optional<SaveData> decodeSaveData(std::span<const uint8_t> bytes,
                                       std::string* problem = nullptr);

// Writes the record to a temporary file beside `file`, flushes it to disk and renames it
// over `file`, so a crash leaves either the old or the new record, never a torn one.
// On failure logs an error, leaves the old file as it was and returns false.
bool writeSaveFile(const std::filesystem::path& file, const SaveData& data);

// The steps of writeSaveFile, in order.
enum class SaveStep { CreateTemp, WriteTemp, SyncTemp, Rename };
// Called before each step; returning false makes that step fail. Lets tests stop a save
// part-way, e.g. after the temporary file is on disk but before the rename.
using SaveStepHook = std::function<bool(SaveStep)>;
bool writeSaveFile(const std::filesystem::path& file, const SaveData& data,
                   const SaveStepHook& beforeStep);

// The temporary file that writeSaveFile writes before renaming; loading ignores it.
std::filesystem::path saveTempPath(const std::filesystem::path& file);
// Where loadSaveFile moves a file it cannot read.
std::filesystem::path saveBadPath(const std::filesystem::path& file);

// Reads the record at `file`. No file gives a fresh record. A file that cannot be read or
// decoded is moved to saveBadPath (replacing an older one) with one warning in the log,
// and a fresh record is returned, so the next save does not destroy the player's data
// unnoticed.
SaveData loadSaveFile(const std::filesystem::path& file);

}  // namespace carpool
