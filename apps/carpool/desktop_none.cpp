// The desktop front end of builds without SDL2: there is no window to open.

#include "front_ends.hpp"
#include "platform/core/log.hpp"

namespace carpool::app {

std::optional<int> runDesktop(const AppOptions&) {
    platform::log::info("no desktop window in this build; running headless");
    return std::nullopt;
}

}  // namespace carpool::app
