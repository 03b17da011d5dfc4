// Encoding and decoding of the save record: round trips, records from other writers of
// the format, and rejection of every kind of damaged or foreign data.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shell/save_file.hpp"

namespace carpool {
namespace {

// An independent writer of the record with every field exposed, so a case can change
// exactly one thing about an otherwise valid record.
struct Record {
    // The value holds raw bytes already in file order, so a case can give it a length that does
    // not fit the declared type.
    struct Member {
        std::string name;
        uint8_t binaryType;
        uint8_t primitiveType;
        std::vector<uint8_t> value;
    };

    // The defaults form a valid record that decodes to {true, 3, 41, 1250}; a case that changes
    // nothing must be accepted.
    uint8_t headerType = 0;
    // The root id has to equal objectId below. A case that changes one of them alone gives a
    // record the decoder rejects.
    int32_t rootId = 1, headerId = -1, major = 1, minor = 0;
    uint8_t libraryType = 12;
    // Paired with classLibraryId: the class must name the library declared here, so a valid
    // variation changes both.
    int32_t libraryId = 2;
    std::vector<uint8_t> libraryName = text("Carpool");
    uint8_t classType = 5;
    int32_t objectId = 1;
    std::vector<uint8_t> className = text("Carpool.SaveData");
    // Kept apart from members.size() on purpose, so the count can disagree with the members
    // actually written.
    int32_t memberCount = 4;
    std::vector<Member> members = {
        {"privacyPolicyAccepted", 0, 1, {1}},
        {"levelStarts", 0, 8, int32(3)},
        {"level", 0, 8, int32(41)},
        {"coins", 0, 8, int32(1250)},
    };
    int32_t classLibraryId = 2;
    uint8_t endType = 11;
    std::vector<uint8_t> trailing;

    static std::vector<uint8_t> text(const std::string& s) { return {s.begin(), s.end()}; }
    // Little-endian. The cast to unsigned comes first so the shifts work on the plain bit pattern:
    // 1250 is 0x4E2 and gives E2 04 00 00, while -1 gives four FF bytes.
    static std::vector<uint8_t> int32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        return {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)};
    }
    // 7 bits per byte, low bits first, high bit set on all but the last byte.
    static std::vector<uint8_t> prefixed(const std::vector<uint8_t>& s) {
        // For 300 bytes the first round emits 0x2C with the high bit set, 0xAC, and the second
        // emits 300 >> 7 = 2, so the prefix is AC 02. A length of 127 still fits in one byte, 7F,
        // and 128 needs two, 80 01. The loop tests at its end, so an empty string still gets its
        // single zero byte.
        std::vector<uint8_t> out;
        size_t n = s.size();
        do {
            out.push_back(static_cast<uint8_t>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
            n >>= 7;
        } while (n != 0);
        out.insert(out.end(), s.begin(), s.end());
        return out;
    }

    // Writes the fields in file order without checking any of them, so a damaged field reaches the
    // decoder exactly as the case set it.
    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out;
        auto add = [&](const std::vector<uint8_t>& b) {
            out.insert(out.end(), b.begin(), b.end());
        };
        out.push_back(headerType);
        add(int32(rootId));
        add(int32(headerId));
        add(int32(major));
        add(int32(minor));
        out.push_back(libraryType);
        add(int32(libraryId));
        add(prefixed(libraryName));
        out.push_back(classType);
        add(int32(objectId));
        add(prefixed(className));
        add(int32(memberCount));
        // Members are stored by column, not one after another: first the names, then the binary
        // types, then the primitive types, and the values only after the library id. The four
        // loops must walk the members in the same order, since position alone ties a value to its
        // name.
        for (const Member& m : members) add(prefixed(text(m.name)));
        for (const Member& m : members) out.push_back(m.binaryType);
        for (const Member& m : members) out.push_back(m.primitiveType);
        add(int32(classLibraryId));
        for (const Member& m : members) add(m.value);
        out.push_back(endType);
        add(trailing);
        return out;
    }
};

// Shortens the calls that have no interest in mended values; the test of mending calls
// decodeSaveData directly to get that list.
std::optional<SaveData> decode(const std::vector<uint8_t>& bytes, std::string* problem = nullptr) {
    return decodeSaveData(bytes, problem);
}

TEST(SaveCodec, RoundTripKeepsEveryValue) {
    // Covers both flag values and both ends of the valid range, 0 and INT32_MAX. Negative numbers
    // are left out because decoding mends them, so they would not come back equal.
    const SaveData cases[] = {
        {},
        {true, 3, 41, 1250},
        {false, 0, INT32_MAX, 0},
        {true, INT32_MAX, 0, INT32_MAX},
    };
    for (const SaveData& data : cases) {
        std::string problem;
        const std::optional<SaveData> back = decode(encodeSaveData(data), &problem);
        // ASSERT rather than EXPECT, since the next line dereferences the optional.
        ASSERT_TRUE(back.has_value()) << problem;
        EXPECT_EQ(*back, data);
    }
}

// These defaults matter beyond this test: loading a missing or unreadable save file is expected to
// return SaveData{}, so they are what a new player starts with.
TEST(SaveCodec, FreshRecordIsAllZero) {
    const SaveData fresh;
    EXPECT_FALSE(fresh.privacyPolicyAccepted);
    EXPECT_EQ(fresh.levelStarts, 0);
    EXPECT_EQ(fresh.level, 0);
    EXPECT_EQ(fresh.coins, 0);
}

TEST(SaveCodec, ReadsRecordsOfOtherWriters) {
    // The change runs on a new default record for each case, so cases cannot affect one another.
    struct Case {
        const char* what;
        std::function<void(Record&)> change;
    };
    const Case cases[] = {
        {"the writer's own layout", [](Record&) {}},
        {"class name with a namespace",
         [](Record& r) { r.className = Record::text("Foo.Bar.SaveData"); }},
        {"bare class name", [](Record& r) { r.className = Record::text("SaveData"); }},
        {"library name of 127 bytes, one-byte length",
         [](Record& r) { r.libraryName.assign(127, 'a'); }},
        {"library name of 128 bytes, two-byte length",
         [](Record& r) { r.libraryName.assign(128, 'a'); }},
        {"library name of 300 bytes with a version and culture",
         [](Record& r) {
             std::string name = "Carpool.Records, Version=2.1.0.0, Culture=neutral, ";
             // The text before the padding is 51 bytes, so 249 are added to reach 300. The
             // subtraction is unsigned, so that text must stay shorter than 300 bytes.
             name += std::string(300 - name.size(), 'x');
             r.libraryName = Record::text(name);
         }},
        {"library name of 20000 bytes, three-byte length",
         [](Record& r) { r.libraryName.assign(20000, 'z'); }},
        {"non-ASCII UTF-8 library name",
         [](Record& r) { r.libraryName = Record::text("Caf\xC3\xA9.\xE6\xB1\xBD\xE8\xBD\xA6"); }},
        {"other object and library ids",
         [](Record& r) {
             // The ids are free to take other values as long as each pair agrees: the object with
             // the root, and the class with its library.
             r.rootId = r.objectId = 7;
             r.libraryId = r.classLibraryId = 3;
         }},
        {"members in another order",
         [](Record& r) {
             // The swaps move whole members, so names, types and values stay matched. The order
             // becomes coins, level, levelStarts, consent, which puts the one-byte value last and
             // shifts the offsets of the numbers; the decoder has to go by the names and types it
             // read.
             std::swap(r.members[0], r.members[3]);
             std::swap(r.members[1], r.members[2]);
         }},
    };
    for (const Case& c : cases) {
        Record record;
        c.change(record);
        std::string problem;
        const std::optional<SaveData> data = decode(record.bytes(), &problem);
        ASSERT_TRUE(data.has_value()) << c.what << ": " << problem;
        // None of the changes touches a member's value, so the same four values are expected from
        // each case.
        EXPECT_EQ(*data, (SaveData{true, 3, 41, 1250})) << c.what;
    }
}

// Values no game could have saved are read and mended, never refused: the record is the
// player's progress.
TEST(SaveCodec, MendsValuesOutOfTheirRange) {
    // The mended list is compared in full, so both the wording of a message and the order of
    // messages are fixed by these cases.
    struct Case {
        const char* what;
        std::function<void(Record&)> change;
        SaveData expected;
        std::vector<std::string> mended;
    };
    const Case cases[] = {
        {"negative level",
         [](Record& r) { r.members[2].value = Record::int32(-5); },
         {true, 3, 0, 1250},
         {"level -5 is below 0; read as 0"}},
        {"negative level starts and coins",
         [](Record& r) {
             // INT32_MIN has no positive counterpart in 32 bits, which makes it the case to catch
             // mending by negation.
             r.members[1].value = Record::int32(INT32_MIN);
             r.members[3].value = Record::int32(-1);
         },
         {true, 0, 41, 0},
         {"levelStarts -2147483648 is below 0; read as 0", "coins -1 is below 0; read as 0"}},
        {"consent byte 2", [](Record& r) { r.members[0].value = {2}; }, {true, 3, 41, 1250}, {}},
        {"consent byte 255",
         [](Record& r) { r.members[0].value = {255}; },
         {true, 3, 41, 1250},
         {}},
        {"largest values",
         [](Record& r) { r.members[3].value = Record::int32(INT32_MAX); },
         {true, 3, 41, INT32_MAX},
         {}},
    };
    for (const Case& c : cases) {
        Record record;
        c.change(record);
        std::string problem;
        std::vector<std::string> mended;
        const std::optional<SaveData> data = decodeSaveData(record.bytes(), &problem, &mended);
        ASSERT_TRUE(data.has_value()) << c.what << ": " << problem;
        EXPECT_EQ(*data, c.expected) << c.what;
        // A consent byte other than 0 or 1 reads as true without an entry here; only the negative
        // numbers are reported.
        EXPECT_EQ(mended, c.mended) << c.what;
    }
}

TEST(SaveCodec, RejectsDamagedOrForeignRecords) {
    // Each case names a fragment of the expected reason, so a record refused for some other cause
    // fails the test.
    struct Case {
        const char* what;
        std::function<void(Record&)> change;
        const char* problem;  // a fragment of the reason
    };
    const Case cases[] = {
        {"header of another record type", [](Record& r) { r.headerType = 1; },
         "expected stream header"},
        {"format version 2.0", [](Record& r) { r.major = 2; }, "version 2.0"},
        {"format version 1.1", [](Record& r) { r.minor = 1; }, "version 1.1"},
        {"no library record", [](Record& r) { r.libraryType = 5; }, "expected library record"},
        {"system class record instead of a class with types", [](Record& r) { r.classType = 4; },
         "expected class record"},
        {"class record without types", [](Record& r) { r.classType = 3; }, "expected class record"},
        {"end record of another type", [](Record& r) { r.endType = 10; }, "expected end record"},
        {"class of another name",
         [](Record& r) { r.className = Record::text("Carpool.SettingsData"); }, "SaveData"},
        {"class name with a suffix after SaveData",
         [](Record& r) { r.className = Record::text("Carpool.SaveDataV2"); }, "SaveData"},
        {"object that is not the root", [](Record& r) { r.objectId = 2; }, "root id"},
        {"three members", [](Record& r) { r.memberCount = 3; }, "member count 3"},
        {"five members", [](Record& r) { r.memberCount = 5; }, "member count 5"},
        {"no members", [](Record& r) { r.memberCount = 0; }, "member count 0"},
        {"negative member count", [](Record& r) { r.memberCount = -1; }, "member count -1"},
        {"huge member count", [](Record& r) { r.memberCount = INT32_MAX; }, "member count"},
        {"unknown member", [](Record& r) { r.members[3].name = "gems"; }, "unknown member"},
        {"member name in other case", [](Record& r) { r.members[2].name = "Level"; },
         "unknown member"},
        {"member listed twice", [](Record& r) { r.members[1].name = "level"; }, "twice"},
        {"string member", [](Record& r) { r.members[3].binaryType = 1; }, "binary type 1"},
        {"object member", [](Record& r) { r.members[0].binaryType = 2; }, "binary type 2"},
        {"consent flag as Int32",
         [](Record& r) {
             // Type and value change together, so the value block still has the length its types
             // declare. The refusal then has to come from the type and not from a record that ends
             // too early.
             r.members[0].primitiveType = 8;
             r.members[0].value = Record::int32(1);
         },
         "\"privacyPolicyAccepted\" has primitive type 8"},
        {"level as Boolean",
         [](Record& r) {
             // The value shrinks to one byte along with the type, for the same reason as the
             // consent case above.
             r.members[2].primitiveType = 1;
             r.members[2].value = {1};
         },
         "\"level\" has primitive type 1"},
        {"coins as Int64",
         [](Record& r) {
             r.members[3].primitiveType = 9;
             // Pads the four bytes of 1250 with four zeros, which is the same number as a
             // little-endian Int64. Even a value that would fit is refused when its type is not
             // Int32.
             r.members[3].value.resize(8);
         },
         "\"coins\" has primitive type 9"},
        {"class in another library", [](Record& r) { r.classLibraryId = 3; }, "library"},
        {"trailing byte", [](Record& r) { r.trailing = {0}; }, "1 trailing bytes"},
        {"second end record", [](Record& r) { r.trailing = {11}; }, "trailing"},
        {"second record after the first", [](Record& r) { r.trailing = Record().bytes(); },
         "trailing"},
        {"library name not UTF-8",
         [](Record& r) {
             // C0 80 is an overlong form of the zero character, which UTF-8 forbids, so a check of
             // lead and continuation bits alone would let it through.
             r.libraryName = {'a', 0xC0, 0x80};
         },
         "UTF-8"},
        {"member name not UTF-8", [](Record& r) { r.members[3].name = "coins\xFF"; }, "UTF-8"},
    };
    for (const Case& c : cases) {
        Record record;
        c.change(record);
        std::string problem;
        EXPECT_FALSE(decode(record.bytes(), &problem).has_value()) << c.what;
        EXPECT_NE(problem.find(c.problem), std::string::npos)
            << c.what << ": problem was \"" << problem << "\"";
    }
}

// Length prefixes are patched into the bytes of a valid record at the library name.
TEST(SaveCodec, RejectsForgedLengthPrefixesBeforeReadingTheString) {
    const std::vector<uint8_t> valid = Record().bytes();
    // The header is one type byte and four Int32 fields, 17 bytes; adding the library's type byte
    // and id puts the length prefix at byte 22.
    const size_t nameAt = 17 + 1 + 4;  // header record, library record type, library id
    // Guards the offset: if the layout changed, the cases below would patch some other byte.
    ASSERT_EQ(valid[nameAt], 7);       // "Carpool"
    // The one-byte case needs this bound. The record has 128 bytes, so 106 remain from byte 22 on,
    // and 106 fits in a single prefix byte. Once that byte is read only 105 are left, one fewer
    // than it claims.
    ASSERT_LT(valid.size() - nameAt, 0x80u);
    struct Case {
        const char* what;
        std::vector<uint8_t> prefix;
        const char* problem;
    };
    // Four bytes of seven bits fill bits 0 to 27, so a fifth byte may add only three more before
    // the sign bit. With 07 the length is 2147483647, still a valid Int32; with 0F bit 31 would be
    // set. FF 01 is 127 + 128 = 255.
    const Case cases[] = {
        {"largest length the prefix can hold",
         {0xFF, 0xFF, 0xFF, 0xFF, 0x07},
         "truncated library name of 2147483647 bytes"},
        {"one byte more than is left",
         {static_cast<uint8_t>(valid.size() - nameAt)},
         "truncated library name of 106 bytes"},
        {"two-byte prefix past the end", {0xFF, 0x01}, "truncated library name of 255 bytes"},
        {"fifth byte with bits past 31", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, "out of range"},
        {"fifth byte with a continuation bit", {0x80, 0x80, 0x80, 0x80, 0x81}, "out of range"},
        {"six-byte prefix", {0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, "out of range"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes(valid.begin(), valid.begin() + nameAt);
        bytes.insert(bytes.end(), c.prefix.begin(), c.prefix.end());
        // Skips the original one-byte prefix and keeps the rest, so the forged length is the only
        // difference from the valid record.
        bytes.insert(bytes.end(), valid.begin() + nameAt + 1, valid.end());
        std::string problem;
        EXPECT_FALSE(decode(bytes, &problem).has_value()) << c.what;
        EXPECT_NE(problem.find(c.problem), std::string::npos)
            << c.what << ": problem was \"" << problem << "\"";
        // The position reported is where the prefix starts, even when the fault lies in its fifth
        // byte.
        EXPECT_NE(problem.find("at byte 22"), std::string::npos) << c.what << ": " << problem;
    }
}

TEST(SaveCodec, RejectsEveryTruncation) {
    Record longName;
    longName.libraryName.assign(200, 'n');  // truncations inside a two-byte length prefix too
    for (const std::vector<uint8_t>& full :
         {encodeSaveData({true, 3, 41, 1250}), longName.bytes()}) {
        // The whole record must decode first; otherwise the failures below would prove nothing
        // about the cuts.
        ASSERT_TRUE(decode(full).has_value());
        // Starts at the empty input and stops one byte short of the full record, so each field
        // boundary and each position inside a field is tried.
        for (size_t size = 0; size < full.size(); ++size) {
            const std::vector<uint8_t> cut(full.begin(), full.begin() + size);
            std::string problem;
            EXPECT_FALSE(decode(cut, &problem).has_value()) << "size " << size;
            // A cut must be reported as missing data, not as a wrong type or a bad name read from
            // a partial field.
            EXPECT_NE(problem.find("truncated"), std::string::npos)
                << "size " << size << ": " << problem;
        }
    }
}

TEST(SaveCodec, ProblemIsOptional) {
    // Without a place for the reason, a refusal must still return normally.
    EXPECT_FALSE(decodeSaveData({}).has_value());
    std::string problem;
    EXPECT_FALSE(decodeSaveData({}, &problem).has_value());
    // Compared whole, not by fragment, which pins the format of the message including its byte
    // position.
    EXPECT_EQ(problem, "truncated stream header at byte 0");
}

}  // namespace
}  // namespace carpool
