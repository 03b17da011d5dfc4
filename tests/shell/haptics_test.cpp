// Kivo::PlayHaptic: the pacing gate and what each haptic type asks of the device.

#include "shell_fixture.hpp"

namespace carpool {
namespace {

using testing_support::ShellTest;
using H = Kivo::HapticTypes;
using Play = platform::RecordingHaptics::Play;

TEST_F(ShellTest, HapticGateLetsOneThroughAndClosesBehindIt) {
    Kivo::PlayHaptic(H::Success);  // gate closed since the program started
    EXPECT_TRUE(device->haptics.played.empty());

    GameManager::canPlayHaptic = true;
    Kivo::PlayHaptic(H::MediumImpact);
    Kivo::PlayHaptic(H::LightImpact);  // weaker, same frame: dropped, not delayed
    ASSERT_EQ(device->haptics.played.size(), 1u);
    EXPECT_EQ(device->haptics.played[0], (Play{{{0, 0}, {40, 120}}, false}));
    EXPECT_FALSE(GameManager::canPlayHaptic);
    driver->step();
    Kivo::PlayHaptic(H::HeavyImpact);  // stronger, but a frame later: dropped
    EXPECT_EQ(device->haptics.played.size(), 1u);

    GameManager::canPlayHaptic = true;
    Kivo::PlayHaptic(H::None);  // plays nothing but still closes the gate
    EXPECT_FALSE(GameManager::canPlayHaptic);
    EXPECT_EQ(device->haptics.played.size(), 1u);
}

TEST_F(ShellTest, AStrongerHapticOfTheFrameThatClosedTheGateStillPlays) {
    GameManager::canPlayHaptic = true;
    Kivo::PlayHaptic(H::MediumImpact);  // a pop ...
    Kivo::PlayHaptic(H::Success);       // ... and a full car leaving, in one frame
    Kivo::PlayHaptic(H::HeavyImpact);   // weaker than the Success that now holds the gate
    ASSERT_EQ(device->haptics.played.size(), 2u);
    EXPECT_EQ(device->haptics.played[1], (Play{{{0, 0}, {20, 40}, {20, 0}, {80, 255}}, false}));
    EXPECT_FALSE(GameManager::canPlayHaptic);
}

TEST_F(ShellTest, HapticTypesPlayTheirWaveforms) {
    struct Case {
        H type;
        Play expected;
    };
    for (const Case& c : std::vector<Case>{
             {H::Selection, {{{20, 40}}, true}},
             {H::Success, {{{0, 0}, {20, 40}, {20, 0}, {80, 255}}, false}},
             {H::Warning, {{{0, 0}, {80, 255}, {20, 0}, {40, 120}}, false}},
             {H::Failure,
              {{{0, 0}, {40, 120}, {20, 0}, {40, 120}, {20, 0}, {80, 255}, {20, 0}, {20, 40}},
               false}},
             {H::LightImpact, {{{0, 0}, {20, 40}}, false}},
             {H::MediumImpact, {{{0, 0}, {40, 120}}, false}},
             {H::HeavyImpact, {{{0, 0}, {80, 255}}, false}},
         }) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // An emptied record and a reopened gate make each case independent; otherwise the second
        // type would be dropped by the gate the first one closed.
        device->haptics.played.clear();
        GameManager::canPlayHaptic = true;
        Kivo::PlayHaptic(c.type);
        ASSERT_EQ(device->haptics.played.size(), 1u);
        EXPECT_EQ(device->haptics.played[0], c.expected);
    }
}

TEST(HapticPattern, WaveformsBecomeOnOffPatternsStartingWithAVibration) {
    struct Case {
        platform::HapticWaveform waveform;
        std::vector<int> pattern;
    };
    // Strength counts only as on or off, and neighbours in the same state merge: 20 and 30 on
    // become 50, then 10 off. A waveform that starts silent gets a leading 0 as its vibration,
    // hence 0, 10, 20. Steps of zero or negative length add nothing, so {0, 0} alone gives an
    // empty pattern.
    for (const Case& c : std::vector<Case>{
             {{{0, 0}, {20, 40}, {20, 0}, {80, 255}}, {20, 20, 80}},
             {{{10, 0}, {20, 40}}, {0, 10, 20}},
             {{{20, 40}, {30, 120}, {0, 0}, {10, 0}}, {50, 10}},
             {{{0, 0}}, {}},
             {{}, {}},
             {{{-5, 200}, {20, 1}}, {20}},
         }) {
        EXPECT_EQ(platform::onOffPattern(c.waveform), c.pattern);
    }
}

}  // namespace
}  // namespace carpool
