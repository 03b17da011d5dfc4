// The quick parse of plain JSON: what it takes it must build exactly as the full parse
// does (value types too: an unsigned integer is not a signed one), and what the reader
// refuses, or the quick way cannot be sure of, it must leave to the full parse.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/json/json_plain_parse.hpp"

namespace platform::json {
namespace {

using nlohmann::json;

// The same values of the same types in the same order (json's == takes 1 and 1.0 alike).
::testing::AssertionResult sameTree(const json& a, const json& b, const std::string& place) {
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << place << ": " << a.type_name() << " " << a.dump()
                                             << " against " << b.type_name() << " " << b.dump();
    if (a.is_array() || a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << place << ": sizes";
        auto i = a.begin();
        auto j = b.begin();
        for (; i != a.end(); ++i, ++j) {
            const std::string at = a.is_object() ? place + "." + i.key() : place + "[]";
            if (a.is_object() && i.key() != j.key())
                return ::testing::AssertionFailure() << at << ": key " << j.key();
            if (auto same = sameTree(*i, *j, at); !same) return same;
        }
        return ::testing::AssertionSuccess();
    }
    if (a != b)
        return ::testing::AssertionFailure()
               << place << ": " << a.dump() << " against " << b.dump();
    return ::testing::AssertionSuccess();
}

TEST(JsonPlainParse, BuildsWhatTheFullParseBuildsAndLeavesItTheRest) {
    struct Case {
        std::string text;
        bool plain;  // the quick parse takes it
    };
    const std::vector<Case> cases{
        {R"({"a": 1, "b": [true, false, null], "c": {"d": "text with spaces"}})", true},
        {" \t\r\n[ ] ", true},
        {"{}", true},
        {"[0, -0, 7, -7, 123456789012345678, -123456789012345678]", true},
        {"[0.5, -0.5, 1e5, 1E+5, 2.5e-3, -0.0, 0.1, 1e-320, 0.8333334]", true},
        {R"({"z": 1, "a": 2, "m": 3})", true},
        {R"(["a", "", "~!@#$%^&*()_+`-={}[]|:;'<>?,./"])", true},
        // Integers past 18 digits may not fit; the full parse makes them floats.
        {"[1234567890123456789]", false},
        {"[18446744073709551616]", false},
        {"[-9223372036854775809]", false},
        // Refused by the reader or by JSON.
        {R"({"a": 1, "a": 2})", false},
        {"[1e400]", false},
        {"[-1e400]", false},
        {std::string(16, '[') + std::string(16, ']'), true},
        {std::string(17, '[') + std::string(17, ']'), false},
        {"[1,]", false},
        {R"({"a": 1,})", false},
        {"[01]", false},
        {"[-]", false},
        {"[1.]", false},
        {"[.5]", false},
        {"[+1]", false},
        {"[1e]", false},
        {"[tru]", false},
        {"[nulls]", false},
        {"[1] 2", false},
        {"{\"a\" 1}", false},
        {"{a: 1}", false},
        {"[\"open]", false},
        {"[1\v]", false},
        // Escapes and bytes past ASCII are the full parse's to check and decode.
        {R"(["a\nb"])", false},
        {R"(["\u00e9"])", false},
        {"[\"\xc3\xa9\"]", false},
        {"\xef\xbb\xbf[1]", false},
        {"[\"tab\there\"]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        json quick;
        const bool plain = parsePlainJson(c.text, quick);
        EXPECT_EQ(plain, c.plain);
        if (plain) {
            EXPECT_TRUE(sameTree(quick, json::parse(c.text), "top"));
        }
    }
}

// Every data file the game ships is plain, and reads as the full parse reads it.
TEST(JsonPlainParse, EveryShippedDataFileIsPlainAndReadsTheSame) {
    const std::filesystem::path assets = CARPOOL_SOURCE_ASSETS;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    ASSERT_GT(files.size(), 300u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        json quick;
        ASSERT_TRUE(parsePlainJson(text.str(), quick));
        EXPECT_TRUE(sameTree(quick, json::parse(text.str()), "top"));
    }
}

}  // namespace
}  // namespace platform::json
