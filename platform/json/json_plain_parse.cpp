/*
 * Parses JSON in one forward pass by recursive descent, writing each value straight into its place
 * in the tree. The methods share one cursor, at_, which moves only forward up to end_. A method
 * that returns false ends the whole parse: each caller passes the false up, and nothing is rewound
 * or cleaned up.
 */
#include "platform/json/json_plain_parse.hpp"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/files/data_limits.hpp"

namespace platform::json {

namespace {

using nlohmann::json;

class PlainParser {
  public:
    explicit PlainParser(std::string_view text)
        : at_(text.data()), end_(text.data() + text.size()) {}

    bool document(json& out) {
        skipSpace();
        if (!value(out, 0)) return false;
        skipSpace();
        // Text left after the value declines the whole: `1 2` stops at the 2.
        return at_ == end_;
    }

  private:
    // The full parse's whitespace.
    void skipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }
    // Moves only on a match, so a caller can try ',' and then the closing bracket at the same
    // spot.
    bool next(char c) {
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }

    // `depth` counts the lists and objects around the value, as the reader's limit does.
    bool value(json& out, int depth) {
        if (at_ == end_) return false;
        switch (*at_) {
            case '{':
                return object(out, depth);
            case '[':
                return list(out, depth);
            case '"': {
                std::string text;
                if (!string(text)) return false;
                out = std::move(text);
                return true;
            }
            case 't':
                // Set before the word is checked; on a mismatch the parse fails and `out` no
                // longer matters.
                out = true;
                return word("true");
            case 'f':
                out = false;
                return word("false");
            case 'n':
                out = nullptr;
                return word("null");
            default:
                return number(out);
        }
    }

    bool word(std::string_view w) {
        // The length is compared first, so a cut-off `tru` at the end is not read past end_.
        if (static_cast<std::size_t>(end_ - at_) < w.size() || std::string_view(at_, w.size()) != w)
            return false;
        at_ += w.size();
        return true;
    }

    bool object(json& out, int depth) {
        // The outermost container has depth 0, so exactly kMaxJsonDepth levels pass. The check
        // also bounds the recursion.
        if (depth >= limits::kMaxJsonDepth) return false;
        ++at_;
        out = json::object();
        auto& members = out.get_ref<json::object_t&>();
        skipSpace();
        if (next('}')) return true;
        for (;;) {
            skipSpace();
            std::string key;
            if (at_ == end_ || *at_ != '"' || !string(key)) return false;
            skipSpace();
            if (!next(':')) return false;
            skipSpace();
            const auto [member, added] = members.try_emplace(std::move(key));
            // The member is created as null and filled in place. A key already there gives `added`
            // false, and its value is not parsed.
            if (!added || !value(member->second, depth + 1)) return false;
            skipSpace();
            // After a comma the loop demands another key, so `{"a":1,}` is declined at the brace.
            if (next(',')) continue;
            return next('}');
        }
    }

    bool list(json& out, int depth) {
        if (depth >= limits::kMaxJsonDepth) return false;
        ++at_;
        out = json::array();
        auto& items = out.get_ref<json::array_t&>();
        skipSpace();
        if (next(']')) return true;
        for (;;) {
            skipSpace();
            // The nested parse touches only this last item, so the list cannot grow and move it
            // meanwhile. In `[1,]` the bracket reaches number(), which declines it.
            items.emplace_back();
            if (!value(items.back(), depth + 1)) return false;
            skipSpace();
            if (next(',')) continue;
            return next(']');
        }
    }

    // Printable ASCII only: escapes and other bytes are the full parse's to check.
    bool string(std::string& out) {
        // Steps over the opening quote, which the caller has already seen.
        const char* from = ++at_;
        for (; at_ != end_; ++at_) {
            const char c = *at_;
            if (c == '"') {
                out.assign(from, at_);
                ++at_;
                return true;
            }
            // Works whether char is signed or not: a byte past ASCII is either negative, and so
            // below 0x20, or above 0x7e.
            if (c < 0x20 || c > 0x7e || c == '\\') return false;
        }
        return false;
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // As the full parse types numbers: an integer without a sign is unsigned, one with a
    // minus sign signed, anything with a fraction or an exponent a double (strtod's).
    bool number(json& out) {
        const char* from = at_;
        const bool negative = next('-');
        const char* digits = at_;
        if (at_ == end_ || !digit(*at_)) return false;
        // A leading zero stands alone: in `01` the cursor stops at the 1, which the caller then
        // finds where a comma, a closing bracket or the end should be.
        if (*at_ == '0') {
            ++at_;
        } else {
            while (at_ != end_ && digit(*at_)) ++at_;
        }
        const std::size_t count = static_cast<std::size_t>(at_ - digits);
        bool whole = true;
        if (at_ != end_ && *at_ == '.') {
            whole = false;
            ++at_;
            if (at_ == end_ || !digit(*at_)) return false;
            while (at_ != end_ && digit(*at_)) ++at_;
        }
        // An exponent makes a double even when the value is whole: `1e2` gives 100.0, not the
        // integer 100.
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            whole = false;
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (at_ == end_ || !digit(*at_)) return false;
            while (at_ != end_ && digit(*at_)) ++at_;
        }
        if (whole) {
            // 18 digits always fit; longer ones may not, which the full parse sorts out.
            if (count > 18) return false;
            // At most 999999999999999999, which is below 2^63, so neither the signed cast nor the
            // negation overflows. For `-42`, n goes 4, 42 and is stored as -42.
            std::uint64_t n = 0;
            for (const char* d = digits; d != at_; ++d)
                n = n * 10 + static_cast<unsigned>(*d - '0');
            if (negative)
                out = -static_cast<json::number_integer_t>(n);
            else
                out = static_cast<json::number_unsigned_t>(n);
            return true;
        }
        // strtod reads the locale's decimal point; the full parse swaps it in for '.'.
        const char* point = std::localeconv()->decimal_point;
        if (!point || point[0] != '.' || point[1] != '\0') return false;
        // strtod needs a terminating NUL, which the text does not promise, so the number is
        // copied. At most 63 characters fit beside the NUL; longer numbers are declined.
        char buffer[64];
        const auto length = static_cast<std::size_t>(at_ - from);
        if (length >= sizeof buffer) return false;
        std::string_view(from, length).copy(buffer, length);
        buffer[length] = '\0';
        char* stop = nullptr;
        // `1e400` comes back as infinity and is declined below; `stop` must land on the NUL,
        // proving that the whole number was read.
        const double value = std::strtod(buffer, &stop);
        // The full parse refuses a number too large for a double.
        if (stop != buffer + length || !std::isfinite(value)) return false;
        out = value;
        return true;
    }

    const char* at_;
    const char* end_;
};

}  // namespace

// On false `out` may hold a half-built tree, so the caller resets it before using it again.
bool parsePlainJson(std::string_view text, nlohmann::json& out) {
    return PlainParser(text).document(out);
}

}  // namespace platform::json
