/*
 * Measures how hard each level of a pack is and renders the result as a text table or an SVG
 * picture. measurePack fills a PackReport in three steps: it lists the levels with what was asked
 * for them, measures them on several threads, then takes medians over stretches of the list. A
 * band of 0 marks a level that could not be measured, and the medians, the out-of-band list and
 * the drawing all depend on that. The rendering functions only read the finished report, so they
 * can be called in any order.
 */
#include "solver/pack_report.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "board/level_asset_file.hpp"
#include "solver/difficulty_band.hpp"
#include "solver/level_generator.hpp"

namespace carpool::solver {

namespace {

namespace fs = std::filesystem;

// A band of 0 means that nothing was asked; readPackLines replaces it for each line it parses.
struct PackLine {
    int band = 0;
    std::string shape;
};

// name -> what its line of pack.txt asks for.
std::vector<std::pair<std::string, PackLine>> readPackLines(const fs::path& file) {
    // Lines keep their file order and repeated names are kept too; measurePack lets the last match
    // win.
    std::vector<std::pair<std::string, PackLine>> lines;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream words(text);
        std::string name;
        words >> name;
        PackLine line;
        // A line without --difficulty therefore asks for band 1, while a level with no line at all
        // keeps askedBand 0 and is not compared.
        line.band = 1;  // generate's default
        // Words other than the two options are skipped one at a time, and an option at the end of
        // the line without a value ends the parse. For example, "a --difficulty 4 --shape ring"
        // gives band 4 and shape "ring".
        for (std::string word, value; words >> word;) {
            if (word != "--difficulty" && word != "--shape") continue;
            if (!(words >> value)) break;
            // atoi gives 0 for text that is not a number, which later reads as no band asked.
            if (word == "--difficulty") line.band = std::atoi(value.c_str());
            if (word == "--shape") line.shape = value;
        }
        lines.emplace_back(name, line);
    }
    return lines;
}

// Takes a copy because it sorts. An even count averages the two middle values, so 3, 5, 8, 10
// gives 6.5; an empty list gives 0.
double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// Fills in the entry whose name and number measurePack has already set. On either failure it
// returns early with error set and band still 0.
void measureOne(const fs::path& folder, const SceneData::Settings& scene, PackLevelReport& out) {
    const LevelAssetResult read = readLevelAsset(folder / (out.name + ".json"));
    if (!read) {
        out.error = read.error;
        return;
    }
    SolveOptions options;
    options.scene = scene;
    options.levelNumber = out.number;
    options.maxStates = kDefaultStatesPerAttempt;  // as the generator measured it
    const LevelMeasure measure = measureLevel(*read.level, options);
    // Stored before the error check, so a level that failed to solve still reports its state
    // count.
    out.states = measure.solved.states;
    if (!measure.solved.error.empty()) {
        out.error = measure.solved.error;
        return;
    }
    out.band = measure.band;
    out.exact = measure.exact;
    out.randomWinChance = measure.randomWinChance;
    out.solutionTaps = static_cast<int>(measure.solved.solution.size());
}

// Fixed-point text with the given number of decimals: number(6.5, 1) gives "6.5".
std::string number(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

PackReport measurePack(const fs::path& folder, const SceneData::Settings& scene, int threads) {
    PackReport report;
    std::ifstream listFile(folder / "levels.json");
    // With exceptions turned off, a missing or malformed file yields a discarded value, which
    // fails the array check below instead of throwing.
    const nlohmann::json list = nlohmann::json::parse(listFile, nullptr, false);
    if (!list.is_array()) {
        report.error = (folder / "levels.json").string() + ": not a list of level files";
        return report;
    }
    const auto lines = readPackLines(folder / "pack.txt");
    for (std::size_t i = 0; i < list.size(); ++i) {
        PackLevelReport level;
        level.number = static_cast<int>(i) + 1;
        // An entry that is not a string still takes its place in the list, so the numbers of later
        // levels do not shift.
        const std::string file = list[i].is_string() ? list[i].get<std::string>() : "";
        level.name = fs::path(file).stem().string();
        for (const auto& [name, line] : lines)
            if (name == level.name) {
                level.askedBand = line.band;
                level.shape = line.shape;
            }
        report.levels.push_back(level);
    }

    // Shared counter that hands each index to exactly one thread. Workers write only to their own
    // element and the vector no longer grows, so the entries need no lock.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < report.levels.size(); i = next++)
            measureOne(folder, scene, report.levels[i]);
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: 4 threads means 3 started here, and 1 or
    // less means none.
    for (int t = 1; t < std::max(threads, 1); ++t) pool.emplace_back(work);
    work();
    // All workers must finish before the medians read their results.
    for (std::thread& t : pool) t.join();

    // With 25 levels the stretches are 1-10, 11-20 and 21-25. The exclusive zero-based end equals
    // the one-based number of the last level.
    for (std::size_t first = 0; first < report.levels.size(); first += kStretchLength) {
        const std::size_t last = std::min(first + kStretchLength, report.levels.size());
        StretchSummary s;
        s.first = static_cast<int>(first) + 1;
        s.last = static_cast<int>(last);
        std::vector<double> bands, wins, taps;
        for (std::size_t i = first; i < last; ++i) {
            const PackLevelReport& l = report.levels[i];
            // Unmeasured levels would pull the medians towards 0; a stretch with none measured
            // gets medians of 0.
            if (l.band == 0) continue;
            bands.push_back(l.band);
            wins.push_back(l.randomWinChance);
            taps.push_back(l.solutionTaps);
        }
        s.medianBand = median(bands);
        s.medianRandomWin = median(wins);
        s.medianSolutionTaps = median(taps);
        report.stretches.push_back(s);
    }
    return report;
}

// The pointers refer into report.levels, so the report must outlive them and its levels must not
// be moved. An unmeasured level is listed even when no band was asked.
std::vector<const PackLevelReport*> levelsOutOfBand(const PackReport& report) {
    std::vector<const PackLevelReport*> out;
    for (const PackLevelReport& l : report.levels)
        if (l.band == 0 || (l.askedBand != 0 && l.band != l.askedBand)) out.push_back(&l);
    return out;
}

std::string packTable(const PackReport& report) {
    std::ostringstream out;
    out << "level  name       shape         asked  band  random-win  taps  measured\n";
    for (const PackLevelReport& l : report.levels) {
        char line[200];
        // The temporary strings behind the c_str() calls live until the end of this statement, so
        // the formatting must stay in one call.
        std::snprintf(line, sizeof line, "%5d  %-9s  %-12s  %5s  %4d  %9s%%  %4d  %s\n", l.number,
                      l.name.c_str(), l.shape.empty() ? "-" : l.shape.c_str(),
                      l.askedBand ? std::to_string(l.askedBand).c_str() : "-", l.band,
                      number(100.0 * l.randomWinChance, 1).c_str(), l.solutionTaps,
                      !l.error.empty() ? l.error.c_str()
                      : l.exact        ? "exact"
                                       : "sampled");
        out << line;
    }
    out << "\nlevels     median band  median random-win  median taps\n";
    for (const StretchSummary& s : report.stretches) {
        char line[160];
        std::snprintf(line, sizeof line, "%3d-%-3d    %11s  %16s%%  %11s\n", s.first, s.last,
                      number(s.medianBand, 1).c_str(), number(100.0 * s.medianRandomWin, 1).c_str(),
                      number(s.medianSolutionTaps, 1).c_str());
        out << line;
    }
    return out.str();
}

std::string packSvg(const PackReport& report) {
    // At least 1, so that an empty pack does not divide by zero in step.
    const int count = std::max(static_cast<int>(report.levels.size()), 1);
    const double left = 60, right = 20, top = 30, chartHeight = 150, gap = 40;
    // Up to 150 levels share 600 units; beyond that each gets 4, so 200 levels make the plot 800
    // wide.
    const double plotWidth = std::max(600.0, 4.0 * count);
    const double width = left + plotWidth + right;
    const double height = top + 3 * chartHeight + 3 * gap;
    const double step = plotWidth / count;
    // Starts at 1 because it becomes the third chart's scale and is divided by.
    int mostTaps = 1;
    for (const PackLevelReport& l : report.levels) mostTaps = std::max(mostTaps, l.solutionTaps);

    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << number(width, 0)
        << "\" height=\"" << number(height, 0)
        << "\" font-family=\"sans-serif\" font-size=\"11\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    struct Chart {
        const char* title;
        // The value drawn at the chart's top edge; the bottom edge is 0.
        double most;
        const char* colour;
    };
    const Chart charts[3] = {{"difficulty band (1 easiest, 10 hardest)", 10, "#c0392b"},
                             {"random-win share (%)", 100, "#2471a3"},
                             {"solution length (taps)", static_cast<double>(mostTaps), "#239b56"}};
    for (int c = 0; c < 3; ++c) {
        const double y0 = top + c * (chartHeight + gap);
        // The stretches of ten, shaded in turn and numbered on the first chart.
        for (const StretchSummary& s : report.stretches) {
            const double x = left + (s.first - 1) * step;
            // First levels 1, 21, 41 give even quotients 0, 2, 4 and are shaded; 11 and 31 are
            // not.
            if ((s.first / kStretchLength) % 2 == 0)
                svg << "<rect x=\"" << number(x, 1) << "\" y=\"" << number(y0, 1) << "\" width=\""
                    << number((s.last - s.first + 1) * step, 1) << "\" height=\""
                    << number(chartHeight, 1) << "\" fill=\"#f0f0f0\"/>\n";
            // Above 100 levels only every fifth stretch is numbered (1, 51, 101), which keeps the
            // labels apart.
            if (c == 0 && (s.first - 1) % (count > 100 ? 50 : kStretchLength) == 0)
                svg << "<text x=\"" << number(x + 2, 1) << "\" y=\""
                    << number(y0 + chartHeight + 12, 1) << "\">" << s.first << "</text>\n";
        }
        svg << "<text x=\"" << number(left, 1) << "\" y=\"" << number(y0 - 8, 1) << "\">"
            << charts[c].title << "</text>\n"
            << "<rect x=\"" << number(left, 1) << "\" y=\"" << number(y0, 1) << "\" width=\""
            << number(plotWidth, 1) << "\" height=\"" << number(chartHeight, 1)
            << "\" fill=\"none\" stroke=\"#888\"/>\n"
            << "<text x=\"" << number(left - 6, 1) << "\" y=\"" << number(y0 + 4, 1)
            << "\" text-anchor=\"end\">" << number(charts[c].most, 0) << "</text>\n"
            << "<text x=\"" << number(left - 6, 1) << "\" y=\"" << number(y0 + chartHeight, 1)
            << "\" text-anchor=\"end\">0</text>\n";
        std::string points;
        for (std::size_t i = 0; i < report.levels.size(); ++i) {
            const PackLevelReport& l = report.levels[i];
            const double value = c == 0   ? l.band
                                 : c == 1 ? 100.0 * l.randomWinChance
                                          : l.solutionTaps;
            const double x = left + (static_cast<double>(i) + 0.5) * step;
            // SVG's y grows downwards, so the share is inverted: band 4 of 10 on the first chart
            // gives 30 + 150 * 0.6 = 120, a bar 60 high.
            const double y = y0 + chartHeight * (1.0 - value / charts[c].most);
            if (c == 0) {
                // The bar fills the middle 80% of the level's step and turns black where the band
                // misses the one asked.
                svg << "<rect x=\"" << number(x - step * 0.4, 1) << "\" y=\"" << number(y, 1)
                    << "\" width=\"" << number(step * 0.8, 1) << "\" height=\""
                    << number(y0 + chartHeight - y, 1) << "\" fill=\""
                    << (l.band == l.askedBand || l.askedBand == 0 ? charts[c].colour : "#000")
                    << "\"/>\n";
            } else {
                points += number(x, 1) + "," + number(y, 1) + " ";
            }
        }
        // Drawn after the shading and frame so that it lies on top. Unmeasured levels contribute
        // 0, so the line drops to the base there.
        if (c > 0)
            svg << "<polyline fill=\"none\" stroke=\"" << charts[c].colour
                << "\" stroke-width=\"1.5\" points=\"" << points << "\"/>\n";
    }
    // The late levels' bar for the random-win share a player may get: 25 %.
    const double y25 = top + chartHeight + gap + chartHeight * 0.75;
    // The line sits on the second chart, whose top is at 220: a quarter up from its base is 220 +
    // 112.5 = 332.5. It must follow any change to that chart's place or scale.
    svg << "<line x1=\"" << number(left, 1) << "\" x2=\"" << number(left + plotWidth, 1)
        << "\" y1=\"" << number(y25, 1) << "\" y2=\"" << number(y25, 1)
        << "\" stroke=\"#999\" stroke-dasharray=\"4 3\"/>\n</svg>\n";
    return svg.str();
}

}  // namespace carpool::solver
