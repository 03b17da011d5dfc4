#pragma once
// The desktop window opened on SDL's offscreen video driver for a test (skipped where
// there is no GLES 3 context), the ways a player asks to quit, and the first car of a
// board that a tap would send off.

#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <memory>

#include "board/game_manager.hpp"
#include "cars/clickable_object.hpp"
#include "platform/backends/sdl/desktop_window.hpp"

namespace carpool::testing {

class DesktopWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = platform::DesktopWindow::open({});
        if (!window) GTEST_SKIP() << "no offscreen GLES 3 context here";
    }
    void TearDown() override {
        window.reset();
        unsetenv("SDL_VIDEODRIVER");
    }

    glm::ivec2 windowSize() const {
        glm::ivec2 size(0);
        SDL_GetWindowSize(window->sdlWindow(), &size.x, &size.y);
        return size;
    }

    std::unique_ptr<platform::DesktopWindow> window;
};

struct QuitRequest {
    const char* what;
    void (*request)();
};
inline const QuitRequest kQuitRequests[] = {
    {"the window closed",
     [] {
         SDL_Event quit{};
         quit.type = SDL_QUIT;
         SDL_PushEvent(&quit);
     }},
    {"Escape",
     [] {
         SDL_Event key{};
         key.type = SDL_KEYDOWN;
         key.key.keysym.sym = SDLK_ESCAPE;
         SDL_PushEvent(&key);
     }},
    // SDL turns a terminate signal into a quit request.
    {"a terminate signal", [] { std::raise(SIGTERM); }},
};

inline ClickableObject* firstMovableCar(const GameManager& board) {
    for (ClickableObject* car : board.clickables) {
        if (car->IsClickable() && car->gameObject().activeInHierarchy() && car->field) return car;
    }
    return nullptr;
}

}  // namespace carpool::testing
