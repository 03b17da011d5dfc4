// `carpool --headless --stats` run as the real binary in a sandbox: one JSON line of
// figures for every frame it draws, from the start-up to the end of the run, and one line
// on stderr with exit code 2 when it cannot measure what was asked for.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/sandboxed_command.hpp"

namespace {

using carpool::testing::CommandRun;

class FrameStatsCommand : public carpool::testing::SandboxedCommand {
  protected:
    // At 90 x 160 pixels unless the arguments give a width.
    CommandRun stats(std::vector<std::string> args, const std::string& env = "") {
        if (std::find(args.begin(), args.end(), "--width") == args.end())
            args.insert(args.begin(), {"--width", "90", "--height", "160"});
        args.insert(args.begin(), {"--headless", "--stats"});
        return run(CARPOOL_GAME, args, env);
    }
};

// The frames' lines, in order; fails the test at the first that is not a frame's figures.
std::vector<nlohmann::json> frameLines(const std::string& out) {
    std::vector<nlohmann::json> frames;
    for (const std::string& line : carpool::testing::lines(out)) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        EXPECT_TRUE(j.is_object() && j.size() == 4 && j["frame"].is_number_integer() &&
                    j["triangles"].is_number_integer() && j["drawCalls"].is_number_integer() &&
                    j["cpuMs"].is_number() && j["cpuMs"] >= 0.0)
            << line;
        frames.push_back(j);
    }
    return frames;
}

TEST_F(FrameStatsCommand, EveryFrameOfTheRunHasItsLine) {
    const CommandRun r = stats({"--frames", "150"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<nlohmann::json> frames = frameLines(r.out);
    ASSERT_EQ(frames.size(), 150u);
    for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i]["frame"], i + 1);
    // By then (the start-up takes under two seconds) the game scene's board is drawn: its
    // meshes in a few instanced calls.
    const nlohmann::json& last = frames.back();
    EXPECT_GT(last["triangles"], 1000);
    EXPECT_GT(last["drawCalls"], 5);
    EXPECT_LE(last["drawCalls"], 64);
}

TEST_F(FrameStatsCommand, TapsArePlayedAndTheRunGoesOnUntilTheScreenSettles) {
    // A car that cannot leave yet: it refuses with its emoji over it, for a moment. On a
    // phone's screen: on a tiny one the touch would go to the free car in front of it.
    const CommandRun refused = stats({"--width", "360", "--height", "640", "--taps", "0,0"});
    ASSERT_EQ(refused.exitCode, 0) << refused.err;
    const std::vector<nlohmann::json> frames = frameLines(refused.out);
    ASSERT_GT(frames.size(), 60u);
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_EQ(frames[i]["frame"], frames[i - 1]["frame"].get<int>() + 1);
    // The board at rest before the tap is drawn again at the end, and in between the
    // emoji added its triangles for a while.
    const int atRest = frames.back()["triangles"];
    std::size_t shown = 0, gone = 0;
    for (std::size_t i = 1; i < frames.size() && !gone; ++i) {
        if (!shown && frames[i]["triangles"] > atRest && frames[i - 1]["triangles"] == atRest)
            shown = i;
        if (shown && frames[i]["triangles"] == atRest) gone = i;
    }
    ASSERT_GT(shown, 0u) << refused.out;
    EXPECT_GT(gone, shown + 10) << refused.out;
}

TEST_F(FrameStatsCommand, WhatCannotBeMeasuredIsOneLineAndExitCodeTwo) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string env;
        std::string message;  // part of the line
    };
    const std::vector<Case> cases = {
        {"a tap outside the grid", {"--taps", "9,9"}, "", "outside the"},
        {"a tap list that does not parse", {"--taps", "1;1"}, "", "1;1"},
        {"no driver", {}, "SDL_VIDEODRIVER=no-such-driver", "no-such-driver"},
        {"too wide", {"--width", "100000"}, "", "100000 x 1280"},
    };
    for (const Case& c : cases) {
        const CommandRun r = stats(c.args, c.env);
        EXPECT_EQ(r.exitCode, 2) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.what << ": " << r.err;
    }
    // The options of drawn runs mean nothing to a run that draws nothing.
    const CommandRun plain = run(CARPOOL_GAME, {"--headless", "--taps", "0,0"});
    EXPECT_EQ(plain.exitCode, 2);
    EXPECT_EQ(plain.err, "carpool: --taps needs --screenshot or --stats\n");
}

}  // namespace
