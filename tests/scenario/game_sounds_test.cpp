// What a player hears, from the recording sound device: the first level played to its win
// makes each of its moments' sounds in order and ends in the win sting, under which the
// music ducks; a refused tap and a lost level have theirs; the settings' switches silence
// the effects and the music.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/audio.hpp"
#include "play/auto_play.hpp"
#include "play/headless_game.hpp"
#include "shell/preferences.hpp"
#include "support/game_scene_run.hpp"

namespace carpool {
namespace {

using testing::GameSceneRun;
using testing::layoutOf;

std::vector<std::string> namesOf(const std::vector<platform::SoundStarted>& started) {
    std::vector<std::string> names;
    for (const platform::SoundStarted& s : started) names.push_back(s.sound);
    return names;
}

long countOf(const std::vector<std::string>& names, const std::string& name) {
    return std::count(names.begin(), names.end(), name);
}

// The shipped first level, played by tapping whatever car can leave, until the coins have
// landed on the counter and the win panel is up.
struct FirstLevelWon {
    play::HeadlessGame game{{}};
    std::vector<play::TapRecord> taps;
    float lowestMusicShare = 1.0f;

    explicit FirstLevelWon(const Preferences& preferences = {}) {
        changePreferences([&](Preferences& p) { p = preferences; });
        game.setFrameObserver([this] {
            lowestMusicShare = std::min(lowestMusicShare, platform::audio().musicShare());
        });
        EXPECT_EQ(game.startUp(), "");
        EXPECT_EQ(game.pressPlay(), "");
        game.setFrameLimit(game.framesRun() + 60 * 600);
        taps = play::playMovableCars(game);
        EXPECT_EQ(game.outcome(), play::Outcome::Won);
        EXPECT_TRUE(game.runUntil(
            [&] {
                const platform::GameObject* panel = game.engine().find("Canvas");
                panel = panel ? panel->find("WinPanel") : nullptr;
                return panel && panel->activeInHierarchy();
            },
            600));
        game.runUntil([] { return false; }, 60);
    }
    const std::vector<platform::SoundStarted>& started() { return game.device().audio.started(); }
};

TEST(GameSounds, TheFirstLevelWonSoundsEachMomentInOrderAndEndsInTheWinSting) {
    FirstLevelWon run;
    const std::vector<platform::SoundStarted>& started = run.started();
    const std::vector<std::string> names = namesOf(started);
    ASSERT_FALSE(names.empty());
    // The music from the loading screen on, once, as a loop under everything.
    EXPECT_EQ(names.front(), "music");
    EXPECT_TRUE(started.front().loop);
    EXPECT_EQ(countOf(names, "music"), 1);

    const long cars = static_cast<long>(run.taps.size());
    ASSERT_GT(cars, 0);
    EXPECT_EQ(countOf(names, "button"), 1);  // PLAY
    EXPECT_EQ(countOf(names, "send"), cars);
    EXPECT_EQ(countOf(names, "leave"), cars);
    EXPECT_EQ(countOf(names, "park"), cars);
    EXPECT_EQ(countOf(names, "board"), 3 * cars);
    EXPECT_EQ(countOf(names, "depart"), cars);
    EXPECT_EQ(countOf(names, "win"), 1);
    EXPECT_EQ(countOf(names, "lose"), 0);
    EXPECT_EQ(countOf(names, "refused"), 0);
    EXPECT_GT(countOf(names, "coin"), 0);

    // In the order a player meets them: PLAY, then each car sent before it leaves the
    // grid, leaves before it parks, parks before anyone boards it; the win after the last
    // passenger boarded, the coins after the win.
    auto first = [&](const std::string& n) { return std::find(names.begin(), names.end(), n); };
    auto last = [&](const std::string& n) {
        return std::find(names.rbegin(), names.rend(), n).base() - 1;
    };
    EXPECT_LT(first("button"), first("send"));
    EXPECT_LT(first("send"), first("leave"));
    EXPECT_LT(first("leave"), first("park"));
    EXPECT_LT(first("park"), first("board"));
    EXPECT_LT(last("board"), first("win"));
    EXPECT_LT(first("win"), first("coin"));
    for (std::size_t i = 1; i < names.size(); ++i) EXPECT_LE(started[i - 1].t, started[i].t);

    // Three passengers into one car sound a rising chord.
    std::vector<float> pitches;
    for (const platform::SoundStarted& s : started)
        if (s.sound == "board") pitches.push_back(s.pitch);
    for (std::size_t car = 0; car + 2 < pitches.size(); car += 3) {
        EXPECT_FLOAT_EQ(pitches[car], 1.0f);
        EXPECT_GT(pitches[car + 1], pitches[car]);
        EXPECT_GT(pitches[car + 2], pitches[car + 1]);
    }
    // The music made way for the sting.
    EXPECT_EQ(run.lowestMusicShare, platform::Audio::kDuckedShare);
}

TEST(GameSounds, WithSoundOffNoEffectPlaysAndWithMusicOffNoMusic) {
    struct Case {
        Preferences preferences;
        std::vector<std::string> heard;
    };
    for (const Case& c : std::vector<Case>{
             {{false, false, true}, {"music"}},
             {{false, false, false}, {}},
         }) {
        SCOPED_TRACE(c.preferences.music ? "sound off" : "sound and music off");
        FirstLevelWon run(c.preferences);
        EXPECT_EQ(namesOf(run.started()), c.heard);
    }
}

TEST(GameSounds, ARefusedTapAndALostLevelSoundTheirs) {
    GameSceneRun run;
    // The blue car waits behind the red one; red parks with nobody of its colour waiting
    // and the only open slot is taken: lost.
    ASSERT_NO_FATAL_FAILURE(run.play(layoutOf({"R", "B"}, {"YYY"}, {1})));
    run.tapCell(0, 0);  // blue, under red: cannot go
    run.tapCell(0, 1);
    ASSERT_TRUE(run.runUntil([&] { return !Kivo::IsGame(); }, 600));
    run.runFor(1.0f);
    const std::vector<std::string> names = namesOf(run.device->audio.started());
    EXPECT_EQ(countOf(names, "refused"), 1);
    EXPECT_EQ(countOf(names, "lose"), 1);
    EXPECT_EQ(countOf(names, "win"), 0);
    EXPECT_LT(std::find(names.begin(), names.end(), "refused"),
              std::find(names.begin(), names.end(), "lose"));
}

}  // namespace
}  // namespace carpool
