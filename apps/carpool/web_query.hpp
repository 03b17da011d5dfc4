#pragma once
// A read-only look at the running game for the page's tests, as `window.carpoolQuery()`:
// the scene, the level number the player sees, the panels, the texts and the buttons a
// tap would press now (not those a fade covers), each car still on the grid with the
// point a finger taps it at (CSS pixels of the viewport), whether the board is at rest,
// the screen's size and safe area in pixels and the pixel ratio it is drawn at, and what
// the last frames cost. It changes
// nothing in the game.

namespace platform {
class Engine;
class WebPage;
}  // namespace platform

namespace carpool::app {

void exposeQuery(platform::Engine& engine, const platform::WebPage& page);

}  // namespace carpool::app
