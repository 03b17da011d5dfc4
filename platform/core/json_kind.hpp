#pragma once
// Names the kind of a JSON value for error messages ("found a string"), so every reader of
// data files words its type errors the same way.

#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// "a string", "a list", ...; numbers as "an integer" / "a number", or with their value
// ("the integer 3", "the number 1.5") when asked.
std::string describeJsonKind(const nlohmann::json& value, bool withNumber = false);

}  // namespace platform
