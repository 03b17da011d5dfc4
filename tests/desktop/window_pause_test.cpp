// Leaving the desktop window: while it has lost the focus or is minimised the game stands
// still where it was (a car on its way stays where it is, neither game nor real time
// passes) and on return it goes on from there; quitting mid-level leaves the save file
// exactly as it was, with nothing beside it.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

#include "desktop_window_fixture.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/engine.hpp"
#include "platform/files/data_limits.hpp"
#include "platform/files/file_service.hpp"
#include "play/headless_game.hpp"
#include "shell/kivo.hpp"
#include "shell/save_file.hpp"
#include "support/temp_folder.hpp"

namespace carpool {
namespace {

using testing::DesktopWindowTest;
using testing::firstMovableCar;
namespace fs = std::filesystem;

void pushWindowEvent(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

// Turns of the window's loop until `condition` holds after a frame; false after 600.
bool turnUntil(platform::DesktopWindow& window, platform::Engine& engine,
               const std::function<bool()>& condition) {
    for (int i = 0; i < 600; ++i) {
        if (window.turn(engine).ran && condition()) return true;
    }
    return false;
}

// The game started, a car tapped and on its way, run by the window from then on.
struct CarOnItsWay {
    play::HeadlessGame game{{}};
    ClickableObject* car = nullptr;

    explicit CarOnItsWay(platform::DesktopWindow& window) {
        window.pumpEvents(game.engine());
        EXPECT_EQ(game.startUp(), "");
        EXPECT_EQ(game.pressPlay(), "");
        EXPECT_TRUE(game.runUntil([&] { return game.atRest(); }));
        car = firstMovableCar(game.board());
        EXPECT_TRUE(car);
        if (!car) return;
        const glm::vec3 parked = position();
        EXPECT_EQ(game.tapCell(car->field->x, car->field->y)->result, play::TapResult::Departed);
        EXPECT_TRUE(turnUntil(window, game.engine(),
                              [&] { return glm::distance(position(), parked) > 0.05f; }));
    }
    glm::vec3 position() const { return car->gameObject().transform.position(); }
};

TEST_F(DesktopWindowTest, AwayFromTheWindowTheGameStandsStillAndGoesOnWhereItWas) {
    struct Case {
        const char* what;
        std::vector<SDL_WindowEventID> leave;
        std::vector<SDL_WindowEventID> back;
    };
    const Case cases[] = {
        {"focus lost", {SDL_WINDOWEVENT_FOCUS_LOST}, {SDL_WINDOWEVENT_FOCUS_GAINED}},
        {"minimised", {SDL_WINDOWEVENT_MINIMIZED}, {SDL_WINDOWEVENT_RESTORED}},
        // Focus back while still in the task bar is not back yet.
        {"minimised and unfocused",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
         {SDL_WINDOWEVENT_MAXIMIZED}},
    };
    for (const Case& c : cases) {
        CarOnItsWay run(*window);
        ASSERT_TRUE(run.car) << c.what;
        platform::Engine& engine = run.game.engine();
        const glm::vec3 left = run.position();
        const platform::Time before = engine.time();

        for (SDL_WindowEventID e : c.leave) pushWindowEvent(e);
        for (int i = 0; i < 5; ++i) {
            EXPECT_FALSE(window->turn(engine).ran) << c.what;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(window->away()) << c.what;
        // Silent while away: the music is held where it was.
        const platform::RecordingAudio& sound = run.game.device().audio;
        EXPECT_TRUE(sound.suspended()) << c.what;
        const platform::VoiceId music = platform::audio().musicVoice();
        EXPECT_TRUE(platform::audio().musicPlaying()) << c.what;
        EXPECT_EQ(glm::distance(run.position(), left), 0.0f) << c.what;
        EXPECT_EQ(engine.time().frameCount, before.frameCount) << c.what;
        EXPECT_EQ(engine.time().time, before.time) << c.what;
        EXPECT_EQ(engine.time().unscaledTime, before.unscaledTime) << c.what;

        for (SDL_WindowEventID e : c.back) pushWindowEvent(e);
        // The first frame back counts none of the time away: the car has not jumped.
        ASSERT_TRUE(window->turn(engine).ran) << c.what;
        EXPECT_FALSE(sound.suspended()) << c.what;
        // The same music goes on from where it was held, not started again.
        EXPECT_EQ(platform::audio().musicVoice(), music) << c.what;
        EXPECT_EQ(std::count_if(sound.started().begin(), sound.started().end(),
                                [](const platform::SoundStarted& s) { return s.sound == "music"; }),
                  1)
            << c.what;
        EXPECT_EQ(glm::distance(run.position(), left), 0.0f) << c.what;
        EXPECT_EQ(engine.time().time, before.time) << c.what;
        EXPECT_TRUE(
            turnUntil(*window, engine, [&] { return glm::distance(run.position(), left) > 0.05f; }))
            << c.what << ": the car did not go on";
    }
}

TEST_F(DesktopWindowTest, AwayTheLoopRunsNoFrameAndAQuitStillEndsIt) {
    platform::Engine engine;
    window->run(engine, 2);
    const auto frames = engine.time().frameCount;
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    std::raise(SIGTERM);
    EXPECT_EQ(window->run(engine), 0);
    EXPECT_EQ(engine.time().frameCount, frames);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(window->run(engine, 3), 3);
}

std::vector<char> bytesOf(const fs::path& file) {
    const platform::files::ReadResult read =
        platform::files::readFile(file, platform::limits::kMaxSaveFileBytes);
    return {read.bytes.begin(), read.bytes.end()};
}

std::vector<fs::path> entriesOf(const fs::path& folder) {
    std::vector<fs::path> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(DesktopWindowTest, AQuitMidLevelLeavesTheSaveFileAsItWas) {
    for (const testing::QuitRequest& c : testing::kQuitRequests) {
        testing::TempFolder folder;
        const fs::path save = folder / "save.data";
        ASSERT_TRUE(writeSaveFile(save, {true, 4, 1, 30}));
        const std::vector<char> saved = bytesOf(save);
        {
            play::HeadlessGame game({nullptr, std::nullopt, folder.path(), std::nullopt});
            window->pumpEvents(game.engine());
            ASSERT_EQ(game.startUp(), "") << c.what;
            ASSERT_EQ(game.pressPlay(), "") << c.what;
            ASSERT_EQ(game.levelNumber(), 2) << c.what;
            ASSERT_TRUE(game.runUntil([&] { return game.atRest(); })) << c.what;
            ClickableObject* car = firstMovableCar(game.board());
            ASSERT_TRUE(car && game.tapCell(car->field->x, car->field->y)) << c.what;
            window->run(game.engine(), 5);
            c.request();
            EXPECT_EQ(window->run(game.engine()), 1) << c.what;
            EXPECT_TRUE(Kivo::IsGame()) << c.what << ": the level was still being played";
        }  // the game is torn down as the program ends
        EXPECT_EQ(bytesOf(save), saved) << c.what;
        // The lock file stays: removing it would let two copies lock two different files.
        EXPECT_EQ(entriesOf(folder.path()), (std::vector<fs::path>{"carpool.lock", "save.data"}))
            << c.what;
    }
}

}  // namespace
}  // namespace carpool
