// The car's look: which design is shown, its paint and outline colour, and the jolt and
// emoji of a refused tap.

#include "board/settings_script.hpp"
#include "cars/clickable_object.hpp"
#include "cars/color_setter.hpp"
#include "cars/design_handler.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/tween/tween.hpp"

namespace carpool {

void ClickableObject::SetDesign(Design d) {
    design = d;
    for (const ObjectDesign& entry : objectDesigns) {
        if (!entry.obj) continue;
        const bool shown = entry.design == d;
        entry.obj->setActive(shown);
        if (shown) designHandler = entry.obj->getComponent<DesignHandler>();
    }
}

void ClickableObject::RefreshColor(ColorType c) {
    // Blocks, tubes and empty cells are neither painted nor outlined.
    if (!field || field->mechanicType != MechanicType::Color) return;
    for (const ObjectDesign& entry : objectDesigns) {
        if (entry.design != design) continue;
        if (entry.obj) {
            if (auto* setter = entry.obj->getComponent<ColorSetter>()) setter->SetColor(c);
        }
        break;
    }
    SetOutlineColor(c);
}

void ClickableObject::SetOutlineColor(ColorType c) {
    if (!carOutline) return;
    glm::vec4 chosen(0.0f);
    for (const OutlineColorSettings& entry : outlineColors) {
        if (entry.t == c) {
            chosen = entry.c;
            break;
        }
    }
    carOutline->color = chosen;
}

void ClickableObject::PlayMoveAnimation() {
    const glm::vec3 shakeVector = glm::vec3(0.0f, 0.0f, 1.0f) / 15.0f;
    platform::tween::punchPosition(transform(), shakeVector, 0.15f, 10, 1.0f)
        .setEase(platform::Ease::InOutBounce)
        .linkTo(lifetime())
        .onComplete([this, shakeVector] {
            platform::tween::punchPosition(transform(), -shakeVector, 0.15f, 10, 1.0f)
                .setEase(platform::Ease::InOutBounce);
        });
}

void ClickableObject::PlayEmojiAnimation() {
    if (!emojiIcon) {
        // Nothing to show: the refusal still ends, so later refusals are not muted.
        cantClickAnimationPlaying = false;
        return;
    }
    platform::Transform& icon = emojiIcon->transform;
    // Ended without their callbacks: the flag belongs to the animation starting now.
    platform::tween::completeAll(icon, false);
    icon.setLocalScale(glm::vec3(0.0f));
    emojiIcon->setActive(true);
    const float half = SettingsScript::scaleTime * 0.5f;
    platform::TweenHandle shrink = platform::tween::scaleTo(icon, glm::vec3(0.0f), half)
                                       .pause()
                                       .setEase(platform::Ease::InCirc)
                                       .setDelay(0.5f)
                                       .linkTo(lifetime())
                                       .onComplete([this] {
                                           cantClickAnimationPlaying = false;
                                           if (emojiIcon) emojiIcon->setActive(false);
                                       });
    platform::tween::scaleTo(icon, glm::vec3(1.0f), half)
        .setEase(platform::Ease::InCirc)
        .linkTo(lifetime())
        .onComplete([shrink]() mutable { shrink.play(); });
}

}  // namespace carpool
