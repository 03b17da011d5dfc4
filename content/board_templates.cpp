#include "content/board_templates.hpp"

#include "board/border_script.hpp"
#include "boarding/collectable_object.hpp"
#include "boarding/field_script.hpp"
#include "cars/color_setter.hpp"
#include "cars/waypoint.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/ui/ui_components.hpp"

namespace carpool::templates {

namespace {
platform::MeshRenderer& mesh(platform::GameObject& object, const char* name) {
    auto& renderer = object.addComponent<platform::MeshRenderer>();
    renderer.mesh = name;
    return renderer;
}
}  // namespace

platform::GameObject& groundTile(platform::Engine& engine, platform::GameObject* parent) {
    platform::GameObject& root = engine.createObject("Field", parent);
    root.addComponent<Waypoint>();
    FieldScript& field = root.addComponent<FieldScript>();
    mesh(root, "tile");
    platform::GameObject& grid = engine.createObject("grid", &root);
    mesh(grid, "grid");
    field.grid = &grid;
    return root;
}

platform::GameObject& topTile(platform::Engine& engine, platform::GameObject* parent) {
    platform::GameObject& root = engine.createObject("FieldTop", parent);
    mesh(root, "tile");
    return root;
}

platform::GameObject& slot(platform::Engine& engine, platform::GameObject* parent) {
    platform::GameObject& root = engine.createObject("MiddleField", parent);
    FieldScript& field = root.addComponent<FieldScript>();
    mesh(root, "slot");

    platform::GameObject& icon = engine.createObject("icon", &root);
    field.imgIcon = &icon.addComponent<platform::Image>();
    field.imgIcon->setEnabled(false);
    field.imgIcon->raycastTarget = false;

    platform::GameObject& locked = engine.createObject("locked", &root);
    mesh(locked, "lock");
    platform::GameObject& label = engine.createObject("levelTxt", &locked);
    field.levelTxt = &label.addComponent<platform::TextLabel>();
    field.locked = &locked;
    locked.setActive(false);

    platform::GameObject& grid = engine.createObject("grid", &root);
    mesh(grid, "grid");
    field.grid = &grid;
    return root;
}

platform::GameObject& passenger(platform::Engine& engine, platform::GameObject* parent) {
    platform::GameObject& root = engine.createObject("Collectable", parent);
    CollectableObject& passenger = root.addComponent<CollectableObject>();
    passenger.anim = &root.addComponent<platform::Animator>();
    // The parameters the boarding drives; "jump" is a trigger, set when it fires.
    passenger.anim->setBool("isWalking", false);
    passenger.anim->setFloat("speed", 0.0f);
    platform::GameObject& model = engine.createObject("model", &root);
    mesh(model, "stickman");
    model.addComponent<ColorSetter>();
    return root;
}

platform::GameObject& frame(platform::Engine& engine, platform::GameObject* parent,
                            const std::string& name) {
    platform::GameObject& root = engine.createObject(name, parent);
    BorderScript& border = root.addComponent<BorderScript>();
    auto piece = [&](const char* pieceName, const char* meshName) {
        platform::GameObject& o = engine.createObject(pieceName, &root);
        mesh(o, meshName);
        return &o;
    };
    border.left = piece("left", "frame_end");
    border.cornerLeft = piece("cornerLeft", "frame_corner");
    border.right = piece("right", "frame_end");
    border.cornerRight = piece("cornerRight", "frame_corner");
    border.sideLeft = piece("sideLeft", "frame_edge");
    border.sideRight = piece("sideRight", "frame_edge");
    border.cornerBotLeft = piece("cornerBotLeft", "frame_corner");
    border.cornerBotRight = piece("cornerBotRight", "frame_corner");
    border.mid = piece("mid", "frame_edge");
    border.ground = piece("ground", "frame_floor");
    return root;
}

}  // namespace carpool::templates
