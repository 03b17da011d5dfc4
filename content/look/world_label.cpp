#include "content/look/world_label.hpp"

#include <glm/gtc/quaternion.hpp>

#include "content/look/glyphs.hpp"
#include "content/look/models.hpp"
#include "content/look/palette.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/ui/ui_components.hpp"

namespace carpool::look {

namespace {
// The plate reaches this far past the text, in character heights.
constexpr float kMargin = 0.25f;
// Glyphs lie just above the plate.
constexpr float kLift = 0.03f;

platform::GameObject& meshObject(platform::Engine& engine, platform::GameObject& parent,
                                 const char* name, const std::string& mesh,
                                 platform::Material material) {
    platform::GameObject& o = engine.createObject(name, &parent);
    auto& renderer = o.addComponent<platform::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.materials = {std::move(material)};
    return o;
}
}  // namespace

std::vector<platform::GameObject*> WorldLabel::glyphs() const {
    return {glyphs_.begin(), glyphs_.begin() + static_cast<std::ptrdiff_t>(used_)};
}

platform::GameObject& WorldLabel::glyphObject(std::size_t index) {
    if (index == glyphs_.size()) {
        glyphs_.push_back(&meshObject(engine(), gameObject(), "glyph", "", material(Fixed::Text)));
    }
    return *glyphs_[index];
}

void WorldLabel::refresh() {
    // Upright on the screen: the camera looks down with +z up the screen.
    transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const std::string text = label ? label->text : std::string();
    if (built_ && text == shown_) return;
    built_ = true;
    shown_ = text;

    if (!plate_) {
        plate_ = &meshObject(engine(), gameObject(), "plate", mesh::kLabelBacking,
                             material(Fixed::TextBacking));
    }
    const float advance = kGlyphAdvance * height;
    const float first = -0.5f * advance * static_cast<float>(text.size() > 0 ? text.size() - 1 : 0);
    used_ = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto name = glyphMeshName(text[i]);
        if (!name) continue;  // a space, or a character without a glyph, keeps its place
        platform::GameObject& glyph = glyphObject(used_++);
        glyph.getComponent<platform::MeshRenderer>()->mesh = *name;
        glyph.transform.setLocalPosition({first + advance * static_cast<float>(i), kLift, 0.0f});
        glyph.transform.setLocalScale({height, 1.0f, height});
        glyph.setActive(true);
    }
    for (std::size_t i = used_; i < glyphs_.size(); ++i) glyphs_[i]->setActive(false);

    // The plate behind the text; none without text.
    const float width =
        advance * static_cast<float>(text.size() > 0 ? text.size() - 1 : 0) + kGlyphWidth * height;
    plate_->transform.setLocalScale(
        {width + 2.0f * kMargin * height, 1.0f, height * (1.0f + 2.0f * kMargin)});
    plate_->setActive(used_ > 0);
}

}  // namespace carpool::look
