#include "content/shell_ui.hpp"

#include "platform/ui/ui_layout.hpp"
#include "shell/fade_script.hpp"

namespace carpool::shell_ui {

platform::GameObject& canvas(platform::Engine& engine, const std::string& name, int sortOrder) {
    platform::GameObject& root = engine.createObject(name);
    root.addComponent<platform::Canvas>().sortOrder = sortOrder;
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

platform::GameObject& panel(platform::Engine& engine, platform::GameObject& parent,
                            const std::string& name, PanelType type) {
    platform::GameObject& object = fullScreen(engine, parent, name);
    object.addComponent<PanelTypeHolder>().panelType = type;
    return object;
}

platform::TextLabel& label(platform::Engine& engine, platform::GameObject& parent,
                           const std::string& name, const std::string& text, glm::vec2 anchor,
                           glm::vec2 offset, float fontSize) {
    platform::GameObject& object =
        box(engine, parent, name, anchor, offset, {900.0f, fontSize * 1.6f});
    auto& textLabel = object.addComponent<platform::TextLabel>();
    textLabel.text = text;
    textLabel.fontSize = fontSize;
    return textLabel;
}

platform::Button& button(platform::Engine& engine, platform::GameObject& parent,
                         const std::string& name, const std::string& caption, glm::vec2 anchor,
                         glm::vec2 offset, std::function<void()> action) {
    platform::GameObject& object = box(engine, parent, name, anchor, offset, {420.0f, 140.0f});
    object.addComponent<platform::Image>().color = {0.25f, 0.55f, 0.95f, 1.0f};
    auto& clickable = object.addComponent<platform::Button>();
    clickable.onClick.add(std::move(action), clickable.lifetime());
    label(engine, object, "Caption", caption, {0.5f, 0.5f}, {0.0f, 0.0f}, 56.0f);
    return clickable;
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
