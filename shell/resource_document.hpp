#pragma once
// The field-by-field policy for the JSON resources read at start-up (settings, text
// styles): a file that cannot be used at all is one warning and its fallback; otherwise
// every bad field keeps its default with one warning.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/json_reader.hpp"

namespace carpool {

// The named resource's document, or none with the warning "<file>: <problem>; <fallback>"
// when it is missing, unreadable, not JSON or not an object.
std::optional<platform::json::Document> readResourceDocument(std::string_view name,
                                                             std::size_t maxBytes,
                                                             std::string_view fallback);

// One warning per field that kept its default: "<file>: <place>: <problem>; its default
// is used".
void warnKeptDefaults(const std::vector<std::string>& problems);

}  // namespace carpool
