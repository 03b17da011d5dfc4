/*
 * Builds the object trees for the board's ground tiles, parking slots, passengers and frames. Each
 * builder creates a root under the given parent, adds components, creates children and stores
 * pointers to them in the components that drive them later. Nothing is positioned on the board or
 * given a level's data here, so cues, locks and icons start hidden and colours are read through
 * callbacks once they are known. Those callbacks and pointers refer straight to components and
 * children of the same tree, so they hold only while that tree exists.
 */
#include "content/board_templates.hpp"

#include "board/border_script.hpp"
#include "boarding/collectable_object.hpp"
#include "boarding/field_script.hpp"
#include "cars/clickable_object.hpp"
#include "cars/color_setter.hpp"
#include "cars/waypoint.hpp"
#include "content/look/board_cues.hpp"
#include "content/look/colour_symbol.hpp"
#include "content/look/models.hpp"
#include "content/look/palette.hpp"
#include "content/look/stick_figure.hpp"
#include "content/look/world_label.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/data/lighting.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/ui/ui_components.hpp"

namespace carpool::templates {

namespace {

using look::Fixed;
using look::material;

// The materials follow the order of the mesh's sub-meshes. An empty list means that something else
// supplies them, as the ColorSetter's sets do for a passenger.
platform::MeshRenderer& mesh(platform::GameObject& object, const char* name,
                             std::vector<platform::Material> materials) {
    auto& renderer = object.addComponent<platform::MeshRenderer>();
    renderer.mesh = name;
    renderer.materials = std::move(materials);
    return renderer;
}

// The first name is the object's own, the second picks the mesh.
platform::GameObject& meshChild(platform::Engine& engine, platform::GameObject& parent,
                                const char* name, const char* meshName,
                                std::vector<platform::Material> materials) {
    platform::GameObject& o = engine.createObject(name, &parent);
    mesh(o, meshName, std::move(materials));
    return o;
}

}  // namespace

// The Waypoint keeps its defaults, walkable at (0, 0), so its grid coordinates have to be set
// after this returns. Unlike a slot's, the grid marking is left active.
platform::GameObject& groundTile(platform::Engine& engine, platform::GameObject* parent) {
    platform::GameObject& root = engine.createObject("Field", parent);
    root.addComponent<Waypoint>();
    FieldScript& field = root.addComponent<FieldScript>();
    mesh(root, look::mesh::kTile, {material(Fixed::Tile)});
    field.grid = &meshChild(engine, root, "grid", look::mesh::kGrid, {material(Fixed::GridLine)});
    return root;
}

platform::GameObject& topTile(platform::Engine& engine, platform::GameObject* parent) {
    platform::GameObject& root = engine.createObject("FieldTop", parent);
    mesh(root, look::mesh::kTopTile, {material(Fixed::TopTile)});
    return root;
}

platform::GameObject& slot(platform::Engine& engine, platform::GameObject* parent) {
    platform::GameObject& root = engine.createObject("MiddleField", parent);
    FieldScript& field = root.addComponent<FieldScript>();
    mesh(root, look::mesh::kSlot, {material(Fixed::Bay), material(Fixed::RoadPaint)});

    // The icon: an outline of the bay in the colour of the car it is kept for, with the
    // colour's symbol in the bay.
    platform::GameObject& icon = engine.createObject("icon", &root);
    // The image's enabled flag is the icon's switch: the symbol callback below reads it, and the
    // icon model is handed the same image.
    field.imgIcon = &icon.addComponent<platform::Image>();
    field.imgIcon->setEnabled(false);
    field.imgIcon->raycastTarget = false;
    auto& iconModel = icon.addComponent<look::SlotIconModel>();
    iconModel.image = field.imgIcon;
    iconModel.renderer = &mesh(icon, look::mesh::kSlotIcon, {});
    // Null stands for no symbol. Both conditions are needed: a disabled icon hides the symbol even
    // with a car assigned, and an enabled icon without a car must not reach the colorType read
    // through a null pointer.
    look::addColourSymbol(icon, {0.0f, 0.02f, 0.0f}, 0.4f, field, [&field] {
        const bool shown = field.imgIcon && field.imgIcon->enabled() && field.clickableObject;
        return shown ? field.clickableObject->colorType : ColorType::Null;
    });

    // The next car goes here: arrows into the bay.
    auto& next = root.addComponent<look::NextSlotCue>();
    next.slot = &field;
    next.marker = &meshChild(engine, root, "next", look::mesh::kNextSlot, {material(Fixed::Cue)});
    next.marker->setActive(false);

    platform::GameObject& locked = meshChild(engine, root, "locked", look::mesh::kLock,
                                             {material(Fixed::LockPlate), material(Fixed::Lock)});
    // The level that opens the slot, as large as the lock's plate leaves room for.
    field.levelTxt = &look::worldLabel(engine, locked, "levelTxt", {0.0f, 0.1f, -0.3f}, 30.0f);
    // The level label is a child of this object, so switching the lock on or off takes the label
    // with it.
    field.locked = &locked;
    locked.setActive(false);

    // A slot has no use for the grid marking; it is there for SetGrid.
    field.grid = &meshChild(engine, root, "grid", look::mesh::kGrid, {material(Fixed::GridLine)});
    field.grid->setActive(false);
    return root;
}

platform::GameObject& passenger(platform::Engine& engine, platform::GameObject* parent) {
    platform::GameObject& root = engine.createObject("Collectable", parent);
    CollectableObject& passenger = root.addComponent<CollectableObject>();
    // The stick figure pose below gets this same Animator, so the parameters set on it are the
    // ones the pose can read.
    passenger.anim = &root.addComponent<platform::Animator>();
    // The parameters the boarding drives; "jump" is a trigger, set when it fires.
    passenger.anim->setBool("isWalking", false);
    passenger.anim->setFloat("speed", 0.0f);

    // The stick figure: a body and four limbs hanging from their joints, all painted.
    platform::GameObject& model = engine.createObject("model", &root);
    auto& setter = model.addComponent<ColorSetter>();
    setter.renderer.push_back(&mesh(model, look::mesh::kFigureBody, {}));
    // Puts the limb's origin at its joint, so turning the returned transform swings the limb about
    // the shoulder or hip. Its renderer also joins the setter's list; a limb left out would stay
    // without paint.
    auto limb = [&](const char* name, const char* meshName, glm::vec3 joint) {
        platform::GameObject& o = meshChild(engine, model, name, meshName, {});
        o.transform.setLocalPosition(joint);
        setter.renderer.push_back(o.getComponent<platform::MeshRenderer>());
        return &o.transform;
    };
    auto& pose = root.addComponent<look::StickFigurePose>();
    pose.anim = passenger.anim;
    // The pose is given the model's transform, not the root's, which carries the passenger's place
    // on the board.
    pose.body = &model.transform;
    pose.leftArm =
        limb("leftArm", look::mesh::kFigureArm, {-look::kShoulderSide, look::kShoulderHeight, 0});
    pose.rightArm =
        limb("rightArm", look::mesh::kFigureArm, {look::kShoulderSide, look::kShoulderHeight, 0});
    pose.leftLeg = limb("leftLeg", look::mesh::kFigureLeg, {-look::kHipSide, look::kHipHeight, 0});
    pose.rightLeg = limb("rightLeg", look::mesh::kFigureLeg, {look::kHipSide, look::kHipHeight, 0});
    // One material per set is enough because the figure's parts have paint only. A colour missing
    // from kCarColours would have no set to apply.
    for (ColorType colour : look::kCarColours) {
        setter.materialSets.push_back({colour, {look::paint(colour)}});
    }

    auto& shadow = root.addComponent<platform::BlobShadow>();
    shadow.size = {0.45f, 0.35f};

    // The front of a column stands in a ring.
    auto& front = root.addComponent<look::FrontPassengerCue>();
    front.passenger = &passenger;
    front.marker =
        &meshChild(engine, root, "front", look::mesh::kFrontRing, {material(Fixed::Cue)});
    front.marker->setActive(false);

    // The colour is read when the callback runs, so one assigned after building is picked up.
    look::addColourSymbol(root, {0.0f, 1.0f, 0.0f}, 0.36f, passenger,
                          [&passenger] { return passenger.colorType; });
    return root;
}

platform::GameObject& frame(platform::Engine& engine, platform::GameObject* parent,
                            const std::string& name) {
    platform::GameObject& root = engine.createObject(name, parent);
    BorderScript& border = root.addComponent<BorderScript>();
    auto piece = [&](const char* pieceName, const char* meshName) {
        // Converting to std::string compares the text; two plain char pointers would compare
        // addresses.
        const Fixed kind =
            meshName == std::string(look::mesh::kFrameFloor) ? Fixed::FrameFloor : Fixed::Frame;
        return &meshChild(engine, root, pieceName, meshName, {material(kind)});
    };
    border.left = piece("left", look::mesh::kFrameEndLeft);
    border.cornerLeft = piece("cornerLeft", look::mesh::kFrameFarLeft);
    border.right = piece("right", look::mesh::kFrameEndRight);
    border.cornerRight = piece("cornerRight", look::mesh::kFrameFarRight);
    // Both sides share one straight mesh, whereas the ends and corners have separate left and
    // right meshes. The pieces are all created at the root's origin and get their places later.
    border.sideLeft = piece("sideLeft", look::mesh::kFrameEdgeZ);
    border.sideRight = piece("sideRight", look::mesh::kFrameEdgeZ);
    border.cornerBotLeft = piece("cornerBotLeft", look::mesh::kFrameNearLeft);
    border.cornerBotRight = piece("cornerBotRight", look::mesh::kFrameNearRight);
    border.mid = piece("mid", look::mesh::kFrameEdgeX);
    border.ground = piece("ground", look::mesh::kFrameFloor);
    return root;
}

}  // namespace carpool::templates
