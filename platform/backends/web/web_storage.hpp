#pragma once
// The persistent data folder in the browser: emscripten's IDBFS mounted at a folder,
// filled from the page's IndexedDB before the game starts. Every file the game writes
// there (through platform/files) is carried into IndexedDB right after the frame that
// wrote it, and the folder is written again when the page is hidden or left, so a win
// followed at once by closing the tab keeps the new level. The files' bytes are the same
// as on the desktop. One tab at a time holds the folder (a Web Lock, or a BroadcastChannel
// heartbeat where the browser has no locks): a second tab says that the game runs in
// another tab and waits, reading the folder only once it holds it.

#include <filesystem>
#include <functional>

namespace platform::web_storage {

// Waits until this tab holds the folder, mounts it and reads it from IndexedDB; `ready`
// runs once that is done. Where
// the browser keeps no IndexedDB (some private windows) the folder lives in memory for
// the visit and a warning says so.
void mount(const std::filesystem::path& folder, std::function<void()> ready);

}  // namespace platform::web_storage
