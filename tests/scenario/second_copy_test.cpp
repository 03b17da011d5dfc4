// Two processes of the real game on one data folder. The first plays three levels; held
// still while it holds the folder, it meets a second copy of the game in each of its
// forms and the level tool: each is refused in one line with exit 2 and leaves the
// folder as it was. Let go, the first ends with its progress whole.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/folder_lock.hpp"
#include "shell/save_file.hpp"
#include "shell/save_keeper.hpp"
#include "support/sandboxed_command.hpp"

extern char** environ;

namespace carpool {
namespace {

namespace fs = std::filesystem;
using testing::CommandRun;

// The process holds a lock on the file: a line of /proc/locks names its id and the
// file's inode. Looking there takes no lock, so it cannot stand in the first copy's way.
bool holdsLockOn(pid_t pid, const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return false;
    std::ifstream locks("/proc/locks");
    const std::string inode = ":" + std::to_string(info.st_ino) + " ";
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, holder, device;
        fields >> number >> kind >> mode >> access >> holder >> device;
        if (kind == "FLOCK" && holder == std::to_string(pid) && (device + " ").ends_with(inode))
            return true;
    }
    return false;
}

std::vector<std::string> entriesOf(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Starts the first copy and stops it while it holds the folder. An optimised build plays
// its three levels in a few hundredths of a second, so it may end before it is seen
// holding the lock; then it is started again on a fresh folder. False when no try caught
// it (a game that never takes the lock).
bool startFirstAndStopItHolding(const fs::path& data, const std::string& shellLine, pid_t& first) {
    const fs::path lock = data / platform::files::kLockFileName;
    std::vector<char*> argv{const_cast<char*>("sh"), const_cast<char*>("-c"),
                            const_cast<char*>(shellLine.c_str()), nullptr};
    for (int attempt = 0; attempt < 50; ++attempt) {
        fs::remove_all(data);
        fs::create_directories(data);
        if (!writeSaveFile(data / "save.data", {true, 0, 0, 0})) return false;
        if (::posix_spawn(&first, "/bin/sh", nullptr, nullptr, argv.data(), environ) != 0)
            return false;
        // Looked for without a pause; the deadline is a hang guard only.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int status = 0;
        bool ended = false;
        while (!ended && !holdsLockOn(first, lock)) {
            ended = ::waitpid(first, &status, WNOHANG) == first;
            if (!ended && std::chrono::steady_clock::now() > deadline) {
                ::kill(first, SIGKILL);
                ::waitpid(first, &status, 0);
                return false;
            }
        }
        if (ended) continue;
        ::kill(first, SIGSTOP);
        // Stopped, or ended meanwhile: it counts only if it still holds the folder.
        if (::waitpid(first, &status, WUNTRACED) != first || !WIFSTOPPED(status)) continue;
        if (holdsLockOn(first, lock)) return true;
        ::kill(first, SIGCONT);
        ::waitpid(first, &status, 0);
    }
    return false;
}

class SecondCopy : public testing::SandboxedCommand {};

TEST_F(SecondCopy, IsRefusedAndTheFirstsProgressStaysWhole) {
    const fs::path data = sandbox->path() / "data";
    const fs::path out = sandbox->path() / "out" / "first";
    fs::create_directories(out.parent_path());

    const std::string dataText = data.string();
    const std::string shellLine =
        std::string("exec ") + CARPOOL_GAME + " --headless --levels 3 --data-dir " +
        testing::shellQuoted(dataText) + " >" + testing::shellQuoted(out.string()) + " 2>&1";
    pid_t first = -1;
    ASSERT_TRUE(startFirstAndStopItHolding(data, shellLine, first)) << testing::readText(out);

    const std::vector<std::string> before = entriesOf(data);
    const std::string saved = testing::readText(data / "save.data");
    const std::string refused = SaveKeeper::AnotherCopyLine(data);
    struct Case {
        const char* what;
        const char* binary;
        std::vector<std::string> args;
        std::string env;
        std::string line;  // the first line on stderr
    };
    const std::vector<Case> cases = {
        {"headless", CARPOOL_GAME, {"--headless", "--data-dir", dataText}, "", refused},
        {"in a window",
         CARPOOL_GAME,
         {"--frames", "30", "--data-dir", dataText},
         "SDL_VIDEODRIVER=offscreen",
         refused},
        {"a screenshot",
         CARPOOL_GAME,
         {"--screenshot", (sandbox->path() / "out" / "shot.png").string(), "--level-number", "1",
          "--data-dir", dataText},
         "",
         "carpool: no screenshot: " + refused},
        {"the level tool",
         CARPOOL_TOOL,
         {"play", CARPOOL_LEVEL_ONE, "--taps", "0,1", "--data-dir", dataText},
         "",
         std::string(CARPOOL_LEVEL_ONE) + ": " + refused},
    };
    for (const Case& c : cases) {
        const CommandRun run = this->run(c.binary, c.args, c.env);
        EXPECT_EQ(run.exitCode, 2) << c.what << "\n" << run.err;
        EXPECT_EQ(testing::lines(run.err).at(0), c.line) << c.what;
        EXPECT_EQ(run.out, "") << c.what;
        EXPECT_EQ(entriesOf(data), before) << c.what;
        EXPECT_EQ(testing::readText(data / "save.data"), saved) << c.what;
    }
    EXPECT_FALSE(fs::exists(sandbox->path() / "out" / "shot.png"));

    ::kill(first, SIGCONT);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    const std::string firstOut = testing::readText(out);
    ASSERT_TRUE(WIFEXITED(status)) << firstOut;
    EXPECT_EQ(WEXITSTATUS(status), 0) << firstOut;
    EXPECT_NE(firstOut.find("level 3 won"), std::string::npos) << firstOut;
    EXPECT_EQ(loadSaveFile(data / "save.data"), (SaveData{true, 0, 3, 30})) << firstOut;
}

}  // namespace
}  // namespace carpool
