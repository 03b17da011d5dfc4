#pragma once
// The game's sounds: which sound each moment of play makes and how loud, and the music
// loop. The player's switches in the settings panel (kept in preferences.json) decide
// what is heard: with sound off no effect plays, with music off the loop stops.

#include <string_view>

namespace carpool {

enum class GameSound {
    Button,   // a button pressed
    Send,     // a tap sent a car off
    Refused,  // a tapped car cannot go
    Leave,    // a car drives off the grid onto the road
    Park,     // a car settles into its slot
    Board,    // a passenger jumps into a car
    Depart,   // a full car drives away
    Coin,     // a coin reaches the counter
    Win,      // the level is won (a sting: the music makes way)
    Lose,     // the level is lost (a sting)
};

class GameSounds {
  public:
    // The sound's name in assets/sounds and in the sound log ("board").
    static std::string_view Name(GameSound sound);
    static void Play(GameSound sound, float pitch = 1.0f);
    // A passenger taking place 1, 2 or 3 of a car: the three rise as a major chord.
    static void PlayBoarding(int place);
    // The music loop, unless the player switched it off; one already playing goes on.
    static void StartMusic();
    // Decodes every sound now, so none costs a frame its decoding later.
    static void Preload();

    static bool SoundOn();
    static void SetSoundOn(bool on);
    static bool MusicOn();
    // Off stops the loop at once; on starts it again.
    static void SetMusicOn(bool on);
};

}  // namespace carpool
