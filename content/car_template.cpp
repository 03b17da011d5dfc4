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
#include "content/board_camera.hpp"
#include "content/look/colour_symbol.hpp"
#include "content/look/dress_board.hpp"
#include "content/look/models.hpp"
#include "content/look/palette.hpp"
#include "content/look/tube_shot.hpp"
#include "content/look/world_label.hpp"
#include "platform/core/game_object.hpp"
#include "platform/input/collider.hpp"
#include "platform/render/data/camera.hpp"
#include "platform/render/data/lighting.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/spline/spline_follower.hpp"
#include "platform/ui/ui_components.hpp"

namespace carpool {

namespace {

using look::Fixed;
using look::material;

// The counters' sizes: their digits stay about 11 points tall on a phone 390 points wide
// showing the widest shipped board (twelve cells across).
constexpr float kCarCountFontSize = 50.0f;
constexpr float kTubeCountFontSize = 54.0f;

platform::GameObject& meshChild(platform::Engine& engine, platform::GameObject& parent,
                                const char* name, const char* mesh,
                                std::vector<platform::Material> materials) {
    platform::GameObject& o = engine.createObject(name, &parent);
    auto& r = o.addComponent<platform::MeshRenderer>();
    r.mesh = mesh;
    r.materials = std::move(materials);
    return o;
}

struct LookParts {
    const char* name;
    const char* mesh;
    // The fixed materials after the paint, one per further sub-mesh.
    std::vector<Fixed> fixed;
    glm::vec3 colliderSize;
    glm::vec3 countPosition{0.0f};
    glm::vec3 symbolPosition{0.0f};
};

// One look: its root carries the colour setter, the animation handler and the collider;
// the count label shows the passengers aboard, hidden until the first one boards.
platform::GameObject& buildLook(platform::Engine& engine, platform::GameObject& parent,
                                ClickableObject& car, const LookParts& parts) {
    platform::GameObject& look = engine.createObject(parts.name, &parent);
    platform::GameObject& body = meshChild(engine, look, "Body", parts.mesh, {});
    auto& setter = look.addComponent<ColorSetter>();
    setter.renderer.push_back(body.getComponent<platform::MeshRenderer>());
    for (ColorType colour : look::kCarColours) {
        ColorSetter::MaterialSet set{colour, {look::paint(colour)}};
        for (Fixed f : parts.fixed) set.materials.push_back(material(f));
        setter.materialSets.push_back(std::move(set));
    }

    auto& handler = look.addComponent<DesignHandler>();
    handler.anim = &look.addComponent<platform::Animator>();
    platform::GameObject& particles = engine.createObject("Smoke", &look);
    particles.transform.setLocalPosition({0.0f, 0.2f, -0.5f});
    handler.psActive = &particles.addComponent<platform::ParticleEffect>();
    handler.txtCount =
        &look::worldLabel(engine, look, "Count", parts.countPosition, kCarCountFontSize);
    handler.txtCount->text = "0";
    handler.txtCount->gameObject().setActive(false);
    look::addColourSymbol(look, parts.symbolPosition, 0.34f, car, [&car] { return car.colorType; });

    auto& collider = look.addComponent<platform::BoxCollider>();
    collider.size = parts.colliderSize;
    collider.center = {0.0f, parts.colliderSize.y * 0.5f, 0.0f};
    return look;
}

}  // namespace

platform::GameObject& buildCarTemplate(platform::Engine& engine, platform::GameObject* parent) {
    platform::GameObject& root = engine.createObject("Clickable", parent);
    auto& car = root.addComponent<ClickableObject>();
    car.splineFollower = &root.addComponent<platform::SplineFollower>();

    car.highlightEffect = &root.addComponent<platform::Outline>();
    // Cars that can move: a wide white outline (and the 1.05 scale of SetClickable).
    car.highlightEffect->color = {1.0f, 1.0f, 1.0f, 1.0f};
    car.highlightEffect->width = 5.0f;
    car.highlightEffect->on = false;

    // The car looks, shown for a cell of kind Color. The outline is the paint's dark shade.
    platform::GameObject& color = engine.createObject("Color", &root);
    car.color = &color;
    car.carOutline = &color.addComponent<platform::Outline>();
    car.carOutline->on = true;
    car.carOutline->width = 2.0f;
    // A soft shadow under the car, wherever it drives; only a car has one.
    color.addComponent<platform::BlobShadow>().size = {1.0f, 1.15f};
    LookParts figures{"Stickman", look::mesh::kStickGroup, {Fixed::Trim}, {0.9f, 1.0f, 0.9f}};
    figures.countPosition = {0.0f, 1.15f, -0.2f};
    figures.symbolPosition = {0.0f, 1.15f, 0.22f};
    LookParts carBody{"Car", look::mesh::kCar, {Fixed::Glass, Fixed::Trim}, {0.9f, 0.6f, 1.0f}};
    carBody.countPosition = {0.0f, 0.9f, -0.1f};
    carBody.symbolPosition = {0.0f, 0.38f, 0.32f};
    platform::GameObject& stickman = buildLook(engine, color, car, figures);
    platform::GameObject& body = buildLook(engine, color, car, carBody);
    car.objectDesigns.push_back({"Stickman", Design::Stickman, &stickman});
    car.objectDesigns.push_back({"Car", Design::Car, &body});
    for (ColorType colour : look::kCarColours) {
        car.outlineColors.push_back({colour, look::outlineColour(colour)});
    }

    // The obstacle: a low slab, its collider no taller than what is shown (a tap on it does
    // nothing; touches near it go to the cars around).
    platform::GameObject& block =
        meshChild(engine, root, "Block", look::mesh::kBlock,
                  {material(Fixed::Block), material(Fixed::BlockStripes)});
    car.block = &block;
    auto& blockCollider = block.addComponent<platform::BoxCollider>();
    blockCollider.size = {1.0f, look::kBlockHeight, 1.0f};
    blockCollider.center = {0.0f, look::kBlockHeight * 0.5f, 0.0f};

    // The tube: the turnable barrel, its shot animation and particles, the count label.
    platform::GameObject& multi = engine.createObject("Multi", &root);
    car.multi = &multi;
    auto& tube = multi.addComponent<TubeScript>();
    car.tube = &tube;
    platform::GameObject& barrel =
        meshChild(engine, multi, "Barrel", look::mesh::kTube,
                  {material(Fixed::Tube), material(Fixed::TubeMouth), material(Fixed::RoadPaint)});
    tube.rotate = &barrel;
    tube.anim = &barrel.addComponent<platform::Animator>();
    barrel.addComponent<look::TubeShotPose>().anim = tube.anim;
    // The shot: a warm flash out of the top of the opening, towards the mouth and up, so
    // that the car coming out does not hide it.
    platform::GameObject& shot = engine.createObject("Shot", &barrel);
    shot.transform.setLocalPosition({0.0f, 0.45f, 0.5f});
    auto& flash = shot.addComponent<platform::ParticleEffect>();
    flash.burstCount = 20;
    flash.lifetime = 0.5f;
    flash.speed = 3.2f;
    flash.direction = {0.0f, 0.8f, 1.0f};
    flash.spreadAngle = 30.0f;
    flash.gravity = {0.0f, -4.0f, 0.0f};
    flash.startSize = 0.38f;
    flash.endSize = 0.08f;
    flash.color = look::kShotFlash;
    tube.psShoot = &flash;
    // The label of the cars left, shown from the start (TubeScript).
    tube.txt = &look::worldLabel(engine, multi, "Count", {0.0f, 0.68f, -0.14f}, kTubeCountFontSize);
    auto& tubeCollider = multi.addComponent<platform::BoxCollider>();
    tubeCollider.size = {1.0f, 1.0f, 1.0f};
    tubeCollider.center = {0.0f, 0.5f, 0.0f};

    // The refusal emoji, above the car, hidden until a refused tap.
    platform::GameObject& emoji =
        meshChild(engine, root, "Emoji", look::mesh::kEmoji,
                  {material(Fixed::EmojiFace), material(Fixed::EmojiFeatures)});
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
    // Looking down on the board at a slant from the grid's side, so cars and figures show
    // their sides: the grid at the bottom of the screen, the passenger columns at the top.
    // Where it stands follows from the board (BoardCamera); this is where it starts.
    const glm::vec3 eye(0.0f, 19.0f, -8.2f), target(0.0f, 0.0f, -0.6f);
    camera.transform.setPosition(eye);
    camera.transform.setRotation(
        platform::Transform::lookRotation(target - eye, {0.0f, 0.0f, 1.0f}));
    auto& view = camera.addComponent<platform::Camera>();
    view.fieldOfView = 60.0f;

    look::dressBoard(engine);
    // After the road's surface, which is built in the same late step.
    camera.addComponent<BoardCamera>();
}

}  // namespace carpool
