// Rumble on the desktop, checked on SDL's virtual joystick: a waveform plays its segments
// in turn at their strengths, a new one replaces what is playing, and a pad plugged in
// while the game runs rumbles from the next haptic on.

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/device/sdl/sdl_device.hpp"

using namespace platform;

namespace {

struct Rumble {
    int atMs;
    int strength;  // 0..65535, as SDL takes it
    bool operator==(const Rumble&) const = default;
};

// A virtual pad that can rumble, recording what it was asked to do and when.
class RumblePad : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError(); }
    void plugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.name = "rumble pad";
        desc.userdata = this;
        desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
            auto* pad = static_cast<RumblePad*>(self);
            EXPECT_EQ(low, high);
            pad->rumbles.push_back({pad->nowMs, low});
            return 0;
        };
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
    }
    void TearDown() override {
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    // Frames of 10 ms.
    void run(SdlHaptics& haptics, int ms) {
        for (int t = 0; t < ms; t += 10) {
            nowMs += 10;
            haptics.onFrame(0.01f);
        }
    }

    int device = -1;
    int nowMs = 0;
    std::vector<Rumble> rumbles;
};

TEST_F(RumblePad, AWaveformPlaysItsSegmentsInTurn) {
    plugIn();
    SdlHaptics haptics;
    // The success pattern: a pause of 0, light 20 ms, a 20 ms pause, heavy 80 ms.
    haptics.playWaveform({{0, 0}, {20, 40}, {20, 0}, {80, 255}});
    run(haptics, 200);
    EXPECT_EQ(rumbles, (std::vector<Rumble>{{0, 40 * 257}, {20, 0}, {40, 255 * 257}, {120, 0}}));
}

TEST_F(RumblePad, ANewHapticReplacesThePlayingOne) {
    plugIn();
    SdlHaptics haptics;
    haptics.playWaveform({{80, 255}, {40, 120}});
    run(haptics, 30);
    haptics.vibrate(20, 40);
    run(haptics, 100);
    EXPECT_EQ(rumbles, (std::vector<Rumble>{{0, 255 * 257}, {30, 40 * 257}, {50, 0}}));
}

TEST_F(RumblePad, APadPluggedInWhileTheGameRunsRumblesFromTheNextHapticOn) {
    SdlHaptics haptics;
    haptics.vibrate(20, 40);  // nothing can rumble yet
    run(haptics, 30);
    plugIn();
    haptics.vibrate(20, 120);
    run(haptics, 30);
    EXPECT_EQ(rumbles, (std::vector<Rumble>{{30, 120 * 257}, {50, 0}}));
}

}  // namespace
