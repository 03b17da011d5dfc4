// The sound log of both programs, as a user asks for it: one JSON object a line for each
// sound the game started, with its time, name, gain and pitch, in the order they started;
// and the game's mix of what a player hears, as a WAV.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/level_asset_file.hpp"
#include "platform/audio/sound_clip.hpp"
#include "support/board_layout.hpp"
#include "support/sandboxed_command.hpp"

namespace carpool::testing {
namespace {

namespace fs = std::filesystem;

class AudioLog : public SandboxedCommand {
  protected:
    // The names in the log, each line checked to be one object of the four fields.
    std::vector<std::string> soundsIn(const fs::path& file) {
        std::vector<std::string> names;
        std::ifstream in(file);
        double lastTime = 0.0;
        for (std::string line; std::getline(in, line);) {
            SCOPED_TRACE(line);
            const nlohmann::json entry = nlohmann::json::parse(line);
            EXPECT_TRUE(entry.is_object());
            for (const char* key : {"t", "sound", "gain", "pitch"})
                EXPECT_TRUE(entry.contains(key)) << key;
            EXPECT_GE(entry["t"].get<double>(), lastTime);
            lastTime = entry["t"].get<double>();
            EXPECT_GT(entry["gain"].get<double>(), 0.0);
            names.push_back(entry["sound"].get<std::string>());
        }
        return names;
    }
};

TEST_F(AudioLog, TheGameAndThePlayCommandLogEverySoundStarted) {
    const fs::path game = sandbox->path() / "game.jsonl";
    const CommandRun played = run(CARPOOL_GAME, {"--headless", "--audio-log", game.string()});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const std::vector<std::string> heard = soundsIn(game);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "music");
    for (const char* sound : {"button", "send", "leave", "park", "board", "depart", "win", "coin"})
        EXPECT_NE(std::find(heard.begin(), heard.end(), sound), heard.end()) << sound;

    // Four cars whose passengers come last-out-first, each needing a slot of its own:
    // lost with the three slots of level 1.
    const fs::path level = sandbox->path() / "lost.json";
    ASSERT_EQ(
        writeLevelAsset(level, *levelFromLayout(layoutOf({"R", "B", "Y", "L"}, {"LLLYYYBBBRRR"}))),
        "");
    const fs::path tool = sandbox->path() / "tool.jsonl";
    const CommandRun lost = run(CARPOOL_TOOL, {"play", level.string(), "--taps", "0,3 0,2 0,1 0,0",
                                               "--audio-log", tool.string()});
    ASSERT_EQ(lost.exitCode, 0) << lost.err;
    const std::vector<std::string> sounds = soundsIn(tool);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "lose"), sounds.end());
    EXPECT_EQ(std::find(sounds.begin(), sounds.end(), "win"), sounds.end());
}

TEST_F(AudioLog, TheGameMixesWhatAPlayerHearsIntoAWav) {
    const fs::path wav = sandbox->path() / "heard.wav";
    const CommandRun played =
        run(CARPOOL_GAME, {"--headless", "--frames", "600", "--audio-wav", wav.string()});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const platform::SoundResult heard = platform::loadSound(wav);
    ASSERT_TRUE(heard) << heard.error;
    EXPECT_NEAR(heard.clip->seconds(), 10.0, 0.05);
    // The music from the loading screen on: sound in every second of it.
    const std::size_t second = static_cast<std::size_t>(heard.clip->sampleRate);
    for (std::size_t start = 0; start + second <= heard.clip->samples.size(); start += second) {
        int loudest = 0;
        for (std::size_t i = start; i < start + second; ++i)
            loudest = std::max(loudest, std::abs(int{heard.clip->samples[i]}));
        EXPECT_GT(loudest, 1000) << "second " << start / second;
    }
}

}  // namespace
}  // namespace carpool::testing
