// The car template. One object serves every non-hole cell: the cell's kind decides
// which child is shown (the car looks, the block, the tube), and an empty cell's object
// shows nothing. Each look carries the collider that receives taps, so only what is
// shown can be tapped.

#include "content/car_template.hpp"

#include <array>
#include <string>

#include "board/types.hpp"
#include "cars/clickable_object.hpp"
#include "cars/color_setter.hpp"
#include "cars/design_handler.hpp"
#include "cars/tube_script.hpp"
#include "platform/core/game_object.hpp"
#include "platform/input/collider.hpp"
#include "platform/render/data/camera.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/spline/spline_follower.hpp"
#include "platform/ui/ui_components.hpp"

namespace carpool {

namespace {

struct Paint {
    ColorType type;
    const char* name;
    glm::vec4 body;
};

// Body colours per car colour; the outline is a darker shade of the same.
constexpr std::array<Paint, 9> kPaints{{
    {ColorType::Red, "Red", {0.90f, 0.22f, 0.21f, 1.0f}},
    {ColorType::Orange, "Orange", {0.98f, 0.55f, 0.10f, 1.0f}},
    {ColorType::Yellow, "Yellow", {0.99f, 0.85f, 0.21f, 1.0f}},
    {ColorType::Lime, "Lime", {0.55f, 0.85f, 0.20f, 1.0f}},
    {ColorType::Blue, "Blue", {0.20f, 0.45f, 0.90f, 1.0f}},
    {ColorType::Purple, "Purple", {0.55f, 0.30f, 0.80f, 1.0f}},
    {ColorType::Pink, "Pink", {0.95f, 0.45f, 0.70f, 1.0f}},
    {ColorType::Grey, "Grey", {0.60f, 0.60f, 0.62f, 1.0f}},
    {ColorType::Brown, "Brown", {0.55f, 0.35f, 0.20f, 1.0f}},
}};

constexpr glm::vec4 kTrim{0.15f, 0.15f, 0.18f, 1.0f};

std::vector<ColorSetter::MaterialSet> materialSets(const char* part) {
    std::vector<ColorSetter::MaterialSet> sets;
    for (const Paint& p : kPaints) {
        ColorSetter::MaterialSet set;
        set.colorType = p.type;
        set.materials.push_back({std::string(part) + "_" + p.name, p.body, {}});
        set.materials.push_back({"trim", kTrim, {}});
        sets.push_back(std::move(set));
    }
    return sets;
}

platform::GameObject& meshChild(platform::Engine& engine, platform::GameObject& parent,
                                const char* name, const char* mesh, glm::vec4 color) {
    platform::GameObject& o = engine.createObject(name, &parent);
    auto& r = o.addComponent<platform::MeshRenderer>();
    r.mesh = mesh;
    r.materials.push_back({name, color, {}});
    return o;
}

// One look: its root carries the colour setter, the animation handler and the collider;
// the count label is hidden until the first passenger boards.
platform::GameObject& buildLook(platform::Engine& engine, platform::GameObject& parent,
                                const char* name, const char* mesh, glm::vec3 colliderSize) {
    platform::GameObject& look = engine.createObject(name, &parent);
    platform::GameObject& body = meshChild(engine, look, "Body", mesh, glm::vec4(1.0f));
    auto& setter = look.addComponent<ColorSetter>();
    setter.renderer.push_back(body.getComponent<platform::MeshRenderer>());
    setter.materialSets = materialSets(mesh);

    auto& handler = look.addComponent<DesignHandler>();
    handler.anim = &look.addComponent<platform::Animator>();
    platform::GameObject& particles = engine.createObject("Smoke", &look);
    particles.transform.setLocalPosition({0.0f, 0.2f, -0.5f});
    handler.psActive = &particles.addComponent<platform::ParticleEffect>();
    platform::GameObject& count = engine.createObject("Count", &look);
    count.transform.setLocalPosition({0.0f, 1.0f, 0.0f});
    handler.txtCount = &count.addComponent<platform::TextLabel>();
    handler.txtCount->text = "0";
    count.setActive(false);

    auto& collider = look.addComponent<platform::BoxCollider>();
    collider.size = colliderSize;
    collider.center = {0.0f, colliderSize.y * 0.5f, 0.0f};
    return look;
}

}  // namespace

platform::GameObject& buildCarTemplate(platform::Engine& engine, platform::GameObject* parent) {
    platform::GameObject& root = engine.createObject("Clickable", parent);
    auto& car = root.addComponent<ClickableObject>();
    car.splineFollower = &root.addComponent<platform::SplineFollower>();
    car.highlightEffect = &root.addComponent<platform::Outline>();
    car.highlightEffect->color = {1.0f, 1.0f, 1.0f, 1.0f};
    car.highlightEffect->width = 3.0f;
    car.highlightEffect->on = false;

    // The car looks, shown for a cell of kind Color.
    platform::GameObject& color = engine.createObject("Color", &root);
    car.color = &color;
    car.carOutline = &color.addComponent<platform::Outline>();
    car.carOutline->on = true;
    platform::GameObject& stickman =
        buildLook(engine, color, "Stickman", "stickman_group", {0.9f, 1.0f, 0.9f});
    platform::GameObject& body = buildLook(engine, color, "Car", "car", {0.9f, 0.6f, 1.0f});
    car.objectDesigns.push_back({"Stickman", Design::Stickman, &stickman});
    car.objectDesigns.push_back({"Car", Design::Car, &body});
    for (const Paint& p : kPaints) {
        car.outlineColors.push_back({p.type, glm::vec4(glm::vec3(p.body) * 0.55f, 1.0f)});
    }

    // The obstacle.
    platform::GameObject& block =
        meshChild(engine, root, "Block", "block", {0.35f, 0.33f, 0.32f, 1.0f});
    car.block = &block;
    auto& blockCollider = block.addComponent<platform::BoxCollider>();
    blockCollider.size = {1.0f, 0.8f, 1.0f};
    blockCollider.center = {0.0f, 0.4f, 0.0f};

    // The tube: the turnable barrel, its shot animation and particles, the count label.
    platform::GameObject& multi = engine.createObject("Multi", &root);
    car.multi = &multi;
    auto& tube = multi.addComponent<TubeScript>();
    car.tube = &tube;
    platform::GameObject& barrel =
        meshChild(engine, multi, "Barrel", "tube", {0.30f, 0.55f, 0.75f, 1.0f});
    tube.rotate = &barrel;
    tube.anim = &barrel.addComponent<platform::Animator>();
    platform::GameObject& shot = engine.createObject("Shot", &barrel);
    shot.transform.setLocalPosition({0.0f, 0.4f, 0.6f});
    tube.psShoot = &shot.addComponent<platform::ParticleEffect>();
    platform::GameObject& label = engine.createObject("Count", &multi);
    label.transform.setLocalPosition({0.0f, 1.2f, 0.0f});
    tube.txt = &label.addComponent<platform::TextLabel>();
    auto& tubeCollider = multi.addComponent<platform::BoxCollider>();
    tubeCollider.size = {1.0f, 1.0f, 1.0f};
    tubeCollider.center = {0.0f, 0.5f, 0.0f};

    // The refusal emoji, above the car, hidden until a refused tap.
    platform::GameObject& emoji = meshChild(engine, root, "Emoji", "emoji_angry", glm::vec4(1.0f));
    emoji.transform.setLocalPosition({0.0f, 1.4f, 0.0f});
    emoji.transform.setLocalScale(glm::vec3(0.0f));
    emoji.setActive(false);
    car.emojiIcon = &emoji;

    // Until the cell's kind is known nothing is shown.
    color.setActive(false);
    block.setActive(false);
    multi.setActive(false);
    return root;
}

platform::Template carTemplate() {
    return [](platform::Engine& engine, platform::GameObject* parent) -> platform::GameObject& {
        return buildCarTemplate(engine, parent);
    };
}

void buildCarSceneParts(platform::Engine& engine) {
    platform::GameObject& camera = engine.createObject("Main Camera");
    // Above the slot row, seeing the grid below it and the passenger columns above it.
    camera.transform.setPosition({0.0f, 24.0f, 0.5f});
    camera.transform.setRotation(
        platform::Transform::lookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
    auto& view = camera.addComponent<platform::Camera>();
    view.fieldOfView = 60.0f;
}

}  // namespace carpool
