#include "shell/save_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

#include "platform/core/log.hpp"
#include "shell/nrbf.hpp"

namespace carpool {
namespace {

namespace fs = std::filesystem;
using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

constexpr int32_t kRootId = 1;
constexpr int32_t kHeaderId = -1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kMemberCount = 4;
constexpr std::string_view kClassSuffix = "SaveData";

// A valid record is well under a kilobyte even with a long library name; anything far
// larger is not a save file and is not read into memory.
constexpr size_t kMaxSaveFileBytes = 64 * 1024;

enum class Member { PrivacyPolicyAccepted, LevelStarts, Level, Coins };

struct MemberInfo {
    const char* name;
    PrimitiveType type;
};

// In file order; indexed by Member.
constexpr std::array<MemberInfo, kMemberCount> kMembers = {{
    {"privacyPolicyAccepted", PrimitiveType::Boolean},
    {"levelStarts", PrimitiveType::Int32},
    {"level", PrimitiveType::Int32},
    {"coins", PrimitiveType::Int32},
}};

bool expectRecord(nrbf::Reader& in, RecordType expected, std::string_view what) {
    uint8_t type = 0;
    if (!in.u8(type, what)) {
        return false;
    }
    if (type != static_cast<uint8_t>(expected)) {
        return in.fail("expected " + std::string(what) + " (record type " +
                       std::to_string(static_cast<int>(expected)) + "), found record type " +
                       std::to_string(type));
    }
    return true;
}

std::optional<SaveData> decode(nrbf::Reader& in) {
    // SerializationHeaderRecord
    int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
    if (!expectRecord(in, RecordType::SerializedStreamHeader, "stream header") ||
        !in.i32(rootId, "root id") || !in.i32(headerId, "header id") ||
        !in.i32(major, "major version") || !in.i32(minor, "minor version")) {
        return std::nullopt;
    }
    if (major != 1 || minor != 0) {
        in.fail("unsupported format version " + std::to_string(major) + "." +
                std::to_string(minor));
        return std::nullopt;
    }

    // BinaryLibrary
    int32_t libraryId = 0;
    std::string libraryName;
    if (!expectRecord(in, RecordType::BinaryLibrary, "library record") ||
        !in.i32(libraryId, "library id") || !in.string(libraryName, "library name")) {
        return std::nullopt;
    }

    // ClassWithMembersAndTypes: class info
    int32_t objectId = 0;
    std::string className;
    int32_t memberCount = 0;
    if (!expectRecord(in, RecordType::ClassWithMembersAndTypes, "class record") ||
        !in.i32(objectId, "object id") || !in.string(className, "class name")) {
        return std::nullopt;
    }
    if (!className.ends_with(kClassSuffix)) {
        in.fail("class name \"" + className + "\" does not end in SaveData");
        return std::nullopt;
    }
    if (objectId != rootId) {
        in.fail("class object id " + std::to_string(objectId) + " is not the root id " +
                std::to_string(rootId));
        return std::nullopt;
    }
    if (!in.i32(memberCount, "member count")) {
        return std::nullopt;
    }
    if (memberCount != kMemberCount) {
        in.fail("member count " + std::to_string(memberCount) + " is not 4");
        return std::nullopt;
    }

    // Members may come in any order; `order[i]` is the member stored in position i.
    std::array<Member, kMemberCount> order{};
    std::array<bool, kMemberCount> seen{};
    for (int i = 0; i < kMemberCount; ++i) {
        std::string name;
        if (!in.string(name, "member name")) {
            return std::nullopt;
        }
        int found = -1;
        for (int m = 0; m < kMemberCount; ++m) {
            if (name == kMembers[m].name) {
                found = m;
            }
        }
        if (found < 0) {
            in.fail("unknown member \"" + name + "\"");
            return std::nullopt;
        }
        if (seen[found]) {
            in.fail("member \"" + name + "\" appears twice");
            return std::nullopt;
        }
        seen[found] = true;
        order[i] = static_cast<Member>(found);
    }

    // Member type info: all binary types first, then one primitive type each.
    for (int i = 0; i < kMemberCount; ++i) {
        uint8_t binaryType = 0;
        if (!in.u8(binaryType, "member binary type")) {
            return std::nullopt;
        }
        if (binaryType != static_cast<uint8_t>(BinaryType::Primitive)) {
            in.fail(std::string("member \"") + kMembers[static_cast<int>(order[i])].name +
                    "\" has binary type " + std::to_string(binaryType) + ", not primitive");
            return std::nullopt;
        }
    }
    for (int i = 0; i < kMemberCount; ++i) {
        const MemberInfo& info = kMembers[static_cast<int>(order[i])];
        uint8_t primitiveType = 0;
        if (!in.u8(primitiveType, "member primitive type")) {
            return std::nullopt;
        }
        if (primitiveType != static_cast<uint8_t>(info.type)) {
            in.fail(std::string("member \"") + info.name + "\" has primitive type " +
                    std::to_string(primitiveType) + ", expected " +
                    std::to_string(static_cast<int>(info.type)));
            return std::nullopt;
        }
    }
    int32_t classLibraryId = 0;
    if (!in.i32(classLibraryId, "class library id")) {
        return std::nullopt;
    }
    if (classLibraryId != libraryId) {
        in.fail("class refers to library " + std::to_string(classLibraryId) +
                ", but the library record has id " + std::to_string(libraryId));
        return std::nullopt;
    }

    // Member values, in the order the members were listed.
    SaveData data;
    for (Member member : order) {
        const MemberInfo& info = kMembers[static_cast<int>(member)];
        if (member == Member::PrivacyPolicyAccepted) {
            uint8_t flag = 0;
            if (!in.u8(flag, info.name)) {
                return std::nullopt;
            }
            if (flag > 1) {
                in.fail(std::string(info.name) + " is " + std::to_string(flag) + ", not a boolean");
                return std::nullopt;
            }
            data.privacyPolicyAccepted = flag == 1;
            continue;
        }
        int32_t value = 0;
        if (!in.i32(value, info.name)) {
            return std::nullopt;
        }
        switch (member) {
            case Member::LevelStarts:
                data.levelStarts = value;
                break;
            case Member::Level:
                data.level = value;
                break;
            case Member::Coins:
                data.coins = value;
                break;
            case Member::PrivacyPolicyAccepted:
                break;
        }
    }

    if (!expectRecord(in, RecordType::MessageEnd, "end record")) {
        return std::nullopt;
    }
    if (in.remaining() != 0) {
        in.fail(std::to_string(in.remaining()) + " trailing bytes after the end record");
        return std::nullopt;
    }
    return data;
}

std::string errnoText() {
    return std::generic_category().message(errno);
}

// Writes all of `bytes`, retrying short writes and interrupted calls.
bool writeAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable. Some file systems cannot sync a folder; the new
// record is already complete on disk by then, so a refusal here is not a failed save.
void syncFolder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Reads at most kMaxSaveFileBytes; sets `problem` when the file cannot be read or is larger.
std::optional<std::vector<uint8_t>> readSmallFile(const fs::path& file, std::string& problem) {
    // Non-blocking so a pipe or device in place of the file cannot hang the start-up.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        problem = "cannot be opened: " + errnoText();
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "is not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(kMaxSaveFileBytes + 1);
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            problem = "cannot be read: " + errnoText();
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got > kMaxSaveFileBytes) {
        problem = "is larger than " + std::to_string(kMaxSaveFileBytes) + " bytes";
        return std::nullopt;
    }
    bytes.resize(got);
    return bytes;
}

}  // namespace

std::vector<uint8_t> encodeSaveData(const SaveData& data) {
    nrbf::Writer out;

    out.u8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
    out.i32(kRootId);
    out.i32(kHeaderId);
    out.i32(1);  // major version
    out.i32(0);  // minor version

    out.u8(static_cast<uint8_t>(RecordType::BinaryLibrary));
    out.i32(kLibraryId);
    out.string(kSaveLibraryName);

    out.u8(static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes));
    out.i32(kRootId);
    out.string(kSaveClassName);
    out.i32(kMemberCount);
    for (const MemberInfo& member : kMembers) {
        out.string(member.name);
    }
    for (size_t i = 0; i < kMembers.size(); ++i) {
        out.u8(static_cast<uint8_t>(BinaryType::Primitive));
    }
    for (const MemberInfo& member : kMembers) {
        out.u8(static_cast<uint8_t>(member.type));
    }
    out.i32(kLibraryId);

    out.u8(data.privacyPolicyAccepted ? 1 : 0);
    out.i32(data.levelStarts);
    out.i32(data.level);
    out.i32(data.coins);

    out.u8(static_cast<uint8_t>(RecordType::MessageEnd));
    return out.take();
}

std::optional<SaveData> decodeSaveData(std::span<const uint8_t> bytes, std::string* problem) {
    nrbf::Reader in(bytes);
    std::optional<SaveData> data = decode(in);
    if (!data && problem != nullptr) {
        *problem = in.failed() ? in.problem() : "not a save record";
    }
    return data;
}

fs::path saveTempPath(const fs::path& file) {
    fs::path temp = file;
    temp += ".tmp";
    return temp;
}

fs::path saveBadPath(const fs::path& file) {
    fs::path bad = file;
    bad += ".bad";
    return bad;
}

bool writeSaveFile(const fs::path& file, const SaveData& data) {
    return writeSaveFile(file, data, {});
}

bool writeSaveFile(const fs::path& file, const SaveData& data, const SaveStepHook& beforeStep) {
    const fs::path temp = saveTempPath(file);
    const std::vector<uint8_t> bytes = encodeSaveData(data);
    auto allowed = [&](SaveStep step) { return !beforeStep || beforeStep(step); };
    auto failed = [&](std::string_view what, const std::string& reason) {
        platform::log::error("Kivo: could not save " + file.string() + ": " + std::string(what) +
                             " failed (" + reason + "); the file on disk is unchanged");
        return false;
    };
    const std::string stopped = "stopped";

    int fd = -1;
    if (!allowed(SaveStep::CreateTemp)) {
        return failed("creating " + temp.string(), stopped);
    }
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return failed("creating " + temp.string(), errnoText());
    }
    // Past this point every failure removes the half-written temporary file.
    auto abandon = [&](std::string_view what, const std::string& reason) {
        if (fd >= 0) {
            ::close(fd);
        }
        std::error_code ignored;
        fs::remove(temp, ignored);
        return failed(what, reason);
    };

    if (!allowed(SaveStep::WriteTemp)) {
        return abandon("writing " + temp.string(), stopped);
    }
    if (!writeAll(fd, bytes)) {
        return abandon("writing " + temp.string(), errnoText());
    }
    if (!allowed(SaveStep::SyncTemp)) {
        return abandon("flushing " + temp.string(), stopped);
    }
    if (::fsync(fd) != 0) {
        return abandon("flushing " + temp.string(), errnoText());
    }
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) {
        return abandon("closing " + temp.string(), errnoText());
    }

    if (!allowed(SaveStep::Rename)) {
        return abandon("renaming " + temp.string(), stopped);
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        return abandon("renaming " + temp.string(), ec.message());
    }
    syncFolder(file.parent_path());
    return true;
}

SaveData loadSaveFile(const fs::path& file) {
    std::error_code ec;
    if (fs::symlink_status(file, ec).type() == fs::file_type::not_found) {
        return SaveData{};
    }

    std::string problem;
    std::optional<SaveData> data;
    if (std::optional<std::vector<uint8_t>> bytes = readSmallFile(file, problem)) {
        std::string decodeProblem;
        data = decodeSaveData(*bytes, &decodeProblem);
        if (!data) {
            problem = "is not a save record: " + decodeProblem;
        }
    }
    if (data) {
        return *data;
    }

    const fs::path bad = saveBadPath(file);
    fs::rename(file, bad, ec);
    if (ec) {
        platform::log::warning("Kivo: save file " + file.string() + " " + problem +
                               "; could not move it aside (" + ec.message() +
                               "), so the next save replaces it; starting from a fresh record");
    } else {
        platform::log::warning("Kivo: save file " + file.string() + " " + problem +
                               "; moved it to " + bad.string() +
                               " and started from a fresh record");
    }
    return SaveData{};
}

}  // namespace carpool
