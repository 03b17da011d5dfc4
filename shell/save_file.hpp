#pragma once
// The save file: the player's record as one MS-NRBF class record, its encoder and
// decoder, and the write and forgiving load that the shell calls on `Kivo.Save` and at
// start-up.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/files/file_service.hpp"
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
// Values no record can hold in play are mended rather than refused: a negative level,
// level-start count or coin balance reads as 0, with one line per mended field in
// `mended` ("level -5 is below 0; read as 0"); a consent byte other than 0 reads as true.
std::optional<SaveData> decodeSaveData(std::span<const uint8_t> bytes,
                                       std::string* problem = nullptr,
                                       std::vector<std::string>* mended = nullptr);

// Writes the record atomically (platform::files::writeFileAtomically), so a crash leaves
// either the old or the new record, never a torn one. On failure logs an error, leaves
// the old file as it was and returns false. `beforeStep` lets tests stop it part-way.
bool writeSaveFile(const std::filesystem::path& file, const SaveData& data,
                   const platform::files::WriteStepHook& beforeStep = {});

// Reads the record at `file`. No file gives a fresh record. A file that cannot be read or
// decoded is moved aside (platform::files::moveAside, which keeps the three latest) with
// one warning in the log, and a fresh record is returned, so the next save does not
// destroy the player's data unnoticed; with `moveAside` false (the folder is another
// process's) it stays where it is. Mended values are one warning each.
SaveData loadSaveFile(const std::filesystem::path& file, bool moveAside = true);

}  // namespace carpool
