#pragma once
// The one reader of the game's JSON data files (level assets, scene data, the level list,
// settings, text styles). Parsing refuses what a plain parser lets through: NUL bytes, a
// key given twice, nesting deeper than limits::kMaxJsonDepth. Typed reads check each value
// and know its place ("field_bottom[3].x"). Every problem is kept as "<file>: <place>:
// <problem>", so a caller lists them all and picks its policy: refuse the whole file on
// any problem, or keep the default of each bad field (the `read` helpers).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

namespace platform::json {

// The problems found in one file, in the order found.
class Problems {
  public:
    explicit Problems(std::string file) : file_(std::move(file)) {}
    // Adds "<file>: <place>: <problem>", or "<file>: <problem>" when the place is empty.
    void add(std::string_view place, std::string_view problem);
    const std::vector<std::string>& lines() const { return lines_; }
    bool empty() const { return lines_.empty(); }
    const std::string& file() const { return file_; }

  private:
    std::string file_;
    std::vector<std::string> lines_;
};

// One value of a document with its place. An absent field is a Value that is not
// present(); reading it gives none without a problem, so absent and bad can be told apart.
// Each read reports a value of the wrong kind or out of range at its place and gives none.
class Value {
  public:
    Value(const nlohmann::json* json, std::string place, Problems* problems)
        : json_(json), place_(std::move(place)), problems_(problems) {}

    bool present() const { return json_ != nullptr; }
    const std::string& place() const { return place_; }
    // Reports a problem at this place.
    void problem(std::string_view text) const;

    // The kind, without a problem when it is another.
    bool isObject() const;
    bool isList() const;

    // Objects.
    bool object() const;
    Value field(std::string_view key) const;
    // Reports each field not among `known`; true when there is none.
    bool onlyFields(std::initializer_list<std::string_view> known) const;
    // Reports each of `required` that is absent; true when all are there.
    bool requireFields(std::initializer_list<std::string_view> required) const;

    // A list of at most maxItems values, each with its place ("field_top[2]").
    std::optional<std::vector<Value>> list(std::size_t maxItems) const;
    // The list's item at `index` (not present() past the end or when this is no list).
    Value item(std::size_t index) const;

    std::optional<bool> boolean() const;
    std::optional<std::int32_t> integer(
        std::int64_t min = std::numeric_limits<std::int32_t>::min(),
        std::int64_t max = std::numeric_limits<std::int32_t>::max()) const;
    // A finite number that fits a float.
    std::optional<float> number() const;
    // A string without NUL characters (a "\u0000" would cut a file name when it is opened).
    std::optional<std::string> text() const;
    std::optional<glm::vec2> vec2() const;  // [x, y]
    std::optional<glm::vec3> vec3() const;  // [x, y, z]
    // [r, g, b, a], each channel from 0 to 1.
    std::optional<glm::vec4> colour() const;
    // An enumeration stored as its integer value; `fromInt` gives none for an unknown
    // value, and `what` names the type for the message ("a Design (0 Stickman or 1 Car)").
    template <class E, class FromInt>
    std::optional<E> enumeration(FromInt fromInt, std::string_view what) const {
        const std::optional<std::int32_t> n = integer();
        if (!n) return std::nullopt;
        std::optional<E> value = fromInt(*n);
        if (!value) problem(std::to_string(*n) + " is not " + std::string(what));
        return value;
    }

    // Field by field with fallback: `out` takes the field `key` of this object when it is
    // present and fits, and keeps its value otherwise (a bad value is reported).
    void read(std::string_view key, bool& out) const;
    void read(std::string_view key, int& out) const;
    void read(std::string_view key, float& out) const;
    void read(std::string_view key, std::string& out) const;
    void read(std::string_view key, glm::vec2& out) const;
    void read(std::string_view key, glm::vec3& out) const;
    void readColour(std::string_view key, glm::vec4& out) const;
    template <class E, class FromInt>
    void readEnum(std::string_view key, E& out, FromInt fromInt, std::string_view what) const {
        if (const std::optional<std::int32_t> n = plainInteger(key)) {
            if (std::optional<E> value = fromInt(*n)) {
                out = *value;
                return;
            }
        }
        if (std::optional<E> value = field(key).enumeration<E>(fromInt, what)) out = *value;
    }

  private:
    // The reads above take a good value without making the field's Value (its place is
    // a string built per field); anything else goes the checked way, which words the
    // problem. These give none, and report nothing, for an absent or bad field.
    const nlohmann::json* member(std::string_view key) const;
    std::optional<std::int32_t> plainInteger(std::string_view key) const;

    const nlohmann::json* json_;
    std::string place_;
    Problems* problems_;
};

// A parsed file. Its values point into it, so it is kept while they are read.
class Document {
  public:
    // Parses JSON text; `file` labels the messages.
    static Document parse(std::string_view text, std::string file);
    // Reads the file through the file service, refusing more than maxBytes, and parses it.
    static Document read(const std::filesystem::path& file, std::size_t maxBytes);

    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;
    ~Document();

    // False when there is nothing to read: the file is missing, unreadable or not JSON,
    // and its one problem says why.
    bool parsed() const;
    // The file does not exist (a case some callers treat as quietly as an absent field).
    bool missing() const;
    // The file could not be read at all (missing, refused by the file service); its
    // contents were never seen.
    bool unread() const;
    // The top value; not present() unless parsed().
    Value root();
    Problems& problems();
    const std::vector<std::string>& problemLines() const;

  private:
    struct State;
    explicit Document(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace platform::json
