#pragma once
// The models of the board's look, built in code from simple shapes at start-up, and the
// names they are kept under in the engine's mesh library. Each model is one mesh with one
// sub-mesh per material; the material lists that go with them are given beside each.
// Models face +z, stand on y = 0 and are centred on their object unless said otherwise.

#include <string>

#include "board/types.hpp"
#include "platform/render/data/mesh.hpp"

namespace platform {
class MeshLibrary;
}

namespace carpool::look {

namespace mesh {
// Cars: [paint, glass, trim] and [paint, trim] (the figures on a base of their paint), each
// with a coarser model for a board seen from far away (which the group's outline is also
// drawn from) and the car's shell for its outline; block:
// [Block, BlockStripes]; tube: [Tube, TubeMouth, RoadPaint]; emoji: [EmojiFace, EmojiFeatures].
inline constexpr const char* kCar = "car";
inline constexpr const char* kCarFar = "car_far";
inline constexpr const char* kCarShell = "car_shell";
inline constexpr const char* kStickGroup = "stick_group";
inline constexpr const char* kStickGroupFar = "stick_group_far";
inline constexpr const char* kBlock = "block";
inline constexpr const char* kTube = "tube";
inline constexpr const char* kEmoji = "emoji";
// A passenger: body (torso and head) and the limbs, each hanging from its joint at the
// origin down -y; all [paint].
inline constexpr const char* kFigureBody = "figure_body";
inline constexpr const char* kFigureArm = "figure_arm";
inline constexpr const char* kFigureLeg = "figure_leg";
// Ground: bottom tile (top face at y = 0) [Tile], its grid marking [GridLine], a place of
// the passenger columns [TopTile].
inline constexpr const char* kTile = "tile";
inline constexpr const char* kGrid = "grid";
inline constexpr const char* kTopTile = "top_tile";
// Slots: the bay [Bay, RoadPaint] open towards +z (the lane cars park from), the
// icon (an outline of the bay) [tint], the lock [LockPlate, Lock] with room for its
// label towards -z.
inline constexpr const char* kSlot = "slot";
inline constexpr const char* kSlotIcon = "slot_icon";
inline constexpr const char* kLock = "lock";
// Cues: the arrows on the next slot and the ring under a front passenger [Cue].
inline constexpr const char* kNextSlot = "cue_next_slot";
inline constexpr const char* kFrontRing = "cue_front";
// Frame pieces [Frame] (the floor [FrameFloor]); see frameMesh below.
inline constexpr const char* kFrameEdgeX = "frame_edge_x";
inline constexpr const char* kFrameEdgeZ = "frame_edge_z";
inline constexpr const char* kFrameFloor = "frame_floor";
inline constexpr const char* kFrameNearLeft = "frame_corner_near_left";
inline constexpr const char* kFrameNearRight = "frame_corner_near_right";
inline constexpr const char* kFrameFarLeft = "frame_corner_far_left";
inline constexpr const char* kFrameFarRight = "frame_corner_far_right";
inline constexpr const char* kFrameEndLeft = "frame_end_left";
inline constexpr const char* kFrameEndRight = "frame_end_right";
// The badge a colour-blind symbol sits on [SymbolBacking].
inline constexpr const char* kSymbolBacking = "symbol_backing";
}  // namespace mesh

// The corner size of a frame (BorderScript::cornerSize).
inline constexpr float kFrameCorner = 0.425f;

// How finely a model is made: in full; coarser, for where a unit of it spans fewer than
// kFarBelowPixels on the screen; or as the shell its outline is drawn from, which only has
// to have the model's outline. A model drawn coarser comes back in full from
// kFullFromPixels: a car driving along the line, or squashed and stretched on it as it
// bounces, keeps one model instead of changing each frame.
enum class Detail { Full, Far, Shell };
inline constexpr float kFarBelowPixels = 80.0f;
inline constexpr float kFullFromPixels = 90.0f;

platform::Mesh carModel(Detail detail = Detail::Full);
platform::Mesh stickGroupModel(Detail detail = Detail::Full);
platform::Mesh blockModel();
// The height of the block's slab, striped top included.
inline constexpr float kBlockHeight = 0.27f;
platform::Mesh tubeModel();
platform::Mesh emojiModel();
platform::Mesh figureBody();
platform::Mesh figureArm();
platform::Mesh figureLeg();

// Where a passenger's limbs hang from, in the passenger's own space (the right side is +x).
inline constexpr float kShoulderHeight = 0.56f, kShoulderSide = 0.115f;
inline constexpr float kHipHeight = 0.30f, kHipSide = 0.055f;

platform::Mesh tileModel();
platform::Mesh gridModel();
platform::Mesh topTileModel();
platform::Mesh slotModel();
platform::Mesh slotIconModel();
platform::Mesh lockModel();
platform::Mesh nextSlotModel();
platform::Mesh frontRingModel();
platform::Mesh symbolBackingModel();
// A frame piece by its mesh name (empty for another name).
platform::Mesh frameMesh(const std::string& name);

// Adds every model above and the colour-blind symbols to the engine's mesh
// library; once per library (the meshes do not depend on the level).
void registerLookMeshes(platform::MeshLibrary& library);

}  // namespace carpool::look
