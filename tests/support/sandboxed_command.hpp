#pragma once
// A real binary of the build run from a test in a sandbox of its own: fresh temporary,
// home and per-user data folders (so what it leaves behind can be seen), its output kept
// in files and read back with its exit code.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.hpp"

namespace carpool::testing {

struct CommandRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The sandbox: folders "tmp", "home", "xdg" (TMPDIR, HOME, XDG_DATA_HOME of the runs) and
// "out" (their output) in a temporary folder removed with the fixture.
class SandboxedCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        sandbox.emplace("sandbox");
        for (const char* name : {"tmp", "home", "xdg", "out"})
            std::filesystem::create_directories(sandbox->path() / name);
    }

    // Runs the binary with the arguments; `env` ("NAME=value ...") goes in front, `tmp`
    // names the sandbox folder used as TMPDIR, `cwd` the folder it runs in (default: the
    // test's own).
    CommandRun run(const std::string& binary, const std::vector<std::string>& args,
                   const std::string& env = "", const std::string& tmp = "tmp",
                   const std::filesystem::path& cwd = {}) {
        const std::filesystem::path& box = sandbox->path();
        std::string command = cwd.empty() ? "" : "cd " + shellQuoted(cwd.string()) + " && ";
        command += "env TMPDIR=" + shellQuoted((box / tmp).string()) +
                   " HOME=" + shellQuoted((box / "home").string()) +
                   " XDG_DATA_HOME=" + shellQuoted((box / "xdg").string()) + " " + env + " " +
                   shellQuoted(binary);
        for (const std::string& a : args) command += " " + shellQuoted(a);
        command += " >" + shellQuoted((box / "out" / "stdout").string()) + " 2>" +
                   shellQuoted((box / "out" / "stderr").string());
        CommandRun result;
        const int status = std::system(command.c_str());
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = readText(box / "out" / "stdout");
        result.err = readText(box / "out" / "stderr");
        return result;
    }

    bool emptyFolder(const char* name) const {
        return std::filesystem::is_empty(sandbox->path() / name);
    }

    std::optional<testing::TempFolder> sandbox;
};

}  // namespace carpool::testing
