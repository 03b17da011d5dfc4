#pragma once
// A quick parse of the plain JSON the game's data files are written in: ASCII strings
// without escapes, integers of up to 18 digits, decimal numbers, nesting within the
// reader's limit, no key twice. It builds the same tree as the full parse, value types
// included, and declines everything else (any escape, byte past ASCII, syntax error), so
// the full parse reads that and words its problem.

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace platform::json {

// True with `out` set when the whole text is plain JSON; false, `out` unspecified, when
// the full parse must read it.
bool parsePlainJson(std::string_view text, nlohmann::json& out);

}  // namespace platform::json
