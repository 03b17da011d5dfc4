// Every model of the look, added to the engine's mesh library under its name.

#include "content/look/colour_symbols.hpp"
#include "content/look/models.hpp"
#include "content/look/palette.hpp"
#include "platform/render/data/mesh.hpp"

namespace carpool::look {

// Fills the mesh library with the look's models, each under the name that renderers refer to it
// by. The car's name doubles as the mark that the whole set is present: it is looked up first, and
// finding it skips everything below, so a library that already holds a mesh of that name gets none
// of the others.
void registerLookMeshes(platform::MeshLibrary& library) {
    // Built once: the same models serve every level and every reload of the scene.
    if (library.find(mesh::kCar)) return;
    library.add(mesh::kCar, carModel());
    library.add(mesh::kCarFar, carModel(Detail::Far));
    library.add(mesh::kCarShell, carModel(Detail::Shell));
    // The two limits differ so that a car near them does not flicker between models: at 85 pixels
    // per unit it keeps the one it has, coarse since dropping below 80 or full since reaching 90.
    library.setDetail(mesh::kCar,
                      {mesh::kCarFar, kFarBelowPixels, mesh::kCarShell, kFullFromPixels});
    // The far car has no coarser model of its own, hence the empty name and zero limit; the entry
    // gives it the shell for its outline.
    library.setDetail(mesh::kCarFar, {{}, 0.0f, mesh::kCarShell});
    library.add(mesh::kStickGroup, stickGroupModel());
    library.add(mesh::kStickGroupFar, stickGroupModel(Detail::Far));
    // The far model serves twice here, also as the outline's source, as there is no separate shell
    // for the group.
    library.setDetail(mesh::kStickGroup, {mesh::kStickGroupFar, kFarBelowPixels,
                                          mesh::kStickGroupFar, kFullFromPixels});
    library.add(mesh::kBlock, blockModel());
    library.add(mesh::kTube, tubeModel());
    library.add(mesh::kEmoji, emojiModel());
    library.add(mesh::kFigureBody, figureBody());
    library.add(mesh::kFigureArm, figureArm());
    library.add(mesh::kFigureLeg, figureLeg());
    library.add(mesh::kTile, tileModel());
    library.add(mesh::kGrid, gridModel());
    library.add(mesh::kTopTile, topTileModel());
    library.add(mesh::kSlot, slotModel());
    library.add(mesh::kSlotIcon, slotIconModel());
    library.add(mesh::kLock, lockModel());
    library.add(mesh::kNextSlot, nextSlotModel());
    library.add(mesh::kFrontRing, frontRingModel());
    library.add(mesh::kSymbolBacking, symbolBackingModel());
    for (const char* name : {mesh::kFrameEdgeX, mesh::kFrameEdgeZ, mesh::kFrameFloor,
                             mesh::kFrameNearLeft, mesh::kFrameNearRight, mesh::kFrameFarLeft,
                             mesh::kFrameFarRight, mesh::kFrameEndLeft, mesh::kFrameEndRight}) {
        // frameMesh picks the shape by name and returns an empty mesh for one it does not know.
        library.add(name, frameMesh(name));
    }
    for (ColorType colour : kCarColours) library.add(symbolMeshName(colour), symbolModel(colour));
}

}  // namespace carpool::look
