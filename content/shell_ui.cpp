#include "content/shell_ui.hpp"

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
    // A label that fits its text shrinks from its styled size down to half of it.
    textLabel.bestFit = look.fit;
    textLabel.maxSize = TextScript::StyledFontSize(look.style, look.size);
    textLabel.minSize = textLabel.maxSize / 2;
    auto& style = object.addComponent<TextScript>();
    style.textType = look.style;
    style.realFontSize = look.size;
    return textLabel;
}

ButtonClick& button(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                    const std::string& caption, glm::vec2 anchor, glm::vec2 offset,
                    const ButtonLook& look, std::function<void()> action) {
    platform::GameObject& object = box(engine, parent, name, anchor, offset, look.size);
    object.addComponent<platform::Image>().color = look.color;
    auto& clickable = object.addComponent<ButtonClick>();
    clickable.onClick.add(std::move(action), clickable.lifetime());
    label(engine, object, "Caption", caption, {0.5f, 0.5f}, {0.0f, 0.0f},
          {TextType::b1, look.captionSize, look.size - glm::vec2(24.0f, 16.0f), true});
    return clickable;
}

platform::TextLabel& captionOf(ButtonClick& button) {
    return *button.gameObject().find("Caption")->getComponent<platform::TextLabel>();
}

void popIn(platform::GameObject& object) {
    object.addComponent<AnimationPopup>();
}

platform::GameObject& fadeImage(platform::Engine& engine, platform::GameObject& parent) {
    platform::GameObject& object = fullScreen(engine, parent, "FadeImage");
    auto& image = object.addComponent<platform::Image>();
    image.color = {0.0f, 0.0f, 0.0f, 1.0f};
    image.raycastTarget = false;
    object.addComponent<FadeScript>();
    return object;
}

}  // namespace carpool::shell_ui
