// Typed reads of the JSON reader: each checks the kind and range of one value and words
// its problem the same way for every file ("expected a number, found a string").

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/json/json_reader.hpp"

namespace platform::json {

namespace {

using nlohmann::json;

// Going through dump() adds the quotes and escapes quotes and control characters inside the key.
// The replace handler matters because dump() by default throws on invalid UTF-8; here such bytes
// become a replacement character and the problem still gets worded.
std::string jsonString(std::string_view text) {
    return json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
}

// What a value is, for "expected ..., found <this>".
std::string describe(const json& value) {
    // Numbers and booleans are shown with their value, but a string is just named, so its length
    // and encoding cannot spoil the message.
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "the integer " + value.dump();
        case json::value_t::number_float:
            return "the number " + value.dump();
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            if (value.empty()) return "an empty list";
            return "a list of " + std::to_string(value.size()) +
                   (value.size() == 1 ? " item" : " items");
        case json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

// The callers have checked present() before coming here, because j is dereferenced straight away.
// It must be the same json that value wraps, since the items are read through value.
template <int N>
std::optional<glm::vec<N, float>> numbers(const Value& value, const json* j, const char* expected) {
    if (!j->is_array() || j->size() != static_cast<std::size_t>(N)) {
        value.problem(std::string("expected ") + expected + ", found " + describe(*j));
        return std::nullopt;
    }
    // The check above already settled the kind and the size, so list(N) has no reason left to
    // refuse and the result is dereferenced untested.
    std::optional<std::vector<Value>> items = value.list(N);
    glm::vec<N, float> out(0.0f);
    bool ok = true;
    for (int i = 0; i < N; ++i) {
        // The loop goes on after a bad element, so [1, "a", null] gets its problems reported in
        // one run, with the place of the element, such as pos[1], in front.
        const std::optional<float> n = (*items)[static_cast<std::size_t>(i)].number();
        ok = ok && n.has_value();
        if (n) out[i] = *n;
    }
    if (!ok) return std::nullopt;
    return out;
}

// Whether an integer of the tree lies in [min, max]; unsigned ones compared as unsigned.
bool integerFits(const json& j, std::int64_t min, std::int64_t max) {
    // Read as signed, 18446744073709551615 would turn into -1 and pass for a range of -5 to 5. The
    // tests on the signs of max and min guard the opposite cast: a max of -1 made unsigned would
    // let everything through.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        return max >= 0 && u <= static_cast<std::uint64_t>(max) &&
               (min <= 0 || u >= static_cast<std::uint64_t>(min));
    }
    const auto v = j.get<std::int64_t>();
    return v >= min && v <= max;
}

// A number of the tree as a float, or none when it is not finite or beyond a float's range.
std::optional<float> asFloat(const json& j) {
    const double value = j.get<double>();
    // Tested while still a double, because converting a value beyond the float range is undefined.
    // 1e39 gives none, whereas a tiny 1e-50 is in range and becomes 0.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(value);
}

// A number that number() takes as it is, as that float; none for anything it reports.
std::optional<float> plainNumber(const json* j) {
    // Stays silent on a refusal; the caller then repeats the read through the reporting method.
    // Null is accepted so that the result of member() can be passed in directly.
    if (!j || !j->is_number()) return std::nullopt;
    return asFloat(*j);
}

}  // namespace

// A line reads "<file_>: wheels[2].size: <problem>". For the root value the place is empty and its
// part is left out, colon included.
void Problems::add(std::string_view place, std::string_view problem) {
    std::string line = file_ + ": ";
    if (!place.empty()) line += std::string(place) + ": ";
    line += problem;
    lines_.push_back(std::move(line));
}

// Can be const because the line goes to the Problems object behind the pointer, which field() and
// item() hand on to the values they make.
void Value::problem(std::string_view text) const {
    problems_->add(place_, text);
}

// A silent test, unlike object(), which reports a wrong kind.
bool Value::isObject() const {
    return json_ && json_->is_object();
}

bool Value::isList() const {
    return json_ && json_->is_array();
}

bool Value::object() const {
    if (!present()) return false;
    if (!json_->is_object()) {
        problem("expected an object, found " + describe(*json_));
        return false;
    }
    return true;
}

// Gives a Value even when the key is missing or this is no object; it then wraps null but still
// knows its place. At the root the place is "a", one level down "a.b".
Value Value::field(std::string_view key) const {
    std::string place = place_.empty() ? std::string(key) : place_ + "." + std::string(key);
    return Value(member(key), std::move(place), problems_);
}

bool Value::onlyFields(std::initializer_list<std::string_view> known) const {
    // A value of another kind has no fields that could be unknown, so it passes here; reporting
    // the kind is left to object(). requireFields() answers false in the same case, also without a
    // line.
    if (!json_ || !json_->is_object()) return true;
    bool ok = true;
    for (const auto& item : json_->items()) {
        if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
            problem("unknown field " + jsonString(item.key()));
            ok = false;
        }
    }
    return ok;
}

bool Value::requireFields(std::initializer_list<std::string_view> required) const {
    if (!json_ || !json_->is_object()) return false;
    bool ok = true;
    for (std::string_view key : required) {
        // A key whose value is null counts as there; what it holds is judged when it is read.
        if (!json_->contains(key)) {
            problem("missing field " + jsonString(key));
            ok = false;
        }
    }
    return ok;
}

std::optional<std::vector<Value>> Value::list(std::size_t maxItems) const {
    if (!present()) return std::nullopt;
    if (!json_->is_array()) {
        problem("expected a list, found " + describe(*json_));
        return std::nullopt;
    }
    // Refused as a whole, before room is reserved for the items, rather than cut down to maxItems.
    if (json_->size() > maxItems) {
        problem("has " + std::to_string(json_->size()) + " items, more than the " +
                std::to_string(maxItems) + " allowed");
        return std::nullopt;
    }
    std::vector<Value> items;
    items.reserve(json_->size());
    for (std::size_t i = 0; i < json_->size(); ++i) items.push_back(item(i));
    return items;
}

Value Value::item(std::size_t index) const {
    // The const operator[] of the library does not check the index, so it is checked here. Past
    // the end the result wraps null, with a place such as items[7].
    const bool inside = json_ && json_->is_array() && index < json_->size();
    return Value(inside ? &(*json_)[index] : nullptr, place_ + "[" + std::to_string(index) + "]",
                 problems_);
}

std::optional<bool> Value::boolean() const {
    if (!present()) return std::nullopt;
    if (!json_->is_boolean()) {
        problem("expected true or false, found " + describe(*json_));
        return std::nullopt;
    }
    return json_->get<bool>();
}

std::optional<std::int32_t> Value::integer(std::int64_t min, std::int64_t max) const {
    if (!present()) return std::nullopt;
    // True for signed and unsigned integers alike, but not for 5.0, which is reported as a number.
    if (!json_->is_number_integer()) {
        problem("expected an integer, found " + describe(*json_));
        return std::nullopt;
    }
    if (!integerFits(*json_, min, max)) {
        problem(json_->dump() + " is not between " + std::to_string(min) + " and " +
                std::to_string(max));
        return std::nullopt;
    }
    // The range check covers this narrowing as long as the caller's min and max lie within 32 bits
    // themselves.
    return static_cast<std::int32_t>(json_->get<std::int64_t>());
}

std::optional<float> Value::number() const {
    if (!present()) return std::nullopt;
    if (!json_->is_number()) {
        problem("expected a number, found " + describe(*json_));
        return std::nullopt;
    }
    const std::optional<float> value = asFloat(*json_);
    if (!value) problem(json_->dump() + " is out of range");
    return value;
}

std::optional<std::string> Value::text() const {
    if (!present()) return std::nullopt;
    if (!json_->is_string()) {
        problem("expected a string, found " + describe(*json_));
        return std::nullopt;
    }
    const auto& value = json_->get_ref<const std::string&>();
    if (value.find('\0') != std::string::npos) {
        problem("holds a NUL character (\\u0000)");
        return std::nullopt;
    }
    return value;
}

std::optional<glm::vec2> Value::vec2() const {
    if (!present()) return std::nullopt;
    return numbers<2>(*this, json_, "[x, y]");
}

std::optional<glm::vec3> Value::vec3() const {
    if (!present()) return std::nullopt;
    return numbers<3>(*this, json_, "[x, y, z]");
}

std::optional<glm::vec4> Value::colour() const {
    if (!present()) return std::nullopt;
    std::optional<glm::vec4> c = numbers<4>(*this, json_, "a colour [r, g, b, a]");
    if (!c) return std::nullopt;
    bool ok = true;
    for (std::size_t i = 0; i < 4; ++i) {
        // The rounded float is compared, so 1.00000001 becomes 1 and passes.
        if (!((*c)[static_cast<int>(i)] >= 0.0f && (*c)[static_cast<int>(i)] <= 1.0f)) {
            // Reported at the component, such as tint[3], and printed from the tree, so 1.1 does
            // not appear with float rounding digits.
            item(i).problem((*json_)[i].dump() + " is not between 0 and 1");
            ok = false;
        }
    }
    if (!ok) return std::nullopt;
    return c;
}

// Null means no such key or no object. A key set to JSON null gives a pointer to that null value
// instead.
const json* Value::member(std::string_view key) const {
    if (!json_ || !json_->is_object()) return nullptr;
    const auto it = json_->find(key);
    return it == json_->end() ? nullptr : &*it;
}

// The quiet counterpart of integer(): it builds no place and reports nothing, whatever the reason
// for refusing.
std::optional<std::int32_t> Value::plainInteger(std::string_view key) const {
    const json* j = member(key);
    if (!j || !j->is_number_integer() ||
        !integerFits(*j, std::numeric_limits<std::int32_t>::min(),
                     std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(j->get<std::int64_t>());
}

// As in the other read() overloads, out is left alone unless a good value was found, so a default
// set beforehand survives.
void Value::read(std::string_view key, bool& out) const {
    if (auto v = field(key).boolean()) out = *v;
}
// The common case is settled without building a place string. Whatever plainInteger() refuses is
// read again through field(), which can word the problem.
void Value::read(std::string_view key, int& out) const {
    if (const std::optional<std::int32_t> n = plainInteger(key)) {
        out = *n;
        return;
    }
    if (auto v = field(key).integer()) out = *v;
}
void Value::read(std::string_view key, float& out) const {
    if (const std::optional<float> n = plainNumber(member(key))) {
        out = *n;
        return;
    }
    if (auto v = field(key).number()) out = *v;
}
void Value::read(std::string_view key, std::string& out) const {
    if (auto v = field(key).text()) out = std::move(*v);
}
void Value::read(std::string_view key, glm::vec2& out) const {
    if (auto v = field(key).vec2()) out = *v;
}
void Value::read(std::string_view key, glm::vec3& out) const {
    if (auto v = field(key).vec3()) out = *v;
}
void Value::readColour(std::string_view key, glm::vec4& out) const {
    // Tries the good case first and quietly. For [0.2, 0.4, 1.5, 1] the loop stops at the third
    // number, the partly filled c is dropped, and colour() below reads the list anew and reports
    // item [2]; out keeps its old value.
    if (const json* j = member(key); j && j->is_array() && j->size() == 4) {
        glm::vec4 c(0.0f);
        bool plain = true;
        for (int i = 0; i < 4 && plain; ++i) {
            const std::optional<float> n = plainNumber(&(*j)[static_cast<std::size_t>(i)]);
            plain = n && *n >= 0.0f && *n <= 1.0f;
            if (plain) c[i] = *n;
        }
        if (plain) {
            out = c;
            return;
        }
    }
    if (auto v = field(key).colour()) out = *v;
}

}  // namespace platform::json
