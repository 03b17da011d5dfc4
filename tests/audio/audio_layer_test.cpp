// The audio layer on the recording device: what the log says of each start, the music
// that ducks under a sting and comes back, the hold while the game is out of sight, and
// a sound file that cannot be played.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/audio/recording_audio.hpp"
#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/files/file_service.hpp"
#include "support/temp_folder.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A sine tone of `seconds` at `hz`, as the 16-bit mono clip a WAV file holds.
SoundClip tone(double seconds, double hz, int rate = 8000) {
    SoundClip clip;
    clip.sampleRate = rate;
    const auto frames = static_cast<std::size_t>(seconds * rate);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        clip.samples.push_back(static_cast<std::int16_t>(16000.0 * std::sin(6.2831853 * hz * t)));
    }
    return clip;
}

void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Sounds of known lengths in a fresh assets folder, played through a recording device
// by an engine stepped at 1/100 s.
class AudioLayer : public ::testing::Test {
  protected:
    AudioLayer() : installed_(recording) {
        writeBytes(folder / "sounds" / "tick.wav", encodeWav(tone(0.1, 440.0)));
        writeBytes(folder / "sounds" / "sting.wav", encodeWav(tone(0.5, 660.0)));
        writeBytes(folder / "sounds" / "loop.wav", encodeWav(tone(1.0, 220.0)));
        writeBytes(folder / "sounds" / "broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0});
        assets::setRoot(folder.path());
        attachAudio(engine);
        driver.setFrameStep(0.01f);
        log::setStderrEnabled(false);
    }
    ~AudioLayer() override {
        log::setStderrEnabled(true);
        assets::setRoot({});
    }

    carpool::testing::TempFolder folder;
    RecordingAudio recording;
    Engine engine;
    HeadlessDriver driver{engine};
    LogCapture captured;

  private:
    ScopedAudioDevice installed_;
};

TEST_F(AudioLayer, EachStartIsLoggedWithItsTimeGainAndPitchAndEndsByItself) {
    const fs::path logFile = folder / "audio.jsonl";
    ASSERT_EQ(recording.logTo(logFile), "");
    driver.runFrames(25);
    EXPECT_NE(audio().play("tick", 0.5f, 1.25f), 0u);
    EXPECT_NE(audio().play("tick", 2.0f), 0u);  // gains above full scale are full scale
    audio().playMusic("loop", 0.4f);

    const files::ReadResult read = files::readFile(logFile, 4096);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.bytes,
              "{\"t\":0.25,\"sound\":\"tick\",\"gain\":0.5,\"pitch\":1.25}\n"
              "{\"t\":0.25,\"sound\":\"tick\",\"gain\":1,\"pitch\":1}\n"
              "{\"t\":0.25,\"sound\":\"loop\",\"gain\":0.4,\"pitch\":1,\"loop\":true}\n");
    ASSERT_EQ(recording.voices().size(), 3u);
    // The ticks (0.1 s) end, the loop goes round.
    driver.runFrames(150);
    ASSERT_EQ(recording.voices().size(), 1u);
    EXPECT_EQ(recording.voices()[0].sound, "loop");
    EXPECT_NEAR(recording.voices()[0].seconds, 0.5, 0.02);
    // The same music asked for again goes on; nothing new starts.
    audio().playMusic("loop", 0.4f);
    EXPECT_EQ(recording.started().size(), 3u);
}

TEST_F(AudioLayer, TheMusicDucksUnderAStingAndComesBackAfterIt) {
    audio().playMusic("loop", 0.8f);
    driver.runFrames(10);
    EXPECT_EQ(audio().musicShare(), 1.0f);
    ASSERT_NE(audio().playSting("sting"), 0u);
    driver.runFrames(10);  // 0.1 s: fully down (it takes 0.08 s)
    EXPECT_EQ(audio().musicShare(), Audio::kDuckedShare);
    ASSERT_EQ(recording.voices().size(), 2u);
    EXPECT_FLOAT_EQ(recording.voices()[0].gain, 0.8f * Audio::kDuckedShare);
    driver.runFrames(38);  // still under the sting's 0.5 s
    EXPECT_EQ(audio().musicShare(), Audio::kDuckedShare);
    driver.runFrames(30);  // on its way back
    EXPECT_GT(audio().musicShare(), Audio::kDuckedShare);
    EXPECT_LT(audio().musicShare(), 1.0f);
    driver.runFrames(60);
    EXPECT_EQ(audio().musicShare(), 1.0f);
    EXPECT_FLOAT_EQ(recording.voices()[0].gain, 0.8f);
}

TEST_F(AudioLayer, OutOfSightNothingStartsTheMusicHoldsAndTheMixIsSilent) {
    recording.startMix(8000);
    audio().playMusic("loop", 1.0f);
    driver.runFrames(20);
    const double before = recording.voices()[0].seconds;
    const VoiceId music = audio().musicVoice();

    audio().setSuspended(true);
    EXPECT_TRUE(recording.suspended());
    const std::size_t heard = recording.mix().size();
    EXPECT_EQ(audio().play("tick"), 0u);
    driver.runFrames(30);
    EXPECT_EQ(recording.voices()[0].seconds, before);
    float loudest = 0.0f;
    for (std::size_t i = heard; i < recording.mix().size(); ++i)
        loudest = std::max(loudest, std::abs(recording.mix()[i]));
    EXPECT_EQ(loudest, 0.0f);

    audio().setSuspended(false);
    driver.runFrames(10);
    EXPECT_EQ(audio().musicVoice(), music);  // the same voice, not started again
    EXPECT_NEAR(recording.voices()[0].seconds, before + 0.1, 1e-6);
    EXPECT_EQ(recording.started().size(), 1u);
    loudest = 0.0f;
    for (std::size_t i = recording.mix().size() - 400; i < recording.mix().size(); ++i)
        loudest = std::max(loudest, std::abs(recording.mix()[i]));
    EXPECT_GT(loudest, 0.4f);
}

TEST_F(AudioLayer, ASoundThatCannotBePlayedIsReportedOnceAndStaysSilent) {
    for (const char* name : {"broken", "missing"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(audio().play(name), 0u);
        EXPECT_EQ(audio().play(name), 0u);
    }
    ASSERT_EQ(captured.lines().size(), 2u);
    EXPECT_NE(captured.lines()[0].text.find("sound \"broken\" cannot be played: "),
              std::string::npos);
    EXPECT_NE(captured.lines()[0].text.find("broken.wav"), std::string::npos);
    EXPECT_NE(captured.lines()[1].text.find("no file sounds/missing.ogg or .wav"),
              std::string::npos);
    EXPECT_TRUE(recording.started().empty());
}

TEST(SoundStartedLine, IsOneJsonObjectWithMillisecondTimes) {
    struct Case {
        SoundStarted start;
        const char* line;
    };
    for (const Case& c : std::vector<Case>{
             {{0.0, "board", 0.7f, 1.0f, false}, R"({"t":0,"sound":"board","gain":0.7,"pitch":1})"},
             {{1.2504, "win", 1.0f, 1.0f, false}, R"({"t":1.25,"sound":"win","gain":1,"pitch":1})"},
             {{12.3456, "a \"b\"", 0.25f, 1.5f, true},
              R"({"t":12.346,"sound":"a \"b\"","gain":0.25,"pitch":1.5,"loop":true})"},
         }) {
        EXPECT_EQ(soundStartedLine(c.start), c.line);
    }
}

}  // namespace
}  // namespace platform
