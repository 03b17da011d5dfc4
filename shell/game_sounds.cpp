/*
 * Looks up a sound's name and gain in one table and passes them to the platform's audio if the
 * player's switch allows it. The switches are read from the preferences at each call, so a change
 * governs the next effect without further work. Music is a running loop, so its switch also has to
 * start or stop it.
 */
#include "shell/game_sounds.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/audio/audio.hpp"
#include "shell/preferences.hpp"

namespace carpool {

namespace {

struct SoundLook {
    GameSound sound;
    std::string_view name;
    float gain;
};

// Gains balance the sounds against each other: what happens often is softer.
constexpr std::array<SoundLook, 10> kSounds{{
    {GameSound::Button, "button", 0.6f},
    {GameSound::Send, "send", 0.8f},
    {GameSound::Refused, "refused", 0.8f},
    {GameSound::Leave, "leave", 0.5f},
    {GameSound::Park, "park", 0.6f},
    {GameSound::Board, "board", 0.7f},
    {GameSound::Depart, "depart", 0.8f},
    {GameSound::Coin, "coin", 0.45f},
    {GameSound::Win, "win", 1.0f},
    {GameSound::Lose, "lose", 0.9f},
}};

// lookOf uses the enumeration value as the index, so a row out of place would give another sound's
// name and gain. A new sound needs its row at the same position and the array size raised with it.
constexpr bool inOrderOfTheEnumeration() {
    for (std::size_t i = 0; i < kSounds.size(); ++i)
        if (static_cast<std::size_t>(kSounds[i].sound) != i) return false;
    return true;
}
static_assert(inOrderOfTheEnumeration());

constexpr std::string_view kMusic = "music";
constexpr float kMusicGain = 0.4f;

// The second and third passenger a major third and a fifth above the first.
constexpr std::array<float, 3> kBoardingPitch{1.0f, 1.259921f, 1.498307f};

const SoundLook& lookOf(GameSound sound) {
    return kSounds[static_cast<std::size_t>(sound)];
}

}  // namespace

std::string_view GameSounds::Name(GameSound sound) {
    return lookOf(sound).name;
}

void GameSounds::Play(GameSound sound, float pitch) {
    if (!SoundOn()) return;
    const SoundLook& look = lookOf(sound);
    // Stings take no pitch, so the argument has no effect for these two.
    if (sound == GameSound::Win || sound == GameSound::Lose)
        platform::audio().playSting(look.name, look.gain);
    else
        platform::audio().play(look.name, look.gain, pitch);
}

void GameSounds::PlayBoarding(int place) {
    // Place 2 gives index 1, the third above. A place below 1 sounds like the first and one above
    // 3 like the last, so the index stays inside the table.
    const int index = std::clamp(place, 1, static_cast<int>(kBoardingPitch.size())) - 1;
    Play(GameSound::Board, kBoardingPitch[static_cast<std::size_t>(index)]);
}

void GameSounds::StartMusic() {
    if (MusicOn()) platform::audio().playMusic(kMusic, kMusicGain);
}

void GameSounds::Preload() {
    std::vector<std::string> names;
    // Goes by the table and not by the switches, so sounds turned on later are covered too.
    for (const SoundLook& look : kSounds) names.emplace_back(look.name);
    names.emplace_back(kMusic);
    platform::audio().preload(names);
}

bool GameSounds::SoundOn() {
    return currentPreferences().sound;
}

void GameSounds::SetSoundOn(bool on) {
    changePreferences([on](Preferences& p) { p.sound = on; });
}

bool GameSounds::MusicOn() {
    return currentPreferences().music;
}

void GameSounds::SetMusicOn(bool on) {
    // Stored first, because StartMusic reads the switch again and would stay silent on the old
    // value.
    changePreferences([on](Preferences& p) { p.music = on; });
    if (on)
        StartMusic();
    else
        platform::audio().stopMusic();
}

}  // namespace carpool
