/*
 * Builds a badge with a symbol on it as child objects and keeps both in step with the setting and
 * the owner's colour. Creation and each late update go through refresh, which pauses those updates
 * while the setting is off; the preferences listener resumes them through wakeAll.
 */
#include "content/look/colour_symbol.hpp"

#include <glm/gtc/quaternion.hpp>

#include "content/look/colour_symbols.hpp"
#include "content/look/models.hpp"
#include "content/look/palette.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/data/render_components.hpp"
#include "shell/colour_blind_mode.hpp"
#include "shell/preferences.hpp"

namespace carpool::look {

void ColourSymbol::onCreate() {
    // A static initialiser runs once, so many symbols share one listener; it captures no symbol
    // and looks them up when called.
    static const bool listening = [] {
        whenPreferencesMayChange(&ColourSymbol::wakeAll);
        return true;
    }();
    (void)listening;
    badge_ = &engine().createObject("badge", &gameObject());
    auto& plate = badge_->addComponent<platform::MeshRenderer>();
    plate.mesh = mesh::kSymbolBacking;
    plate.materials = {material(Fixed::SymbolBacking)};
    symbol_ = &engine().createObject("symbol", badge_);
    symbol_->transform.setLocalPosition({0.0f, 0.03f, 0.0f});
    symbol_->transform.setLocalScale(glm::vec3(0.72f, 1.0f, 0.72f));
    symbolRenderer_ = &symbol_->addComponent<platform::MeshRenderer>();
    symbolRenderer_->materials = {material(Fixed::Symbol)};
    refresh();
}

void ColourSymbol::refresh() {
    if (!badge_) return;
    // The mode first: with it off (as a rule) the colour is never asked, and the symbol
    // rests below.
    const bool mode = ColourBlindMode::enabled();
    // An unset function or an expired source counts as Null and hides the badge. Expiry is tested
    // before the call because colour reads that component.
    const ColorType c = mode && colour && !platform::expired(source) ? colour() : ColorType::Null;
    const bool shown = mode && isCarColor(c);
    badge_->setActive(shown);
    // With the setting off nothing else changes what it shows: rest until it may change.
    if (!mode) {
        pauseLateUpdate();
        return;
    }
    // No pause here: with the setting on, the owner may gain a car colour in a later frame.
    if (!shown) return;
    // Only the width scales: at size 0.34 the symbol's 0.72 becomes about 0.24 across, while its
    // 0.03 lift off the plate stays.
    badge_->transform.setLocalScale(glm::vec3(size, 1.0f, size));
    // The mesh follows the colour; named again only when the colour changed.
    if (c != meshColour_) {
        symbolRenderer_->mesh = symbolMeshName(c);
        meshColour_ = c;
    }
    // Set every frame to cancel the owner's turning, which the child would otherwise inherit.
    transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void ColourSymbol::wakeAll() {
    platform::Engine* engine = platform::Engine::current();
    if (!engine) return;
    for (ColourSymbol* symbol : engine->findAll<ColourSymbol>(true)) symbol->resumeLateUpdate();
}

ColourSymbol& addColourSymbol(platform::GameObject& parent, glm::vec3 position, float size,
                              const platform::Component& source,
                              std::function<ColorType()> colour) {
    platform::GameObject& holder = parent.engine().createObject("ColourSymbol", &parent);
    holder.transform.setLocalPosition(position);
    auto& symbol = holder.addComponent<ColourSymbol>();
    symbol.size = size;
    symbol.colour = std::move(colour);
    symbol.source = source.lifetime();
    return symbol;
}

}  // namespace carpool::look
