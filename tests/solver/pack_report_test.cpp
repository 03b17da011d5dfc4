// The pack report: every level of a pack measured at its own level number beside the
// band its line asks for, a level out of its band named and exit 1, a folder that is no
// pack refused; and the report kept in docs/ is what the shipped pack measures now.

#include <gtest/gtest.h>

#include <fstream>

#include "support/sandboxed_command.hpp"
#include "support/shipped_level_numbers.hpp"

namespace carpool::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kLevels = CARPOOL_SOURCE_ASSETS "/levels";

class PackReportCommand : public SandboxedCommand {
  protected:
    // A pack of the two teaching levels, with its own pack.txt.
    fs::path smallPack(const std::string& packText) {
        const fs::path folder = sandbox->path() / "pack";
        fs::create_directories(folder);
        for (const char* name : {"level01", "level02"})
            for (const std::string suffix : {".json", "_bottom.png", "_top.png"})
                fs::copy_file(kLevels / (name + suffix), folder / (name + suffix));
        std::ofstream(folder / "levels.json") << R"(["level01.json", "level02.json"])";
        std::ofstream(folder / "pack.txt") << packText;
        return folder;
    }
};

TEST_F(PackReportCommand, MeasuresEachLevelAndNamesOneOutOfItsBand) {
    const std::string first =
        "# the teaching levels\n"
        "level01 --seed 1 --size 2x2 --colors 2 --difficulty 1\n";
    const fs::path pack = smallPack(first + "level02 --seed 1 --size 4x3 --colors 2\n");
    const fs::path svg = sandbox->path() / "curve.svg";
    const CommandRun good =
        run(CARPOOL_TOOL, {"pack-report", pack.string(), "-o", svg.string(), "-j", "2"});
    ASSERT_EQ(good.exitCode, 0) << good.err;
    const std::vector<std::string> table = lines(good.out);
    ASSERT_GE(table.size(), 3u);
    EXPECT_NE(table[1].find("1  level01"), std::string::npos) << table[1];
    EXPECT_NE(table[2].find("2  level02"), std::string::npos) << table[2];
    EXPECT_NE(good.out.find("1-2 "), std::string::npos) << good.out;  // the one stretch
    // Three charts: bars of the band, lines of the random-win share and the taps.
    const std::string picture = readText(svg);
    EXPECT_EQ(picture.rfind("<svg", 0), 0u);
    std::size_t polylines = 0;
    for (std::size_t at = picture.find("<polyline"); at != std::string::npos;
         at = picture.find("<polyline", at + 1))
        ++polylines;
    EXPECT_EQ(polylines, 2u);

    // The same pack asking a harder band of its second level.
    fs::remove_all(pack);
    const fs::path moved =
        smallPack(first + "level02 --seed 1 --size 4x3 --colors 2 --difficulty 6\n");
    const CommandRun out = run(CARPOOL_TOOL, {"pack-report", moved.string()});
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_EQ(lines(out.err).size(), 1u) << out.err;
    EXPECT_NE(out.err.find("level 2 (level02) is band 1, its line asks for 6"), std::string::npos)
        << out.err;
}

TEST_F(PackReportCommand, AFolderWithoutALevelListIsRefused) {
    const CommandRun out = run(CARPOOL_TOOL, {"pack-report", sandbox->path().string()});
    EXPECT_EQ(out.exitCode, 2);
    EXPECT_NE(out.err.find("levels.json: not a list of level files"), std::string::npos) << out.err;
}

// docs/pack-report.svg is the shipped pack's curve: remade by scripts/make_levels.sh.
// Measuring the whole pack is a per-level check: the optimised build makes it.
TEST_F(PackReportCommand, TheKeptReportIsWhatTheShippedPackMeasures) {
    if (sampledBuild())
        GTEST_SKIP() << "the whole pack is measured in the build without "
                        "CARPOOL_SHIPPED_LEVELS=sample";
    const fs::path svg = sandbox->path() / "report.svg";
    const CommandRun out = run(CARPOOL_TOOL, {"pack-report", kLevels.string(), "-o", svg.string()});
    EXPECT_EQ(out.exitCode, 0) << "a level moved out of its band:\n" << out.err;
    EXPECT_TRUE(readText(svg) ==
                readText(fs::path(CARPOOL_SOURCE_ASSETS) / "../docs/pack-report.svg"))
        << "docs/pack-report.svg is not the pack's curve: run scripts/make_levels.sh";
}

}  // namespace
}  // namespace carpool::testing
