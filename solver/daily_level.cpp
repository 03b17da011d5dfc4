/*
 * Turns a calendar date into one generated level through a bounded series of tries. The day count
 * and the try's number are hashed into a seed, the day also picks the shape, and the weekday sets
 * the difficulty. The job lists the shapes once, then advances draft by draft, moving to the next
 * try when a generation ends without a sketch. The blocking call loops over the same job, so both
 * routes reach the same level.
 */
#include "solver/daily_level.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace carpool::solver {

namespace {

bool leapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month indexes the table, so it must be 1 to 12; parseDate checks that before it asks for the
// length.
int monthLength(int year, int month) {
    constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : lengths[month - 1];
}

// A well-mixed 64-bit number from another (splitmix64's finaliser), so that next days'
// seeds share no pattern.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

}  // namespace

std::optional<CalendarDate> parseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto number = [&](std::size_t at, std::size_t length, int& value) {
        const char* begin = text.data() + at;
        const auto [end, ec] = std::from_chars(begin, begin + length, value);
        // Both tests are needed: "1a" parses as 1 without an error but stops short of the field's
        // end. A minus sign does parse, so a month of "-1" passes here and falls to the range
        // check below.
        return ec == std::errc() && end == begin + length;
    };
    CalendarDate d;
    if (!number(0, 4, d.year) || !number(5, 2, d.month) || !number(8, 2, d.day))
        return std::nullopt;
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 ||
        d.day > monthLength(d.year, d.month))
        return std::nullopt;
    return d;
}

std::string dateText(const CalendarDate& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

long long daysSinceEpoch(const CalendarDate& d) {
    // Howard Hinnant's days-from-civil.
    const long long y = d.month <= 2 ? d.year - 1 : d.year;
    // Years run from March, which puts the leap day last. For 1970-01-01, y is 1969, era 4, yoe
    // 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 = 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long mp = (d.month + 9) % 12;
    const long long doy = (153 * mp + 2) / 5 + d.day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int weekday(const CalendarDate& date) {
    // 1970-01-01 was a Thursday.
    const long long days = daysSinceEpoch(date);
    // The + 7 keeps dates before 1970 in range: 1969-12-28 is day -4, (-4 + 3) % 7 is -1, and the
    // result is 6, Sunday.
    return static_cast<int>(((days + 3) % 7 + 7) % 7);
}

GenerateOptions dailyOptions(const CalendarDate& date, const std::vector<std::string>& shapes,
                             int attempt) {
    const std::uint64_t day = static_cast<std::uint64_t>(daysSinceEpoch(date));
    GenerateOptions o;
    // 32 bits are plenty of levels and keep the level's code short.
    o.seed = mix(day * kDailyTries + static_cast<std::uint64_t>(attempt)) >> 32;
    // Half the tries on one shape, the rest on another, in case the first holds too little.
    const std::uint64_t pick =
        mix(day ^ (attempt < kDailyTries / 2 ? 0x5ca1ab1eull : 0xb1e55edull));
    o.shape = LevelShape{};
    o.shape->name = shapes[pick % shapes.size()];
    o.difficulty = kDailyBands[weekday(date)];
    // Harder days bring more colours.
    o.colours = 3 + o.difficulty / 2;
    o.slots = kDailySlots;
    // A try that finds nothing soon gives way to the next seed: the player is waiting.
    o.maxAttempts = kDailyDraftsPerTry;
    // Tries that share a pick share the design as well as the shape; about one pick in three gives
    // Stickman.
    o.design = (pick >> 32) % 3 == 0 ? Design::Stickman : Design::Car;
    return o;
}

DailyLevel makeDailyLevel(const CalendarDate& date, const std::filesystem::path& shapeFolder,
                          const SceneData::Settings& scene) {
    DailyLevelJob job(date, shapeFolder, scene);
    while (!job.step(kDailyDraftsPerTry)) {
    }
    return std::move(job).result();
}

DailyLevelJob::DailyLevelJob(const CalendarDate& date, std::filesystem::path shapeFolder,
                             SceneData::Settings scene)
    : date_(date), shapeFolder_(std::move(shapeFolder)), scene_(std::move(scene)) {
    // Reads the member, since the parameter has been moved from.
    names_ = shapeNames(shapeFolder_);
    if (names_.empty()) {
        daily_.report.error = shapeFolder_.string() + ": no shapes to make the daily level from";
        done_ = true;
    }
}

bool DailyLevelJob::startTry() {
    while (++attempt_ < kDailyTries) {
        GenerateOptions o = dailyOptions(date_, names_, attempt_);
        ShapeRead shape = readShape(shapeFolder_, o.shape->name);
        if (!shape.shape) {
            daily_.report.error = shape.error;
            return false;
        }
        o.shape = std::move(shape.shape);
        o.width = o.shape->width;
        o.height = o.shape->height;
        // A small shape cannot hold every colour: as many as leave three cars each.
        int cars = 0;
        for (LevelSketch::Cell c : o.shape->cells) cars += c == LevelSketch::Cell::Car ? 1 : 0;
        // With 14 car cells at most 4 colours remain; with 2 the division gives 0, which the clamp
        // raises to 1.
        o.colours = std::clamp(std::min(o.colours, cars / 3), 1, 9);
        // Refused options cost this try alone, while an unreadable shape ends the whole job.
        if (!checkGenerateOptions(o, scene_).empty()) continue;
        // Copied before the move below empties o.
        daily_.options = o;
        generation_ = std::make_unique<LevelGeneration>(std::move(o), scene_);
        return true;
    }
    return false;
}

bool DailyLevelJob::step(int drafts) {
    for (int made = 0; !done_ && made < std::max(drafts, 1); ++made) {
        if (!generation_ && !startTry()) {
            done_ = true;
            break;
        }
        ++drafts_;
        if (!generation_->step()) continue;
        daily_.report = std::move(*generation_).report();
        // With the pointer empty and no sketch found, the next pass starts the following try.
        generation_.reset();
        if (daily_.report.sketch) done_ = true;
    }
    return done_;
}

}  // namespace carpool::solver
