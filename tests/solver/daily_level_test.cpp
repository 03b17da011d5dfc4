// The daily level: dates read and count as the calendar does, a date always makes the same
// level and other dates other levels, and the band follows the day of the week.

#include <gtest/gtest.h>

#include <set>

#include "board/scene_data.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "solver/daily_level.hpp"
#include "support/temp_folder.hpp"

namespace carpool::testing {
namespace {

using solver::CalendarDate;

TEST(DailyLevel, DatesReadAsTheCalendarHasThem) {
    const std::vector<std::pair<std::string, std::optional<CalendarDate>>> cases = {
        {"2027-01-02", CalendarDate{2027, 1, 2}},
        {"2028-02-29", CalendarDate{2028, 2, 29}},  // a leap year
        {"2000-02-29", CalendarDate{2000, 2, 29}},  // divisible by 400
        {"1900-02-29", std::nullopt},               // divisible by 100 only
        {"2027-02-29", std::nullopt},
        {"2027-04-31", std::nullopt},
        {"2027-13-01", std::nullopt},
        {"2027-00-10", std::nullopt},
        {"2027-1-2", std::nullopt},
        {"2027/01/02", std::nullopt},
        {"2027-01-02x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, date] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(solver::parseDate(text), date);
        if (date) {
            EXPECT_EQ(solver::dateText(*date), text);
        }
    }
    // Known days of the week, Monday being 0.
    EXPECT_EQ(solver::weekday({1970, 1, 1}), 3);
    EXPECT_EQ(solver::weekday({2000, 2, 29}), 1);
    EXPECT_EQ(solver::weekday({2027, 1, 2}), 5);
    EXPECT_EQ(solver::weekday({1969, 12, 31}), 2);
    EXPECT_EQ(solver::daysSinceEpoch({2001, 1, 1}) - solver::daysSinceEpoch({2000, 1, 1}), 366);
}

TEST(DailyLevel, EachDateHasInputsOfItsOwnAndTheBandOfItsWeekday) {
    const std::vector<std::string> shapes{"a", "b", "c", "d", "e"};
    std::set<std::uint64_t> seeds;
    std::set<std::string> shapesUsed;
    CalendarDate date{2027, 12, 20};
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(solver::dateText(date));
        const solver::GenerateOptions first = solver::dailyOptions(date, shapes, 0);
        const solver::GenerateOptions again = solver::dailyOptions(date, shapes, 0);
        EXPECT_EQ(first.seed, again.seed);
        EXPECT_EQ(first.shape->name, again.shape->name);
        EXPECT_EQ(first.difficulty, solver::kDailyBands[solver::weekday(date)]);
        EXPECT_TRUE(seeds.insert(first.seed).second) << "another date has this seed";
        shapesUsed.insert(first.shape->name);
        // The next try of the same date is another level too.
        EXPECT_NE(solver::dailyOptions(date, shapes, 1).seed, first.seed);
        // On to the next day, across the end of the month and the year.
        const int length = date.month == 2 ? 28 : (date.month == 12 || date.month == 1) ? 31 : 30;
        if (++date.day > length) {
            date.day = 1;
            if (++date.month > 12) {
                date.month = 1;
                ++date.year;
            }
        }
    }
    EXPECT_EQ(shapesUsed.size(), shapes.size());
}

const SceneData::Settings& dailyScene() {
    static const SceneData::Settings scene =
        loadSceneData(gameSceneDataPath(), platform::assets::root()).data.settings;
    return scene;
}

// What the player gets: the grid, its colours, the tubes and the passenger columns.
struct DailyBoard {
    std::vector<solver::LevelSketch::Cell> cells;
    std::vector<ColorType> colours;
    std::vector<std::vector<ColorType>> columns;
    bool operator==(const DailyBoard&) const = default;
};

DailyBoard boardOf(const solver::DailyLevel& daily) {
    const solver::LevelSketch& s = *daily.report.sketch;
    return {s.cells, s.colours, s.columns};
}

TEST(DailyLevel, ADateMakesTheSameLevelEveryTimeAndTheNextDayAnother) {
    const CalendarDate monday{2027, 1, 4};
    const CalendarDate tuesday{2027, 1, 5};
    const CalendarDate saturday{2027, 1, 9};
    platform::LogCapture quiet;  // decoding notes each image's colours
    const auto make = [](const CalendarDate& d) {
        return solver::makeDailyLevel(d, solver::shapesFolder(), dailyScene());
    };
    const solver::DailyLevel first = make(monday);
    ASSERT_TRUE(first.report.sketch) << first.report.error;
    const solver::DailyLevel again = make(monday);
    ASSERT_TRUE(again.report.sketch) << again.report.error;
    EXPECT_EQ(boardOf(first), boardOf(again));
    EXPECT_EQ(first.options.seed, again.options.seed);
    EXPECT_EQ(first.report.band, solver::kDailyBands[0]);

    for (const CalendarDate& other : {tuesday, saturday}) {
        SCOPED_TRACE(solver::dateText(other));
        const solver::DailyLevel next = make(other);
        ASSERT_TRUE(next.report.sketch) << next.report.error;
        EXPECT_FALSE(boardOf(next) == boardOf(first));
        EXPECT_EQ(next.report.band, solver::kDailyBands[solver::weekday(other)]);
    }
}

// The game makes the level a draft per frame: however the work is cut, the level is the
// one made in one go, and no step does more drafts than it is given.
TEST(DailyLevel, MadeInStepsItIsTheLevelMadeInOneGo) {
    platform::LogCapture quiet;
    for (const CalendarDate& date : {CalendarDate{2027, 1, 4}, CalendarDate{2027, 1, 9}}) {
        SCOPED_TRACE(solver::dateText(date));
        const solver::DailyLevel whole =
            solver::makeDailyLevel(date, solver::shapesFolder(), dailyScene());
        ASSERT_TRUE(whole.report.sketch) << whole.report.error;
        for (int perStep : {1, 3}) {
            SCOPED_TRACE(perStep);
            solver::DailyLevelJob job(date, solver::shapesFolder(), dailyScene());
            int steps = 0;
            int before = 0;
            while (!job.step(perStep)) {
                ++steps;
                EXPECT_LE(job.drafts() - before, perStep);
                before = job.drafts();
                ASSERT_LT(steps, solver::kDailyTries * solver::kDailyDraftsPerTry);
            }
            EXPECT_LE(job.drafts() - before, perStep);
            EXPECT_TRUE(job.done());
            EXPECT_TRUE(job.step(perStep));  // over: a further step does nothing
            // The last try's drafts are the level's; earlier tries came before.
            EXPECT_GE(job.drafts(), whole.report.attempts);
            ASSERT_TRUE(job.result().report.sketch);
            EXPECT_EQ(boardOf(job.result()), boardOf(whole));
            EXPECT_EQ(job.result().options.seed, whole.options.seed);
            EXPECT_EQ(job.result().report.levelNumber, whole.report.levelNumber);
        }
    }
}

TEST(DailyLevel, AFolderWithoutShapesEndsTheJobWithAReason) {
    const testing::TempFolder empty;
    solver::DailyLevelJob job({2027, 1, 4}, empty.path(), dailyScene());
    EXPECT_TRUE(job.done());
    EXPECT_TRUE(job.step(1));
    EXPECT_FALSE(job.result().report.sketch);
    EXPECT_NE(job.result().report.error.find("no shapes"), std::string::npos);
}

}  // namespace
}  // namespace carpool::testing
