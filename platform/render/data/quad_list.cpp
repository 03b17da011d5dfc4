/*
 * Turns canvases, world labels, shadows and particles into textured quads, appended to a QuadList
 * in drawing order. Canvas elements and world labels meet in appendLabel, which lays text out in
 * label units and maps it to the screen or the world through a LabelPlacement. Shadows and
 * particles both become soft discs. QuadList::add starts a new batch whenever the texture changes,
 * so the order of calls decides both what covers what and how many batches result.
 */
#include "platform/render/data/quad_list.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/ui/text_layout.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_layout.hpp"

namespace platform {
namespace {

constexpr const char* kDefaultFont = "DejaVuSans";

// Where a label's box lies: a point of the box in label units (x right, y up from its
// bottom-left corner) goes to origin + x * axisX + y * axisY.
struct LabelPlacement {
    glm::vec3 origin{0.0f};
    glm::vec3 axisX{1.0f, 0.0f, 0.0f};
    glm::vec3 axisY{0.0f, 1.0f, 0.0f};
    glm::vec2 box{0.0f};
};

// A disabled effect counts as absent, here and in enabledShadow.
const TextOutline* enabledOutline(const GameObject& o) {
    const auto* c = o.getComponent<TextOutline>();
    return c && c->enabled() ? c : nullptr;
}

const TextShadow* enabledShadow(const GameObject& o) {
    const auto* c = o.getComponent<TextShadow>();
    return c && c->enabled() ? c : nullptr;
}

// The glyphs, behind them the outline (the glyphs grown by the effect distance, through
// the distance field) and behind that the shadow (the outlined glyphs, moved).
void appendLabel(const TextLabel& label, float size, const TextBox& box, const LabelPlacement& at,
                 QuadList& out) {
    const Font* font = findFont(label.font);
    if (!font || !(size > 0.0f)) return;
    const TextLayout layout = layoutText(label.text, *font, size, box);
    const std::string texture = font->atlasFile().string();
    // Adds one glyph quad, shifted in label units before the axes are applied, so the shift scales
    // and turns with the label. The edge is the distance field value at which the shape ends; a
    // lower one makes the glyph fatter.
    auto place = [&](const GlyphQuad& q, glm::vec2 shift, glm::vec4 color, float edge) {
        const glm::vec2 a = q.min + shift, b = q.max + shift;
        const glm::vec3 corners[4] = {at.origin + a.x * at.axisX + a.y * at.axisY,
                                      at.origin + b.x * at.axisX + a.y * at.axisY,
                                      at.origin + b.x * at.axisX + b.y * at.axisY,
                                      at.origin + a.x * at.axisX + b.y * at.axisY};
        out.add(texture, corners, q.uvMin, q.uvMax, color, edge);
    };
    const float glyphEdge = 0.5f;
    float outlineEdge = glyphEdge;
    const TextOutline* outline = enabledOutline(label.gameObject());
    if (outline && font->spread() > 0.0f) {
        // Dividing by the font size puts the distance in the same unit as the font's spread. A
        // distance of 2 at size 20 is a reach of 0.1; with a spread of 0.2 the edge drops from 0.5
        // to 0.25. The cap at 0.9 of the spread keeps it from going below 0.05.
        const float reach =
            std::max(std::abs(outline->effectDistance.x), std::abs(outline->effectDistance.y)) /
            size;
        // The field reaches only so far out; a wider outline stops there.
        outlineEdge = 0.5f * (1.0f - std::min(reach, 0.9f * font->spread()) / font->spread());
    }
    if (const TextShadow* shadow = enabledShadow(label.gameObject())) {
        glm::vec4 color = shadow->effectColor;
        // The effects take on the label's alpha, so that fading the label fades them with it.
        color.a *= label.color.a;
        for (const GlyphQuad& q : layout.quads) {
            place(q, shadow->effectDistance, color, outlineEdge);
        }
    }
    if (outline) {
        glm::vec4 color = outline->effectColor;
        color.a *= label.color.a;
        for (const GlyphQuad& q : layout.quads) place(q, glm::vec2(0.0f), color, outlineEdge);
    }
    for (const GlyphQuad& q : layout.quads) place(q, glm::vec2(0.0f), label.color, glyphEdge);
}

// `pixelsPerUnit`: screen pixels per canvas unit where the image is.
void appendImage(const Image& image, const ScreenRect& rect, float pixelsPerUnit, QuadList& out) {
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f || image.color.a <= 0.0f) return;
    const glm::vec2 a = rect.min;
    // A partial fill keeps the left part: at 0.25 a rectangle 200 wide is drawn 50 wide. The
    // texture coordinates are cut at the same fraction, so a sprite is cropped, not squeezed.
    const glm::vec2 b{rect.min.x + rect.size().x * fill, rect.max.y};
    const glm::vec3 corners[4] = {{a.x, a.y, 0}, {b.x, a.y, 0}, {b.x, b.y, 0}, {a.x, b.y, 0}};
    // At most half the shorter side, beyond which opposite corners would overlap.
    const float radius =
        std::min(image.cornerRadius * pixelsPerUnit, 0.5f * std::min(rect.size().x, rect.size().y));
    if (image.sprite.empty() && radius > 0.0f) {
        // The single edge value carries both the kind of quad and its corner radius.
        out.add(plainTexture(), corners, glm::vec2(0.0f), glm::vec2(fill, 1.0f), image.color,
                kRounded - radius);
    } else if (image.sprite.empty()) {
        // All four corners share one texture coordinate, so the whole quad samples a single point.
        // Using the default font's atlas lets plain images share a batch with neighbouring text in
        // that font.
        out.add(plainTexture(), corners, glm::vec2(0.0f), glm::vec2(0.0f), image.color, kTextured);
    } else {
        out.add(image.sprite, corners, glm::vec2(0.0f), glm::vec2(fill, 1.0f), image.color,
                kTextured);
    }
}

// The scaling of an element and the elements above it, up to its canvas.
glm::vec2 elementScale(const GameObject& object) {
    glm::vec2 scale(1.0f);
    // Stops before the canvas object, whose own scale is not included.
    for (const GameObject* o = &object; o && !o->getComponent<Canvas>(); o = o->parent()) {
        scale *= glm::vec2(o->transform.localScale());
    }
    return scale;
}

void visitUi(const GameObject& object, const Canvas& canvas, glm::vec2 screen, QuadList& out) {
    if (!object.activeSelf()) return;
    const Image* image = object.getComponent<Image>();
    const TextLabel* label = object.getComponent<TextLabel>();
    if ((image && image->enabled()) || (label && label->enabled() && !label->text.empty())) {
        if (auto rect = screenRectOf(object, screen)) {
            const glm::vec2 perUnit = canvas.scaleFactor(screen) * elementScale(object);
            if (image && image->enabled())
                appendImage(*image, *rect, std::min(perUnit.x, perUnit.y), out);
            // Both scales must be positive, since the box size is divided by them below.
            if (label && label->enabled() && !label->text.empty() && perUnit.x > 0.0f &&
                perUnit.y > 0.0f) {
                // The rectangle is in pixels and the layout in label units, so the box is divided
                // by the scale and the axes multiply it back. A rectangle 300 pixels wide at 1.5
                // pixels per unit gives a box 200 units wide.
                LabelPlacement at{{rect->min, 0.0f},
                                  {perUnit.x, 0.0f, 0.0f},
                                  {0.0f, perUnit.y, 0.0f},
                                  rect->size() / perUnit};
                appendLabel(*label, label->displayedFontSize(), label->textBox(at.box), at, out);
            }
        }
    }
    // Children come after their parent and in order, so they are drawn over it and later siblings
    // over earlier ones.
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        visitUi(*object.child(i), canvas, screen, out);
    }
}

void addSoftDisc(QuadList& out, glm::vec3 center, glm::vec3 halfX, glm::vec3 halfY,
                 glm::vec4 color) {
    const glm::vec3 corners[4] = {center - halfX - halfY, center + halfX - halfY,
                                  center + halfX + halfY, center - halfX + halfY};
    out.add({}, corners, glm::vec2(0.0f), glm::vec2(1.0f), color, kSoftDisc);
}

}  // namespace

void QuadList::add(const std::string& texture, const glm::vec3 (&corners)[4], glm::vec2 uvMin,
                   glm::vec2 uvMax, glm::vec4 color, float edge) {
    // Only the last batch is compared. Joining an earlier batch of the same texture would move the
    // quad beneath those added since.
    if (batches.empty() || batches.back().texture != texture) batches.push_back({texture, {}});
    auto& v = batches.back().vertices;
    // Four vertices per quad, going round its rim; the texture coordinates follow the same path,
    // so callers must pass the corners in that order.
    v.push_back({corners[0], uvMin, color, edge});
    v.push_back({corners[1], {uvMax.x, uvMin.y}, color, edge});
    v.push_back({corners[2], uvMax, color, edge});
    v.push_back({corners[3], {uvMin.x, uvMax.y}, color, edge});
}

// Empty when the default font is not found.
std::string plainTexture() {
    const Font* font = findFont(kDefaultFont);
    return font ? font->atlasFile().string() : std::string();
}

void appendCanvas(const Canvas& canvas, glm::vec2 screen, QuadList& out) {
    visitUi(canvas.gameObject(), canvas, screen, out);
}

void appendWorldLabel(const WorldLabel& world, glm::vec3 right, glm::vec3 up, QuadList& out) {
    const TextLabel& label = *world.label;
    const Font* font = findFont(label.font);
    if (!font || !(world.unitsPerPoint > 0.0f)) return;
    // The box is measured from the text itself, so centring the box on the object centres the
    // text.
    const glm::vec2 box = measure(label.text, *font, label.fontSize);
    LabelPlacement at;
    at.axisX = right * world.unitsPerPoint;
    at.axisY = up * world.unitsPerPoint;
    // Steps back from the centre to the box's bottom-left corner. A box of 200 by 50 at 0.01 world
    // units each starts 1 to the left and 0.25 below.
    at.origin = world.position - at.axisX * (box.x * 0.5f) - at.axisY * (box.y * 0.5f);
    at.box = box;
    appendLabel(label, label.fontSize, {box, HorizontalAlign::Center, VerticalAlign::Middle, false},
                at, out);
}

void appendShadowQuads(const std::vector<ShadowInstance>& shadows, QuadList& out) {
    for (const ShadowInstance& s : shadows) {
        // The disc lies flat because the shadow's two ground axes span it.
        addSoftDisc(out, s.center, s.halfX, s.halfZ, {0.0f, 0.0f, 0.0f, s.opacity});
    }
}

void appendParticleQuads(const std::vector<Particle>& particles, glm::vec3 right, glm::vec3 up,
                         QuadList& out) {
    for (const Particle& p : particles) {
        // The size is the full width, hence the half. Right and up are shared by all particles, so
        // every disc faces the same way.
        addSoftDisc(out, p.position, right * (0.5f * p.size), up * (0.5f * p.size), p.color);
    }
}

}  // namespace platform
