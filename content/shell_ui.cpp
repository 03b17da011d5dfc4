/*
 * Builds UI objects by nesting small helpers: fullScreen and box make a rectangle, the image,
 * label and panel builders add components to one, and button and coin stack several such pieces.
 * The engine creates the objects, callers get references to them or their components, and no state
 * is kept here between calls. A button's pieces are found again by child name, so captionOf and
 * setButtonColour depend on the "Face" and "Caption" that button creates. Children made later lie
 * over earlier ones, which makes the order of creation part of the look.
 */
#include "content/shell_ui.hpp"

#include <algorithm>

#include "platform/ui/ui_layout.hpp"
#include "shell/animation_popup.hpp"
#include "shell/canvas_modifier.hpp"
#include "shell/fade_script.hpp"
#include "shell/image_fade_in.hpp"
#include "shell/panel_safe_area.hpp"
#include "shell/text_script.hpp"

namespace carpool::shell_ui {

platform::GameObject& canvas(platform::Engine& engine, const std::string& name, int sortOrder) {
    platform::GameObject& root = engine.createObject(name);
    auto& canvas = root.addComponent<platform::Canvas>();
    canvas.sortOrder = sortOrder;
    // What the modifier sets at creation, so the layout is right from the build on.
    canvas.referenceResolution = {720.0f, 1280.0f};
    root.addComponent<CanvasModifier>();
    root.addComponent<platform::RectTransform>().stretchToParent();
    return root;
}

platform::GameObject& fullScreen(platform::Engine& engine, platform::GameObject& parent,
                                 const std::string& name) {
    platform::GameObject& object = engine.createObject(name, &parent);
    object.addComponent<platform::RectTransform>().stretchToParent();
    return object;
}

platform::GameObject& box(platform::Engine& engine, platform::GameObject& parent,
                          const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                          glm::vec2 size) {
    platform::GameObject& object = engine.createObject(name, &parent);
    auto& rect = object.addComponent<platform::RectTransform>();
    // Both anchors on one point, so the rectangle keeps its size however large the parent is; the
    // offsets are then its corners measured from that point. A size of 360 × 110 with no offset
    // gives corners at (-180, -55) and (180, 55).
    rect.anchorMin = rect.anchorMax = anchor;
    rect.offsetMin = offset - size * 0.5f;
    rect.offsetMax = offset + size * 0.5f;
    return object;
}

Panel panel(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
            PanelType type) {
    platform::GameObject& root = fullScreen(engine, parent, name);
    root.addComponent<PanelTypeHolder>().panelType = type;
    // Named as the safe area names it once it starts, so paths hold from the build on.
    platform::GameObject& content = fullScreen(engine, root, "pan_safeArea");
    content.addComponent<PanelSafeArea>();
    return {root, content};
}

platform::Image& image(platform::Engine& engine, platform::GameObject& parent,
                       const std::string& name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                       glm::vec4 color, bool catchesTaps) {
    auto& image = box(engine, parent, name, anchor, offset, size).addComponent<platform::Image>();
    image.color = color;
    image.raycastTarget = catchesTaps;
    return image;
}

platform::Image& dimmer(platform::Engine& engine, platform::GameObject& parent) {
    platform::GameObject& object = fullScreen(engine, parent, "Dim");
    object.setSiblingIndex(0);  // under whatever else the panel holds
    auto& image = object.addComponent<platform::Image>();
    image.color = colors::kDim;
    object.addComponent<ImageFadeIn>();
    return image;
}

platform::TextLabel& label(platform::Engine& engine, platform::GameObject& parent,
                           const std::string& name, const std::string& text, glm::vec2 anchor,
                           glm::vec2 offset, const LabelLook& look) {
    platform::GameObject& object = box(engine, parent, name, anchor, offset, look.box);
    auto& textLabel = object.addComponent<platform::TextLabel>();
    textLabel.text = text;
    textLabel.fontSize = static_cast<float>(look.size);
    // A label that fits its text shrinks from its styled size down to half of it, but
    // never below what a phone still shows at 11 points.
    textLabel.bestFit = look.fit;
    textLabel.maxSize = TextScript::StyledFontSize(look.style, look.size);
    // The outer min keeps the range valid when the styled size is itself under the least size: 40
    // gives max(20, 22) = 22, while 18 gives min(18, 22) = 18.
    textLabel.minSize =
        std::min(textLabel.maxSize, std::max(textLabel.maxSize / 2, kLeastTextSize));
    auto& style = object.addComponent<TextScript>();
    style.textType = look.style;
    // The base size goes here, not the styled one that maxSize holds.
    style.realFontSize = look.size;
    return textLabel;
}

namespace {

constexpr float kLip = 8.0f;  // canvas units of the lip under a button's face
constexpr float kLipShade = 0.72f;
constexpr float kCaptionOutlineShade = 0.5f;
// A secondary button's lip: its colour much lightened; its caption: its colour darkened a
// little, so it reads on white.
constexpr float kSecondaryLipTint = 0.55f;
constexpr float kSecondaryCaptionShade = 0.8f;

// An image over part of its parent: the parent's rectangle moved in by `inset` (left,
// bottom, right, top), in canvas units.
platform::Image& insetImage(platform::Engine& engine, platform::GameObject& parent,
                            const std::string& name, glm::vec4 inset, glm::vec4 colour,
                            float radius) {
    platform::GameObject& object = engine.createObject(name, &parent);
    auto& rect = object.addComponent<platform::RectTransform>();
    rect.stretchToParent();
    rect.offsetMin = {inset.x, inset.y};
    // Offsets run from the parent's corners, so the right and top insets are negated to move those
    // edges inwards. An inset of (0, 8, 0, 0) raises the bottom edge by 8 and leaves the others on
    // the parent's.
    rect.offsetMax = {-inset.z, -inset.w};
    auto& image = object.addComponent<platform::Image>();
    image.color = colour;
    image.raycastTarget = false;
    image.cornerRadius = radius;
    return image;
}

}  // namespace

ButtonClick& button(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                    const std::string& caption, glm::vec2 anchor, glm::vec2 offset,
                    const ButtonLook& look, std::function<void()> action) {
    platform::GameObject& object = box(engine, parent, name, anchor, offset, look.size);
    // No more than half the shorter side, where the corners meet: 360 × 110 keeps the full 22, a
    // button 30 high gets 15.
    const float radius = std::min(kButtonCorner, 0.5f * std::min(look.size.x, look.size.y));
    // The lip's colour is set further down, as it depends on whether the button is secondary.
    object.addComponent<platform::Image>().cornerRadius = radius;
    platform::Image& face =
        insetImage(engine, object, "Face", {0.0f, kLip, 0.0f, 0.0f}, look.color, radius);
    // The bottom inset is counted from the face, which already starts kLip up, so the sheen begins
    // at the middle of the whole button: at a height of 110 it is 47, plus the lip's 8 makes 55.
    // Its radius is smaller than the face's because it lies inside it.
    insetImage(engine, face.gameObject(), "Sheen", {6.0f, 0.5f * look.size.y - kLip, 6.0f, 5.0f},
               {1.0f, 1.0f, 1.0f, 0.16f}, radius - 5.0f);
    auto& clickable = object.addComponent<ButtonClick>();
    clickable.onClick.add(std::move(action), clickable.lifetime());
    // Raised by half the lip to centre on the face rather than the button: at a height of 110 the
    // face spans 8 to 110, with its middle at 59, or 55 + 4. It is a child of the button, not of
    // the face, and is made after the face to lie over it.
    platform::TextLabel& text =
        label(engine, object, "Caption", caption, {0.5f, 0.5f}, {0.0f, 0.5f * kLip},
              {TextType::b1, look.captionSize, look.size - glm::vec2(28.0f, 20.0f + kLip), true});
    // The button style keeps the effects set here.
    auto& shadow = text.gameObject().addComponent<platform::TextShadow>();
    shadow.effectDistance = {0.0f, -3.0f};
    shadow.effectColor = {0.0f, 0.0f, 0.0f, 0.35f};
    // The outline's colour comes from setButtonColour at the end.
    text.gameObject().addComponent<platform::TextOutline>().effectDistance = {2.0f, 2.0f};
    if (look.secondary) {
        object.getComponent<platform::Image>()->color = colors::tint(look.color, kSecondaryLipTint);
        face.color = colors::kSecondaryFace;
        text.color = colors::shade(look.color, kSecondaryCaptionShade);
        // Dark glyphs on white need no outline and no shadow to stand out.
        text.gameObject().getComponent<platform::TextOutline>()->setEnabled(false);
        shadow.setEnabled(false);
        // Leaves before setButtonColour, which would paint the white face in the button's colour.
        return clickable;
    }
    // Comes last because it looks up the face, the caption and the caption's outline, which must
    // all exist by now.
    setButtonColour(clickable, look.color);
    return clickable;
}

platform::TextLabel& captionOf(ButtonClick& button) {
    // For buttons made by button() only, as the child is taken to be there.
    return *button.gameObject().find("Caption")->getComponent<platform::TextLabel>();
}

void setButtonColour(ButtonClick& button, glm::vec4 colour) {
    platform::GameObject& object = button.gameObject();
    // Lip and outline are both derived from the face's colour, so the three stay matched: a green
    // of 0.55 gives 0.396 on the lip and 0.275 on the outline. The caption's own text colour is
    // left alone.
    object.getComponent<platform::Image>()->color = colors::shade(colour, kLipShade);
    object.find("Face")->getComponent<platform::Image>()->color = colour;
    object.find("Caption")->getComponent<platform::TextOutline>()->effectColor =
        colors::shade(colour, kCaptionOutlineShade);
}

platform::Image& coin(platform::Engine& engine, platform::GameObject& parent,
                      const std::string& name, glm::vec2 anchor, glm::vec2 offset, float size) {
    platform::Image& rim =
        image(engine, parent, name, anchor, offset, glm::vec2(size), colors::kCoinRim);
    // Half the side as radius turns the square into a disc.
    rim.cornerRadius = 0.5f * size;
    // A coin 100 across gets a rim 13 wide and a face of 74.
    const float inset = 0.13f * size;
    insetImage(engine, rim.gameObject(), "Face", glm::vec4(inset), colors::kCoin, 0.5f * size);
    // Towards the upper left, where the light comes from.
    const float glint = 0.18f * size, left = 0.25f * size, top = 0.22f * size;
    // The insets run left, bottom, right, top, so the far sides are what remains after the near
    // gap and the glint. For a size of 100 they are 25, 60, 57 and 22, which leaves an 18 × 18
    // spot, round with its radius of 9.
    insetImage(engine, rim.gameObject(), "Glint",
               {left, size - top - glint, size - left - glint, top}, {1.0f, 1.0f, 1.0f, 0.6f},
               0.5f * glint);
    return rim;
}

void popIn(platform::GameObject& object) {
    object.addComponent<AnimationPopup>();
}

// Call it after the canvas's other children are made, since it covers only the siblings before it.
platform::GameObject& fadeImage(platform::Engine& engine, platform::GameObject& parent) {
    platform::GameObject& object = fullScreen(engine, parent, "FadeImage");
    auto& image = object.addComponent<platform::Image>();
    image.color = {0.0f, 0.0f, 0.0f, 1.0f};
    // It spans the whole screen, so as a tap target it would keep taps from everything under it,
    // even when faded out.
    image.raycastTarget = false;
    object.addComponent<FadeScript>();
    return object;
}

}  // namespace carpool::shell_ui
