#pragma once
// The daily level: made from the date alone, so every player gets the same level that day
// and another the next. The date picks the seed and the shape; the day of the week the
// band, from easy on Monday to hard on Sunday.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "solver/level_generator.hpp"

namespace carpool::solver {

struct CalendarDate {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's length
    bool operator==(const CalendarDate&) const = default;
};

// "2027-01-02"; none for anything else, a day the month does not have included.
std::optional<CalendarDate> parseDate(std::string_view text);
std::string dateText(const CalendarDate& date);
// Days from 1970-01-01 (negative before it).
long long daysSinceEpoch(const CalendarDate& date);
// 0 Monday to 6 Sunday.
int weekday(const CalendarDate& date);

// The band each day of the week aims at, Monday first.
inline constexpr int kDailyBands[7] = {3, 4, 5, 5, 6, 7, 8};
// Seeds tried in turn when one day's first draws find no level in the band.
inline constexpr int kDailyTries = 8;
inline constexpr int kDailyDraftsPerTry = 40;
// The slots a daily level is played with.
inline constexpr int kDailySlots = 4;

// The inputs of the date's level at one try (0 first): its seed, shape (by name, from
// `shapes`, which must not be empty) and band. The shape itself is the caller's to read.
GenerateOptions dailyOptions(const CalendarDate& date, const std::vector<std::string>& shapes,
                             int attempt);

struct DailyLevel {
    GenerateOptions options;  // those that made it, the shape included
    GenerateReport report;    // report.sketch is empty when no try found one
};

// Makes the date's level from the shapes in the folder: the first try that finds a level.
DailyLevel makeDailyLevel(const CalendarDate& date, const std::filesystem::path& shapeFolder,
                          const SceneData::Settings& scene);

// makeDailyLevel a draft at a time, for a game that must keep drawing frames meanwhile
// (the web page has no threads): each step makes at most the drafts it is given, and the
// level found is makeDailyLevel's, however the steps are spread.
class DailyLevelJob {
  public:
    DailyLevelJob(const CalendarDate& date, std::filesystem::path shapeFolder,
                  SceneData::Settings scene);
    // Makes up to `drafts` drafts (at least one); true once the job is over.
    bool step(int drafts);
    bool done() const { return done_; }
    // Drafts made so far, over every try.
    int drafts() const { return drafts_; }
    // What makeDailyLevel returns; complete once done().
    const DailyLevel& result() const& { return daily_; }
    DailyLevel result() && { return std::move(daily_); }

  private:
    // Starts the next try that can be generated from; false when none is left.
    bool startTry();

    CalendarDate date_;
    std::filesystem::path shapeFolder_;
    SceneData::Settings scene_;
    std::vector<std::string> names_;
    int attempt_ = -1;
    std::unique_ptr<LevelGeneration> generation_;
    int drafts_ = 0;
    bool done_ = false;
    DailyLevel daily_;
};

}  // namespace carpool::solver
