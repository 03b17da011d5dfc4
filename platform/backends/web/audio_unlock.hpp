#pragma once
// Browsers keep a page's sound output suspended until the player touches the page. The
// first press (pointer, touch or key) resumes it; sounds started before then wait in the
// suspended output and play once it runs, so the first tap's sound is heard. Every later
// press resumes an output the browser suspended again (a phone call, a locked screen).

namespace platform {

void unlockAudioAtFirstTouch();

}  // namespace platform
