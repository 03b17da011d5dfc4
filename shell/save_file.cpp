/*
 * Turns a SaveData into one .NET binary record and back, and loads and stores it as a file. The
 * encoder writes header, library, class description, values and end record in a fixed sequence;
 * decode walks the same sequence, but takes the members in whatever order the file lists them. Any
 * mismatch ends decoding with no record and leaves the reason in the reader, while negative
 * counters are mended and reported separately. loadSaveFile builds on this and returns a usable
 * record in every case, a fresh one when the file gives none.
 */
#include "shell/save_file.hpp"

#include <array>

#include "platform/core/log.hpp"
#include "platform/files/data_limits.hpp"
#include "shell/nrbf.hpp"

namespace carpool {
namespace {

namespace fs = std::filesystem;
using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// These ids tie the records together: the root id appears in the header and the class record, the
// library id in the library record and at the end of the class description. Decoding compares each
// pair with each other, not with these constants, so a file with other matching ids is read too.
constexpr int32_t kRootId = 1;
constexpr int32_t kHeaderId = -1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kMemberCount = 4;
// Only the end of the class name is checked, so any namespace in front of it is accepted.
constexpr std::string_view kClassSuffix = "SaveData";

// The values serve as indexes into kMembers, so both lists must be changed together and keep the
// same order.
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

// On failure the reason is already in the reader, either from the read itself or from the
// mismatch, so callers just give up.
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

// A counter below 0 would lock every slot (the level) or show nonsense (the others); no
// record written in play holds one, so it is read as 0.
int32_t mendCount(int32_t value, const char* name, std::vector<std::string>& mended) {
    // A level of -3 becomes 0 and adds the line "level -3 is below 0; read as 0".
    if (value >= 0) return value;
    mended.push_back(std::string(name) + " " + std::to_string(value) + " is below 0; read as 0");
    return 0;
}

std::optional<SaveData> decode(nrbf::Reader& in, std::vector<std::string>& mended) {
    // SerializationHeaderRecord
    int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
    // The || chain reads the fields from left to right and stops at the first failure, so the
    // order of these conditions is the order of the bytes.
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
    // The header names the object that is the root of the stream, and the only class record has to
    // be that object.
    if (objectId != rootId) {
        in.fail("class object id " + std::to_string(objectId) + " is not the root id " +
                std::to_string(rootId));
        return std::nullopt;
    }
    if (!in.i32(memberCount, "member count")) {
        return std::nullopt;
    }
    // The loops and arrays below are sized by the constant, not by the number in the file, so any
    // other count has to be refused before them.
    if (memberCount != kMemberCount) {
        in.fail("member count " + std::to_string(memberCount) + " is not 4");
        return std::nullopt;
    }

    // Members may come in any order; `order[i]` is the member stored in position i.
    std::array<Member, kMemberCount> order{};
    // Four names, none unknown and none repeated, mean that each member is listed exactly once, so
    // no field of the result is left unread.
    std::array<bool, kMemberCount> seen{};
    for (int i = 0; i < kMemberCount; ++i) {
        // If the file lists coins first, order[0] becomes Coins, and the first type and the first
        // value read further down belong to coins.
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
        // The type in position i belongs to the member listed there, so it is looked up through
        // `order` and not as kMembers[i].
        const MemberInfo& info = kMembers[static_cast<int>(order[i])];
        uint8_t primitiveType = 0;
        if (!in.u8(primitiveType, "member primitive type")) {
            return std::nullopt;
        }
        // The type decides how many bytes the value takes, one for a Boolean and four for an
        // Int32. A wrong one would shift every value after it.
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
            // As the format's own readers take it: any byte but 0 is true.
            data.privacyPolicyAccepted = flag != 0;
            continue;
        }
        int32_t value = 0;
        if (!in.i32(value, info.name)) {
            return std::nullopt;
        }
        switch (member) {
            case Member::LevelStarts:
                data.levelStarts = mendCount(value, info.name, mended);
                break;
            case Member::Level:
                data.level = mendCount(value, info.name, mended);
                break;
            case Member::Coins:
                data.coins = mendCount(value, info.name, mended);
                break;
            // Not reached, since the flag is handled before the switch; it is listed so that the
            // switch names every enumerator.
            case Member::PrivacyPolicyAccepted:
                break;
        }
    }

    if (!expectRecord(in, RecordType::MessageEnd, "end record")) {
        return std::nullopt;
    }
    // The end record must also be the end of the data; a valid record followed by even one more
    // byte is refused.
    if (in.remaining() != 0) {
        in.fail(std::to_string(in.remaining()) + " trailing bytes after the end record");
        return std::nullopt;
    }
    return data;
}

}  // namespace

// Member names and types come from kMembers, but the values are written by hand below. Their order
// has to match that table, or a reader would assign them to the wrong members.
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
    // One loop for each kind of type byte, because decoding expects all four binary types before
    // the first primitive type.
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

// Both outputs are optional. `problem` is set only on failure and `mended` only on success, where
// it replaces what the caller's list held; otherwise they keep their old contents.
std::optional<SaveData> decodeSaveData(std::span<const uint8_t> bytes, std::string* problem,
                                       std::vector<std::string>* mended) {
    nrbf::Reader in(bytes);
    std::vector<std::string> mendedHere;
    std::optional<SaveData> data = decode(in, mendedHere);
    if (!data && problem != nullptr) {
        *problem = in.failed() ? in.problem() : "not a save record";
    }
    if (data && mended != nullptr) {
        *mended = std::move(mendedHere);
    }
    return data;
}

bool writeSaveFile(const fs::path& file, const SaveData& data,
                   const platform::files::WriteStepHook& beforeStep) {
    const std::vector<uint8_t> bytes = encodeSaveData(data);
    // The view does not own its data, so `bytes` has to live until this call returns. An empty
    // result means success.
    const std::string problem = platform::files::writeFileAtomically(
        file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
        beforeStep);
    if (problem.empty()) {
        return true;
    }
    platform::log::error("Kivo: could not save " + file.string() + ": " + problem +
                         "; the file on disk is unchanged");
    return false;
}

SaveData loadSaveFile(const fs::path& file, bool moveAside) {
    const platform::files::ReadResult read =
        platform::files::readFile(file, platform::limits::kMaxSaveFileBytes);
    // No file yet is the normal state before the first save, so it gives a fresh record without a
    // warning.
    if (read.missing()) {
        return SaveData{};
    }
    const std::string name = "Kivo: save file " + file.string();
    // Holds the read failure, if there was one; when the bytes were read but do not decode, it is
    // replaced below by the decoder's reason.
    std::string problem = read.problem;
    if (read) {
        std::string decodeProblem;
        std::vector<std::string> mended;
        if (std::optional<SaveData> data =
                decodeSaveData(platform::files::asBytes(read.bytes), &decodeProblem, &mended)) {
            // The mended values go into the returned record only. The file is not rewritten here,
            // so the same warnings come again on each load until something saves.
            for (const std::string& line : mended) {
                platform::log::warning(name + ": " + line);
            }
            return *data;
        }
        problem = "is not a save record: " + decodeProblem;
    }
    // With moveAside false the file is neither moved nor changed, which suits a caller that only
    // wants to look.
    if (!moveAside) {
        platform::log::warning(name + " " + problem +
                               "; left it in place and started from a fresh record");
        return SaveData{};
    }
    // Moving the file keeps its bytes under another name, out of the way of the next save to this
    // path.
    const platform::files::MoveAsideResult moved = platform::files::moveAside(file);
    if (moved) {
        platform::log::warning(name + " " + problem + "; moved it to " + moved.movedTo.string() +
                               " and started from a fresh record");
    } else {
        platform::log::warning(name + " " + problem + "; could not move it aside (" +
                               moved.problem +
                               "), so the next save replaces it; starting from a fresh record");
    }
    return SaveData{};
}

}  // namespace carpool
