/*
 * Turns the system clock into a local date, or 1970-01-01 when the clock or the conversion fails.
 */
#include "platform/device/common/calendar.hpp"

#include <ctime>

namespace platform {

LocalDate ClockCalendar::today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local)) return {};
    // tm_year 127 and tm_mon 0 become 2027 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace platform
