#pragma once
// Plays the current level headless, as a player would: starts it from the menu, then taps
// on the screen the first car that can leave, waits until the board settles, and repeats
// until no car can leave. Reports what happened.

#include <string>

#include "platform/backends/headless/headless_driver.hpp"

namespace carpool {

struct HeadlessPlayReport {
    int taps = 0;
    int parked = 0;
    int refused = 0;  // taps answered "NO PATH" or "FULL"
    bool ended = false;
    std::string summary() const;
};

HeadlessPlayReport playCurrentLevel(platform::HeadlessDriver& driver, int maxFrames);

}  // namespace carpool
