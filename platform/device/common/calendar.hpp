#pragma once
// Today's date as the device's clock and time zone have it: the one place the game learns
// what day it is (its logic never reads a clock itself), so tests and tools can set it.

namespace platform {

struct LocalDate {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's length
    bool operator==(const LocalDate&) const = default;
};

class Calendar {
  public:
    virtual ~Calendar() = default;
    virtual LocalDate today() = 0;
};

// The date of the system clock in the local time zone, read through the C library; on
// the web page its clock and zone are the browser's.
class ClockCalendar : public Calendar {
  public:
    LocalDate today() override;
};

}  // namespace platform
