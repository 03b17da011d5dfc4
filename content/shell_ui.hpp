#pragma once
// Builders for the shell's plain UI objects (panels, labels, buttons, full-screen images)
// that the start and game scenes are assembled from. They set layout and behaviour only;
// the look comes later from styles.

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_components.hpp"
#include "shell/panel_manager.hpp"

namespace carpool::shell_ui {

// A root object with a canvas covering the screen.
platform::GameObject& canvas(platform::Engine& engine, const std::string& name, int sortOrder);
// A rectangle covering its parent.
platform::GameObject& fullScreen(platform::Engine& engine, platform::GameObject& parent,
                                 const std::string& name);
// A rectangle of `size` whose centre sits at `anchor` (fractions of the parent) plus
// `offset` canvas units.
platform::GameObject& box(platform::Engine& engine, platform::GameObject& parent,
                          const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                          glm::vec2 size);
platform::GameObject& panel(platform::Engine& engine, platform::GameObject& parent,
                            const std::string& name, PanelType type);
platform::TextLabel& label(platform::Engine& engine, platform::GameObject& parent,
                           const std::string& name, const std::string& text, glm::vec2 anchor,
                           glm::vec2 offset, float fontSize);
// A button with a caption; `action` runs on each click while the button lives.
platform::Button& button(platform::Engine& engine, platform::GameObject& parent,
                         const std::string& name, const std::string& caption, glm::vec2 anchor,
                         glm::vec2 offset, std::function<void()> action);
// The scene's fade image, drawn over everything else.
platform::GameObject& fadeImage(platform::Engine& engine, platform::GameObject& parent);

}  // namespace carpool::shell_ui
