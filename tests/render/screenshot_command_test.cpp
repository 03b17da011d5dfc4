// The picture commands run as the real binaries in a sandbox: `carpool --headless
// --screenshot` and `carpool-tool render` write a PNG of the asked size that shows the
// game (and, at an early moment, the start-up still fading in); without a usable GL
// context, or for a refused size, they say why in one line and write nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/image/png.hpp"
#include "support/sandboxed_command.hpp"

namespace {

namespace fs = std::filesystem;

using carpool::testing::CommandRun;

// The share of pixels that differ from the picture's most common colour.
double shareOffBackground(const platform::PixelImage& image) {
    std::map<std::uint32_t, int> counts;
    for (const glm::vec4& p : image.pixels()) {
        const glm::uvec3 c(glm::round(glm::vec3(p) * 255.0f));
        ++counts[(c.r << 16) | (c.g << 8) | c.b];
    }
    int most = 0;
    for (const auto& [colour, count] : counts) most = std::max(most, count);
    return 1.0 - static_cast<double>(most) / static_cast<double>(image.pixels().size());
}

double meanBrightness(const platform::PixelImage& image) {
    double sum = 0.0;
    for (const glm::vec4& p : image.pixels()) sum += (p.r + p.g + p.b) / 3.0;
    return sum / static_cast<double>(image.pixels().size());
}

// Runs in a sandbox (see sandboxed_command.hpp).
class PictureCommands : public carpool::testing::SandboxedCommand {
  protected:
    CommandRun screenshot(const std::vector<std::string>& args, const std::string& env = "") {
        std::vector<std::string> all{"--headless", "--screenshot"};
        all.insert(all.end(), args.begin(), args.end());
        return run(CARPOOL_GAME, all, env);
    }
    fs::path file(const char* name) const { return sandbox->path() / "out" / name; }
};

TEST_F(PictureCommands, AScreenshotShowsTheGameAtTheSizeAsked) {
    const fs::path settled = file("settled.png");
    const CommandRun r = screenshot({settled.string(), "--width", "180", "--height", "320"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("wrote " + settled.string()), std::string::npos) << r.out;
    const platform::PngResult picture = platform::loadPng(settled);
    ASSERT_TRUE(picture) << picture.error;
    EXPECT_EQ(picture.image->width(), 180);
    EXPECT_EQ(picture.image->height(), 320);
    // Not a blank screen: the board and the menu show.
    EXPECT_GT(shareOffBackground(*picture.image), 0.01);

    // A moment into the start-up the screen is still fading in from black.
    const fs::path early = file("early.png");
    ASSERT_EQ(screenshot({early.string(), "--after", "0.05", "--width", "180", "--height", "320"})
                  .exitCode,
              0);
    const platform::PngResult start = platform::loadPng(early);
    ASSERT_TRUE(start) << start.error;
    EXPECT_LT(meanBrightness(*start.image), 0.5 * meanBrightness(*picture.image));
    // No save file of the player's was touched: the run kept its own, in a temporary folder.
    EXPECT_TRUE(emptyFolder("xdg"));
    EXPECT_TRUE(emptyFolder("tmp"));
}

TEST_F(PictureCommands, TapsAreMadeBeforeThePictureIsTaken) {
    const fs::path started = file("started.png");
    const fs::path won = file("won.png");
    ASSERT_EQ(
        screenshot({started.string(), "--taps", "", "--width", "90", "--height", "160"}).exitCode,
        0);
    // The taps that win the first level (a 2 x 2 grid of cars).
    ASSERT_EQ(
        screenshot({won.string(), "--taps", "0,1 1,1 0,0 1,0", "--width", "90", "--height", "160"})
            .exitCode,
        0);
    const platform::PngResult a = platform::loadPng(started);
    const platform::PngResult b = platform::loadPng(won);
    ASSERT_TRUE(a && b);
    int differing = 0;
    for (std::size_t i = 0; i < a.image->pixels().size(); ++i)
        differing += glm::distance(a.image->pixels()[i], b.image->pixels()[i]) > 0.1f ? 1 : 0;
    // The cars have gone and the win panel is up.
    EXPECT_GT(differing, 90 * 160 / 50);

    const CommandRun outside = screenshot({file("outside.png").string(), "--taps", "9,9"});
    EXPECT_EQ(outside.exitCode, 2);
    EXPECT_NE(outside.err.find("outside the"), std::string::npos) << outside.err;
    EXPECT_FALSE(fs::exists(file("outside.png")));
}

TEST_F(PictureCommands, TheToolDrawsALevelAsItStarts) {
    const fs::path out = file("level.png");
    const CommandRun r =
        run(CARPOOL_TOOL, {"render", CARPOOL_SOURCE_ASSETS "/levels/level01.json", "-o",
                           out.string(), "--width", "120", "--height", "200"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const platform::PngResult picture = platform::loadPng(out);
    ASSERT_TRUE(picture) << picture.error;
    EXPECT_EQ(picture.image->width(), 120);
    EXPECT_EQ(picture.image->height(), 200);
    EXPECT_GT(shareOffBackground(*picture.image), 0.01);
}

TEST_F(PictureCommands, WithoutAContextOrForARefusedSizeOneLineAndNoFile) {
    const std::string level = CARPOOL_SOURCE_ASSETS "/levels/level01.json";
    const fs::path out = file("none.png");
    struct Case {
        const char* what;
        std::string binary;
        std::vector<std::string> args;
        std::string env;
        int exitCode;
        std::string message;  // part of the line
    };
    const std::vector<Case> cases = {
        {"game, no driver",
         CARPOOL_GAME,
         {"--headless", "--screenshot", out.string()},
         "SDL_VIDEODRIVER=no-such-driver",
         2,
         "no-such-driver"},
        {"tool, no driver",
         CARPOOL_TOOL,
         {"render", level, "-o", out.string()},
         "SDL_VIDEODRIVER=no-such-driver",
         2,
         "no-such-driver"},
        {"game, too wide",
         CARPOOL_GAME,
         {"--headless", "--screenshot", out.string(), "--width", "100000"},
         "",
         2,
         "100000 x 1280"},
        {"tool, too many pixels",
         CARPOOL_TOOL,
         {"render", level, "-o", out.string(), "--width", "4096", "--height", "4096"},
         "",
         2,
         "4096 x 4096"},
    };
    for (const Case& c : cases) {
        const CommandRun r = run(c.binary, c.args, c.env);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.what << ": " << r.err;
        EXPECT_FALSE(fs::exists(out)) << c.what;
    }
}

}  // namespace
