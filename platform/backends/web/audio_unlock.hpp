#pragma once
// Browsers keep a page's sound output suspended until the player touches the page, and
// suspend it again by themselves (a call, a locked phone). Emscripten's OpenAL resumes it
// at the first press only; this resumes it at every press (pointer, touch or key), in the
// capture phase, before the game's tap (which comes on release), so that tap's sound is
// heard. Sounds started while it is suspended wait in it and play once it runs. An output
// held because the page is hidden is left held.

namespace platform {

void unlockAudioAtFirstTouch();

}  // namespace platform
