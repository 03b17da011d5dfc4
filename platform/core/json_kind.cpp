/*
 * Maps the type tag of a JSON value to a short phrase, appending the value itself only for numbers
 * and only on request.
 */
#include "platform/core/json_kind.hpp"

namespace platform {

std::string describeJsonKind(const nlohmann::json& value, bool withNumber) {
    using nlohmann::json;
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "true/false";
        case json::value_t::string:
            return "a string";
        case json::value_t::number_integer:
        // The library tags integers as signed or unsigned, and its parser stores 3 as unsigned and
        // -3 as signed, so both share one wording.
        case json::value_t::number_unsigned:
            return withNumber ? "the integer " + value.dump() : "an integer";
        case json::value_t::number_float:
            return withNumber ? "the number " + value.dump() : "a number";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        // Binary and discarded values end up here.
        default:
            return "something else";
    }
}

}  // namespace platform
