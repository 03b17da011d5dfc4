// The real game and the level tool on a data folder that cannot be written: each plays,
// says at the end that progress was not saved and why, exits 2, and leaves save.data byte
// for byte as it was, never moved aside.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/save_file.hpp"
#include "support/sandboxed_command.hpp"

namespace carpool {
namespace {

namespace fs = std::filesystem;
using testing::CommandRun;

class LostSave : public testing::SandboxedCommand {};

TEST_F(LostSave, IsSaidAndExitsTwoWithTheFileKept) {
    // As root, permissions bind only once the run gives up overriding them.
    const bool root = ::geteuid() == 0;
    if (root && ::access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "no setpriv here";
    const fs::path data = sandbox->path() / "data";
    fs::create_directories(data);
    ASSERT_TRUE(writeSaveFile(data / "save.data", {true, 0, 0, 0}));
    const std::string saved = testing::readText(data / "save.data");
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);

    struct Case {
        const char* what;
        const char* binary;
        std::vector<std::string> args;
        std::string says;  // the last line on stderr begins so
    };
    const std::vector<Case> cases = {
        {"headless",
         CARPOOL_GAME,
         {"--headless", "--data-dir", data.string()},
         "progress not saved: cannot create the temporary file "},
        {"the level tool",
         CARPOOL_TOOL,
         {"play", CARPOOL_LEVEL_ONE, "--taps", "0,1 1,1 0,0 1,0", "--data-dir", data.string()},
         "play: progress not saved: cannot create the temporary file "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        if (root)
            args.insert(args.begin(),
                        {"--bounding-set", "-dac_override,-dac_read_search", c.binary});
        const CommandRun run = this->run(root ? "/usr/bin/setpriv" : c.binary, args);
        EXPECT_EQ(run.exitCode, 2) << c.what << "\n" << run.err;
        const std::vector<std::string> lines = testing::lines(run.err);
        ASSERT_FALSE(lines.empty()) << c.what;
        EXPECT_EQ(lines.back().rfind(c.says, 0), 0u) << c.what << ": " << lines.back();
        EXPECT_TRUE(lines.back().ends_with(": Permission denied"))
            << c.what << ": " << lines.back();
        // It played: the level was won, only the save was lost.
        EXPECT_NE(run.out.find("won"), std::string::npos) << c.what << "\n" << run.out;
        EXPECT_EQ(testing::readText(data / "save.data"), saved) << c.what;
        EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(data), fs::directory_iterator()),
                  std::vector<fs::path>{data / "save.data"})
            << c.what;
    }
    fs::permissions(data, fs::perms::owner_all);
}

}  // namespace
}  // namespace carpool
