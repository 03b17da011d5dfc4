// The JSON reader: what parsing refuses that a plain parser takes, the typed reads and
// their messages with the value's place, and both caller policies (refuse on any problem,
// or keep each bad field's default).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/json/json_reader.hpp"

namespace platform::json {
namespace {

// Builds that many lists, each inside the one before: nested(2) is "[[]]". The depth must not be
// negative, because the cast would turn it into a huge length that std::string refuses by
// throwing.
std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Each case is compared by its whole message. A text nested 100000 deep gives the same line as one
// nested 17 deep: the place stops at the first list past the limit, the 17th, which lies sixteen
// [0] steps below the root.
TEST(JsonParse, RefusesWhatAPlainParserLetsThroughWithOneLine) {
    struct Case {
        const char* what;
        // A std::string so that a text can hold a NUL byte. The two NUL cases pass their lengths,
        // 17 and 12; built from the bare literal, both would end after 8 bytes and never show the
        // NUL to the parser.
        std::string text;
        const char* problem;  // the whole line; empty: parses
    };
    const Case cases[] = {
        {"empty", "", "f.json: is empty"},
        {"blank", " \n\t ", "f.json: is empty"},
        {"NUL byte, then more", std::string("{\"a\": 1}\0{\"b\": 2}", 17),
         "f.json: holds a NUL byte at line 1, column 9"},
        {"NUL on a later line", std::string("{\n  \"a\":\0 1}", 12),
         "f.json: holds a NUL byte at line 2, column 7"},
        {"duplicate key", R"({"a": 1, "b": 2, "a": 3})", "f.json: field \"a\" appears twice"},
        {"duplicate key deep down", R"({"list": [{"x": 1}, {"x": 2, "x": 2}]})",
         "f.json: list[1]: field \"x\" appears twice"},
        {"same key in two objects", R"({"p": {"x": 1}, "q": {"x": 1}})", ""},
        {"nested 16 deep", nested(16), ""},
        {"nested 17 deep", nested(17),
         "f.json: [0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]: nested deeper than 16 "
         "levels"},
        {"nested 100000 deep", nested(100000),
         "f.json: [0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]: nested deeper than 16 "
         "levels"},
        {"syntax error", "{\"a\": }",
         "f.json: invalid JSON at line 1, column 7: syntax error while parsing value - "
         "unexpected '}'; expected '[', '{', or a literal"},
        {"second value", "{} {}",
         "f.json: invalid JSON at line 1, column 4: syntax error while parsing value - "
         "unexpected '{'; expected end of input"},
        {"number too large for a double", "[1e400]",
         "f.json: invalid JSON: number overflow parsing '1e400'"},
        {"not UTF-8", "[\"\xC0\x80\"]",
         "f.json: invalid JSON at line 1, column 3: syntax error while parsing value - invalid "
         "string: ill-formed UTF-8 byte; last read: '\"\xC0'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Document doc = Document::parse(c.text, "f.json");
        // Wrapped in a std::string to compare contents; comparing the bare pointer with "" would
        // compare addresses.
        if (std::string(c.problem).empty()) {
            EXPECT_TRUE(doc.parsed());
            EXPECT_TRUE(doc.problemLines().empty());
        } else {
            EXPECT_FALSE(doc.parsed());
            // A refused document still gives a root, but one that is not present.
            EXPECT_FALSE(doc.root().present());
            // Compares the whole list, so a second line about the same text fails the test too.
            EXPECT_EQ(doc.problemLines(), std::vector<std::string>{c.problem});
        }
    }
}

// Every read here must fail and add exactly one line. The lines are expected in the order of the
// calls, not of the fields in the text, so a read that is moved or added needs its line at the
// same position.
TEST(JsonRead, EachReadNamesThePlaceAndTheProblem) {
    Document doc = Document::parse(R"({
        "flag": 1, "count": 1.5, "big": 4294967296, "small": -3, "name": "a\u0000b",
        "point": [1, "2"], "pair": [1, 2, 3], "colour": [1, 0, 2, 1], "kind": 7,
        "list": [1, 2, 3], "real": 1e300, "group": [], "word": false
    })",
                                   "f.json");
    // Reads of absent values report nothing, so had the parse failed, the reads below would all
    // come back empty and only the list of lines would show it.
    ASSERT_TRUE(doc.parsed());
    Value root = doc.root();
    EXPECT_FALSE(root.field("flag").boolean());
    EXPECT_FALSE(root.field("count").integer());
    // 4294967296 is 2^32, which cut down to 32 bits would be 0; the range has to be checked on the
    // wide value.
    EXPECT_FALSE(root.field("big").integer());
    EXPECT_FALSE(root.field("small").integer(0, 10));
    EXPECT_FALSE(root.field("name").text());
    EXPECT_FALSE(root.field("point").vec2());
    EXPECT_FALSE(root.field("pair").vec2());
    // Only the third item is outside 0 to 1, and the place names it by its index from zero:
    // colour[2].
    EXPECT_FALSE(root.field("colour").colour());
    // Accepts 1 alone, so the 7 in "kind" has no enumerator. The message is made of that number
    // and the description given to enumeration().
    const auto fromInt = [](int n) { return n == 1 ? std::optional<int>(1) : std::nullopt; };
    EXPECT_FALSE(root.field("kind").enumeration<int>(fromInt, "a Kind (1 only)"));
    EXPECT_FALSE(root.field("list").list(2));
    // 1e300 fits a double, so parsing takes it, but it is far above the largest float, about
    // 3.4e38.
    EXPECT_FALSE(root.field("real").number());
    EXPECT_FALSE(root.field("group").object());
    EXPECT_FALSE(root.field("word").text());
    EXPECT_EQ(doc.problemLines(), (std::vector<std::string>{
                                      "f.json: flag: expected true or false, found the integer 1",
                                      "f.json: count: expected an integer, found the number 1.5",
                                      "f.json: big: 4294967296 is not between -2147483648 and "
                                      "2147483647",
                                      "f.json: small: -3 is not between 0 and 10",
                                      "f.json: name: holds a NUL character (\\u0000)",
                                      "f.json: point[1]: expected a number, found a string",
                                      "f.json: pair: expected [x, y], found a list of 3 items",
                                      "f.json: colour[2]: 2 is not between 0 and 1",
                                      "f.json: kind: 7 is not a Kind (1 only)",
                                      "f.json: list: has 3 items, more than the 2 allowed",
                                      "f.json: real: 1e+300 is out of range",
                                      "f.json: group: expected an object, found an empty list",
                                      "f.json: word: expected a string, found false",
                                  }));
}

TEST(JsonRead, GoodValuesReadAndAbsentOnesAreNoProblem) {
    Document doc = Document::parse(
        R"({"a": {"b": [{"x": 2147483647}, {"x": -2147483648}]}, "c": [0.5, 1], "t": "é"})",
        "f.json");
    Value root = doc.root();
    // Two items under a limit of 2: the limit itself is allowed.
    const auto items = root.field("a").field("b").list(2);
    // Stops the test here on failure, because the next lines dereference items.
    ASSERT_TRUE(items);
    EXPECT_EQ((*items)[1].field("x").place(), "a.b[1].x");
    // This and the next line read the two ends of the int range, which both count as inside it.
    EXPECT_EQ((*items)[0].field("x").integer(), 2147483647);
    EXPECT_EQ((*items)[1].field("x").integer(), -2147483648);
    EXPECT_EQ(root.field("c").vec2(), glm::vec2(0.5f, 1.0f));
    EXPECT_EQ(root.field("t").text(), "é");
    EXPECT_FALSE(root.field("missing").present());
    EXPECT_FALSE(root.field("missing").integer());
    // "b" is a list, not an object. Asking it for a field gives an absent value and, as the last
    // check shows, no problem line.
    EXPECT_FALSE(root.field("a").field("b").field("c").present());
    EXPECT_TRUE(doc.problemLines().empty());
}

TEST(JsonRead, RequiredAndUnknownFieldsAreEachOneProblem) {
    Document doc = Document::parse(R"({"x": 1, "colour": 2, "z": {"w": 0}})", "f.json");
    Value root = doc.root();
    // Does not stop at the first missing field: "y" and "color" each get a line.
    EXPECT_FALSE(root.requireFields({"x", "y", "color"}));
    // Reports only "colour". The allowed names "y" and "color" are absent, which is no concern of
    // this check, and the "w" inside "z" is not looked at, since only the object's own fields are
    // compared.
    EXPECT_FALSE(root.onlyFields({"x", "y", "color", "z"}));
    EXPECT_TRUE(root.field("z").onlyFields({"w"}));
    EXPECT_EQ(doc.problemLines(), (std::vector<std::string>{
                                      "f.json: missing field \"y\"",
                                      "f.json: missing field \"color\"",
                                      "f.json: unknown field \"colour\"",
                                  }));
}

// The fallback policy: every bad field keeps its default and is one problem; the good
// fields around it are read.
TEST(JsonRead, FieldByFieldAFieldThatDoesNotFitKeepsItsValue) {
    Document doc = Document::parse(
        R"({"on": "yes", "size": 3, "speed": "fast", "name": "n", "at": [1, 2, 3], "tint": [0, 0, 0]})",
        "f.json");
    Value root = doc.root();
    // The starting values differ from what the text holds, so a kept default can be told from a
    // value that was read.
    bool on = true;
    int size = 1;
    float speed = 2.0f;
    std::string name = "d";
    glm::vec3 at(0.0f);
    glm::vec4 tint(1.0f);
    root.read("on", on);
    root.read("size", size);
    root.read("speed", speed);
    root.read("name", name);
    root.read("at", at);
    // Three items where four are needed: the colour is refused as a whole, and tint keeps all four
    // of its ones.
    root.readColour("tint", tint);
    // Reads into size after it became 3. An absent field must neither change it nor add a line.
    root.read("absent", size);
    EXPECT_TRUE(on);
    EXPECT_EQ(size, 3);
    EXPECT_EQ(speed, 2.0f);
    EXPECT_EQ(name, "n");
    EXPECT_EQ(at, glm::vec3(1, 2, 3));
    EXPECT_EQ(tint, glm::vec4(1.0f));
    EXPECT_EQ(doc.problemLines(),
              (std::vector<std::string>{
                  "f.json: on: expected true or false, found a string",
                  "f.json: speed: expected a number, found a string",
                  "f.json: tint: expected a colour [r, g, b, a], found a list of 3 items",
              }));
}

// A field-by-field read takes a value in one step when it fits; it must take what the
// checked read takes, and leave and report what that one refuses, word for word.
TEST(JsonRead, FieldByFieldReadsTakeAndRefuseWhatTheCheckedReadsDo) {
    enum class Kind { Integer, Number, Colour, Enumeration };
    struct Case {
        const char* value;
        Kind kind;
    };
    // Many values sit just past a limit or would wrap into range: 4294967298 is 2^32 + 2, which
    // cut to 32 bits becomes 2, the one number fromInt accepts. The test asserts only that both
    // ways agree, not which answer is right; the tests above pin that.
    const std::vector<Case> cases{
        {"2147483647", Kind::Integer},
        {"-2147483648", Kind::Integer},
        {"2147483648", Kind::Integer},
        {"-2147483649", Kind::Integer},
        {"4294967296", Kind::Integer},
        {"1.0", Kind::Integer},
        {"\"3\"", Kind::Integer},
        {"null", Kind::Integer},
        {"0.25", Kind::Number},
        {"-7", Kind::Number},
        {"18446744073709551615", Kind::Number},
        {"1e39", Kind::Number},
        {"-1e300", Kind::Number},
        {"true", Kind::Number},
        {"[0, 0.5, 1, 1]", Kind::Colour},
        {"[1, 0, 2, 1]", Kind::Colour},
        {"[-0.01, 0, 0, 1]", Kind::Colour},
        {"[1, \"0\", 0, 1]", Kind::Colour},
        {"[1, 1, 1]", Kind::Colour},
        {"[1, 1, 1, 1, 1]", Kind::Colour},
        {"{\"r\": 1}", Kind::Colour},
        {"[1e39, 0, 0, 1]", Kind::Colour},
        {"2", Kind::Enumeration},
        {"7", Kind::Enumeration},
        {"-1", Kind::Enumeration},
        {"2.0", Kind::Enumeration},
        {"4294967298", Kind::Enumeration},
    };
    // Maps 2 to 20, so storing the raw integer instead of the converted value would show.
    const auto fromInt = [](int n) { return n == 2 ? std::optional<int>(20) : std::nullopt; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string text = std::string(R"({"v": )") + c.value + "}";
        // Two documents of the same text, one for each way of reading, keep the problem lines
        // apart so they can be compared at the end.
        Document quick = Document::parse(text, "f.json");
        Document checked = Document::parse(text, "f.json");
        // An unparsed text would leave both sides at their starting values with equal problem
        // lines, and the comparison would pass without testing a read.
        ASSERT_TRUE(quick.parsed());
        const Value q = quick.root();
        const Value v = checked.root().field("v");
        switch (c.kind) {
            case Kind::Integer: {
                // Both sides start at -5, which no case yields. Equal results therefore mean that
                // both refused or both took the same value.
                int a = -5, b = -5;
                q.read("v", a);
                if (auto n = v.integer()) b = *n;
                EXPECT_EQ(a, b);
                break;
            }
            case Kind::Number: {
                float a = -5.0f, b = -5.0f;
                q.read("v", a);
                if (auto n = v.number()) b = *n;
                EXPECT_EQ(a, b);
                break;
            }
            case Kind::Colour: {
                glm::vec4 a(-5.0f), b(-5.0f);
                // A read that wrote some channels before meeting a bad one would leave a mix, such
                // as 1, 0, -5, -5 for [1, 0, 2, 1], and differ from the untouched b.
                q.readColour("v", a);
                if (auto n = v.colour()) b = *n;
                EXPECT_EQ(a, b);
                break;
            }
            case Kind::Enumeration: {
                int a = -5, b = -5;
                q.readEnum("v", a, fromInt, "a Kind (2 only)");
                if (auto n = v.enumeration<int>(fromInt, "a Kind (2 only)")) b = *n;
                EXPECT_EQ(a, b);
                break;
            }
        }
        // Equal values alone would not show a refusal that went unreported, or a line added for a
        // value that was taken.
        EXPECT_EQ(quick.problemLines(), checked.problemLines());
    }
}

}  // namespace
}  // namespace platform::json
