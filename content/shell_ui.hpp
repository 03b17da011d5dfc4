#pragma once
// Builders for the shell's UI objects (canvases, panels, labels, buttons, full-screen
// images) that the start and game scenes are assembled from, in canvas units of the
// 720 × 1280 reference screen. Labels take a named text style, buttons spring when
// pressed, full-screen panels keep their content in the screen's safe area.

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/engine.hpp"
#include "platform/ui/ui_components.hpp"
#include "shell/button_click.hpp"
#include "shell/panel_manager.hpp"
#include "shell/text_settings_data.hpp"

namespace carpool::shell_ui {

// The shell's colours.
namespace colors {
inline constexpr glm::vec4 kPlay{0.30f, 0.76f, 0.33f, 1.0f};
inline constexpr glm::vec4 kRetry{0.96f, 0.55f, 0.18f, 1.0f};
inline constexpr glm::vec4 kPlain{0.25f, 0.55f, 0.95f, 1.0f};
inline constexpr glm::vec4 kDanger{0.85f, 0.25f, 0.25f, 1.0f};
inline constexpr glm::vec4 kOff{0.55f, 0.58f, 0.62f, 1.0f};
inline constexpr glm::vec4 kCoin{1.0f, 0.80f, 0.15f, 1.0f};
inline constexpr glm::vec4 kCoinRim{0.86f, 0.55f, 0.06f, 1.0f};
inline constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.65f};
// Cards are opaque: what they say must not fight with the board behind.
inline constexpr glm::vec4 kCard{0.13f, 0.16f, 0.24f, 1.0f};
// The quieter text on a card (a line that explains a setting).
inline constexpr glm::vec4 kCardText{0.72f, 0.77f, 0.86f, 1.0f};
// A secondary button's face; its caption and lip take the button's colour.
inline constexpr glm::vec4 kSecondaryFace{0.97f, 0.98f, 1.0f, 1.0f};
// The colour darkened to `share` of its brightness, its alpha kept.
inline glm::vec4 shade(glm::vec4 colour, float share) {
    return {colour.r * share, colour.g * share, colour.b * share, colour.a};
}
// The colour moved `share` of the way to white, its alpha kept.
inline glm::vec4 tint(glm::vec4 colour, float share) {
    return {colour.r + (1.0f - colour.r) * share, colour.g + (1.0f - colour.g) * share,
            colour.b + (1.0f - colour.b) * share, colour.a};
}
}  // namespace colors

// The smallest size a label is drawn at, in canvas units: 11 points on a phone 360
// points wide, whose canvas is 720 units across.
inline constexpr int kLeastTextSize = 22;

// Corner radii in canvas units.
inline constexpr float kButtonCorner = 22.0f;
inline constexpr float kCardCorner = 36.0f;

// A root object with a canvas covering the screen, scaled with it.
platform::GameObject& canvas(platform::Engine& engine, const std::string& name, int sortOrder);
// A rectangle covering its parent.
platform::GameObject& fullScreen(platform::Engine& engine, platform::GameObject& parent,
                                 const std::string& name);
// A rectangle of `size` whose centre sits at `anchor` (fractions of the parent) plus
// `offset` canvas units.
platform::GameObject& box(platform::Engine& engine, platform::GameObject& parent,
                          const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                          glm::vec2 size);

// A full-screen panel: its root carries the panel type (and whatever covers the whole
// screen, such as a dimming image); its content goes under "pan_safeArea".
struct Panel {
    platform::GameObject& root;
    platform::GameObject& content;
};
Panel panel(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
            PanelType type);

// A plain image; `catchesTaps` keeps taps from what lies behind it.
platform::Image& image(platform::Engine& engine, platform::GameObject& parent,
                       const std::string& name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                       glm::vec4 color, bool catchesTaps = false);
// A full-screen image under the rest of its parent that fades in when shown and keeps
// taps from the board behind.
platform::Image& dimmer(platform::Engine& engine, platform::GameObject& parent);

// How a label looks: its style, its base size, its box and whether its text shrinks to
// fit the box.
struct LabelLook {
    TextType style = TextType::t2;
    int size = 40;
    glm::vec2 box{640.0f, 70.0f};
    bool fit = false;
};
platform::TextLabel& label(platform::Engine& engine, platform::GameObject& parent,
                           const std::string& name, const std::string& text, glm::vec2 anchor,
                           glm::vec2 offset, const LabelLook& look);

// A button with a caption; `action` runs on each click while the button lives. It is a
// rounded face in its colour standing on a darker lip, with a sheen over its upper half;
// the white caption has a shadow and an outline in the lip's shade. A secondary button
// (a help beside the main actions) is white with its caption in its colour, on a lip of
// a light shade of it. The button's own image is the lip (it catches the taps); the face
// is its child "Face".
struct ButtonLook {
    glm::vec2 size{360.0f, 110.0f};
    glm::vec4 color = colors::kPlain;
    int captionSize = 40;
    bool secondary = false;
};
ButtonClick& button(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                    const std::string& caption, glm::vec2 anchor, glm::vec2 offset,
                    const ButtonLook& look, std::function<void()> action);
// The caption label of a button.
platform::TextLabel& captionOf(ButtonClick& button);
// Paints a button (its face, lip and caption outline) in another colour.
void setButtonColour(ButtonClick& button, glm::vec4 colour);

// A coin: a gold disc in a darker rim with a glint, `size` across; its root, the rim, is
// named `name`.
platform::Image& coin(platform::Engine& engine, platform::GameObject& parent,
                      const std::string& name, glm::vec2 anchor, glm::vec2 offset, float size);

// Makes an object pop in when it is shown.
void popIn(platform::GameObject& object);

// The scene's fade image, drawn over everything else.
platform::GameObject& fadeImage(platform::Engine& engine, platform::GameObject& parent);

}  // namespace carpool::shell_ui
