// Parsing for the JSON reader: nlohmann's tokenizer, driven through its SAX interface so
// that the tree is built here and what it would let through is refused on the way (a key
// given twice, nesting past the limit); NUL bytes are refused before it sees the text,
// since it takes a NUL for the end of the input. Plain text goes the quick way first
// (json_plain_parse), which builds the same tree.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/files/data_limits.hpp"
#include "platform/files/file_service.hpp"
#include "platform/json/json_plain_parse.hpp"
#include "platform/json/json_reader.hpp"

namespace platform::json {

struct Document::State {
    explicit State(std::string file) : problems(std::move(file)) {}
    nlohmann::json root;
    bool parsed = false;
    bool missing = false;
    bool unread = false;
    Problems problems;
};

namespace {

using nlohmann::json;

// nlohmann's messages open with a code that means nothing to a designer:
// "[json.exception.parse_error.101] parse error at line 1, column 2: ...".
std::string plainSyntaxMessage(const std::string& what) {
    std::string text = what;
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find("] ");
        if (close != std::string::npos) text = text.substr(close + 2);
    }
    const std::string prefix = "parse error ";
    // rfind from position 0 can only match at the start, so this is a starts-with test.
    if (text.rfind(prefix, 0) == 0) return "invalid JSON " + text.substr(prefix.size());
    return "invalid JSON: " + text;  // "number overflow parsing '1e400'"
}

// Builds the tree; stops at the first problem, with its place.
class TreeBuilder {
  public:
    explicit TreeBuilder(json& root) : root_(root) {}

    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(json(value)); }
    bool number_integer(json::number_integer_t value) { return add(json(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return add(json(value)); }
    bool number_float(json::number_float_t value, const json::string_t&) {
        return add(json(value));
    }
    bool string(json::string_t& value) { return add(json(std::move(value))); }
    bool binary(json::binary_t&) { return fail(place(), "holds binary data"); }
    bool start_object(std::size_t) { return open(json::object()); }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool end_array() { return close(); }
    bool key(json::string_t& name) {
        // One look-up both finds a second use of the key and makes the new member.
        auto& members = open_.back().value->get_ref<json::object_t&>();
        const auto [at, added] = members.try_emplace(name);
        if (!added) {
            return fail(open_.back().place,
                        "field " + json(name).dump(-1, ' ', false, json::error_handler_t::replace) +
                            " appears twice");
        }
        slot_ = &at->second;
        key_ = name;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        return fail("", plainSyntaxMessage(e.what()));
    }

    const std::string& problem() const { return problem_; }
    const std::string& problemPlace() const { return problemPlace_; }

  private:
    // A container being filled, with its place. The pointer stays valid while it is open, since
    // its parent gets no further items until it closes.
    struct Open {
        json* value;
        std::string place;
    };

    // The place of the value about to be added.
    std::string place() const {
        if (open_.empty()) return "";
        const Open& parent = open_.back();
        // The size of a list is the index of its next item: with three items in "field_bottom",
        // the place is "field_bottom[3]".
        if (parent.value->is_array()) {
            return parent.place + "[" + std::to_string(parent.value->size()) + "]";
        }
        return parent.place.empty() ? key_ : parent.place + "." + key_;
    }

    bool add(json value) {
        insert(std::move(value));
        return true;
    }
    // Puts the value at the root, at the end of the open list or in the slot of the last key, and
    // returns its address in the tree so that open() can fill it further.
    json* insert(json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        json& parent = *open_.back().value;
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        *slot_ = std::move(value);
        return slot_;
    }

    bool open(json container) {
        // Taken before the insert, which would grow a parent list and move the index on by one.
        std::string where = place();
        // open_ counts the containers around the new one, so exactly kMaxJsonDepth levels are
        // accepted and the next is refused.
        if (static_cast<int>(open_.size()) >= limits::kMaxJsonDepth) {
            return fail(where,
                        "nested deeper than " + std::to_string(limits::kMaxJsonDepth) + " levels");
        }
        json* value = insert(std::move(container));
        open_.push_back({value, std::move(where)});
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }
    // Keeps only the first problem; the false it returns is passed on by the callbacks to end the
    // parse.
    bool fail(std::string where, std::string text) {
        if (problem_.empty()) {
            problemPlace_ = std::move(where);
            problem_ = std::move(text);
        }
        return false;
    }

    json& root_;
    std::vector<Open> open_;
    json* slot_ = nullptr;
    std::string key_;
    std::string problem_;
    std::string problemPlace_;
};

// "line 3, column 14" of a byte offset, for a problem found before parsing.
std::string lineAndColumn(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, offset);
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const auto lastBreak = before.rfind('\n');
    const std::size_t column =
        lastBreak == std::string_view::npos ? offset + 1 : offset - lastBreak;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

Document::Document(std::unique_ptr<State> state) : state_(std::move(state)) {}
// These members are defined here because deleting a State needs its full type, which the header
// only declares. A moved-from Document has no state, so it may only be assigned to or destroyed.
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

Document Document::parse(std::string_view text, std::string file) {
    auto state = std::make_unique<State>(std::move(file));
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; })) {
        state->problems.add("", "is empty");
        return Document(std::move(state));
    }
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        state->problems.add("", "holds a NUL byte at " + lineAndColumn(text, nul));
        return Document(std::move(state));
    }
    // The data files are plain JSON; the full parse is for everything else, and words
    // what is wrong with it.
    if (parsePlainJson(text, state->root)) {
        state->parsed = true;
        return Document(std::move(state));
    }
    state->root = nullptr;
    TreeBuilder builder(state->root);
    bool ok = false;
    try {
        ok = json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const json::exception& e) {
        state->problems.add("", plainSyntaxMessage(e.what()));
        return Document(std::move(state));
    }
    if (!ok) {
        state->problems.add(builder.problemPlace(), builder.problem().empty()
                                                        ? std::string("invalid JSON")
                                                        : builder.problem());
        state->root = nullptr;
        return Document(std::move(state));
    }
    state->parsed = true;
    return Document(std::move(state));
}

Document Document::read(const std::filesystem::path& file, std::size_t maxBytes) {
    files::ReadResult content = files::readFile(file, maxBytes);
    if (!content) {
        auto state = std::make_unique<State>(file.string());
        state->missing = content.missing();
        state->unread = true;
        state->problems.add("", content.problem);
        return Document(std::move(state));
    }
    return parse(content.bytes, file.string());
}

bool Document::parsed() const {
    return state_->parsed;
}

bool Document::missing() const {
    return state_->missing;
}

bool Document::unread() const {
    return state_->unread;
}

Value Document::root() {
    // The Value points to the tree and the problem list in the state, so the Document must outlive
    // it and every Value taken from it.
    return Value(state_->parsed ? &state_->root : nullptr, "", &state_->problems);
}

Problems& Document::problems() {
    return state_->problems;
}

const std::vector<std::string>& Document::problemLines() const {
    return state_->problems.lines();
}

}  // namespace platform::json
