/*
 * Looks up fields of a parsed JSON object, checks kind and range, and writes the caller's variable
 * only when the value passes. All lookups go through find and all problems through fail, which
 * share one flag: after the first failure the remaining reads do nothing, so a caller can run a
 * whole list of reads and test ok() once at the end.
 */
#include "shell/json_fields.hpp"

#include <cmath>
#include <limits>

namespace carpool::json_fields {

// Keeps the first problem only; later calls leave the message alone. The constant false lets a
// caller fail and return in one statement.
bool Reader::fail(const std::string& where, const std::string& what) {
    if (ok_ && problem_) *problem_ = where + ": " + what;
    ok_ = false;
    return false;
}

// Null means absent, but also that the parent is not an object or that an earlier read failed.
const nlohmann::json* Reader::find(const nlohmann::json& parent, const char* key) {
    if (!ok_ || !parent.is_object()) return nullptr;
    auto it = parent.find(key);
    return it == parent.end() ? nullptr : &*it;
}

const nlohmann::json* Reader::group(const nlohmann::json& parent, const char* key,
                                    const std::string& where) {
    const nlohmann::json* value = find(parent, key);
    if (value && !value->is_object()) {
        // The path grows with the nesting: key "b" under "a" is reported as "a.b", and a top-level
        // key stands alone.
        fail(where.empty() ? std::string(key) : where + "." + key, "expected an object");
        return nullptr;
    }
    return value;
}

void Reader::read(const nlohmann::json& parent, const char* key, const std::string& where,
                  bool& out) {
    if (const nlohmann::json* value = find(parent, key)) {
        if (!value->is_boolean()) {
            fail(where + "." + key, "expected true or false");
            return;
        }
        out = value->get<bool>();
    }
}

void Reader::read(const nlohmann::json& parent, const char* key, const std::string& where,
                  float& out) {
    if (const nlohmann::json* value = find(parent, key)) {
        // NAN sends a value of the wrong kind into the same failure as an infinite one. The
        // magnitude test is needed as well: 1e39 is finite as a double but beyond what a float can
        // hold.
        double number = value->is_number() ? value->get<double>() : NAN;
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
            fail(where + "." + key, "expected a number");
            return;
        }
        out = static_cast<float>(number);
    }
}

void Reader::read(const nlohmann::json& parent, const char* key, const std::string& where,
                  std::string& out) {
    if (const nlohmann::json* value = find(parent, key)) {
        if (!value->is_string()) {
            fail(where + "." + key, "expected a string");
            return;
        }
        out = value->get<std::string>();
    }
}

namespace {
template <class V>
bool readVector(const nlohmann::json& value, V& out) {
    // The length must match exactly; a longer array is refused, not cut.
    if (!value.is_array() || value.size() != static_cast<std::size_t>(V::length())) return false;
    V parsed;
    for (int i = 0; i < V::length(); ++i) {
        const auto& item = value[static_cast<std::size_t>(i)];
        if (!item.is_number()) return false;
        double number = item.get<double>();
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
            return false;
        parsed[i] = static_cast<float>(number);
    }
    // Assigned only after every element has passed, so [1, "x"] leaves the default whole instead
    // of half replaced.
    out = parsed;
    return true;
}
}  // namespace

void Reader::read(const nlohmann::json& parent, const char* key, const std::string& where,
                  glm::vec2& out) {
    if (const nlohmann::json* value = find(parent, key)) {
        if (!readVector(*value, out)) fail(where + "." + key, "expected [x, y]");
    }
}

void Reader::read(const nlohmann::json& parent, const char* key, const std::string& where,
                  glm::vec4& out) {
    if (const nlohmann::json* value = find(parent, key)) {
        if (!readVector(*value, out)) fail(where + "." + key, "expected [r, g, b, a]");
    }
}

// True only when out was written. Absent and faulty fields both give false, and readEnum then
// skips its own range check.
bool Reader::readInt(const nlohmann::json& parent, const char* key, const std::string& where,
                     int& out) {
    const nlohmann::json* value = find(parent, key);
    if (!value) return false;
    // A value written as 3.0 is refused too, since the library stores it as floating point.
    if (!value->is_number_integer()) {
        fail(where + "." + key, "expected a whole number");
        return false;
    }
    // Unsigned values are compared as unsigned, because one above the signed range could turn
    // negative and pass as a small number. 3000000000 exceeds 2147483647 and is refused.
    bool fits = value->is_number_unsigned()
                    ? value->get<unsigned long long>() <=
                          static_cast<unsigned long long>(std::numeric_limits<int>::max())
                    : value->get<long long>() >= std::numeric_limits<int>::min() &&
                          value->get<long long>() <= std::numeric_limits<int>::max();
    if (!fits) {
        fail(where + "." + key, "out of range");
        return false;
    }
    out = static_cast<int>(value->get<long long>());
    return true;
}

}  // namespace carpool::json_fields
