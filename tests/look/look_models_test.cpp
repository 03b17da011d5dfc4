// The models of the board's look: everything a built board draws is in the mesh library
// with a material for each of its parts, cars and passengers fit their cells, the frame
// stays clear of the tiles it surrounds, a block is a low square slab, and every colour has
// a symbol of its own.

#include <gtest/gtest.h>

#include <set>

#include "board/border_script.hpp"
#include "boarding/collectable_object.hpp"
#include "content/look/colour_symbols.hpp"
#include "content/look/geometry.hpp"
#include "content/look/models.hpp"
#include "content/look/palette.hpp"
#include "look_fixture.hpp"
#include "platform/render/data/shapes.hpp"

namespace carpool::testing {
namespace {

namespace shapes = platform::shapes;

// Every colour, a block, a tube holding two cars, a locked slot and passengers.
BoardLayout everything(Design design) {
    BoardLayout layout;
    layout.rows = {"ROYLB", "PKGNT", "#...."};
    layout.tubes = {{4, 1, 4, 0, {ColorType::Red, ColorType::Blue}}};
    layout.columns = {"RB", "OK"};
    layout.needLevels = {1, 1, 5};
    layout.design = design;
    return layout;
}

class LookModels : public ::testing::TestWithParam<Design> {};

TEST_P(LookModels, EveryShownPartIsALibraryMeshWithAMaterialPerSubMesh) {
    ColourBlindFor symbols(true);
    LookedBoard board;
    board.build(everything(GetParam()));
    board.tapCell(0, 2);  // a car on its way shows its slot's icon
    board.driver.runFrames(2);
    int checked = 0;
    for (std::size_t i = 0; i < board.engine.rootCount(); ++i) {
        for (const platform::MeshRenderer* r : shownRenderers(*board.engine.root(i))) {
            const platform::Mesh* mesh = board.library().find(r->mesh);
            ASSERT_NE(mesh, nullptr) << r->gameObject().name() << " draws \"" << r->mesh << "\"";
            EXPECT_EQ(platform::meshProblem(*mesh), "") << r->mesh;
            EXPECT_EQ(r->materials.size(), mesh->subMeshes.size())
                << r->gameObject().name() << " (" << r->mesh << ")";
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}

INSTANTIATE_TEST_SUITE_P(Designs, LookModels, ::testing::Values(Design::Stickman, Design::Car));

TEST(LookModels, CarsAndPassengersFitTheirCellsEvenWhenEnlarged) {
    // Neighbouring cells are 1.1 apart; a highlighted car is 1.05 times its size and
    // still leaves a gap.
    for (const platform::Mesh& car :
         {look::carModel(), look::stickGroupModel(), look::blockModel(), look::tubeModel()}) {
        const shapes::Bounds b = shapes::bounds(car);
        EXPECT_LE((b.max.x - b.min.x) * 1.05f, 1.08f);
        EXPECT_LE((b.max.z - b.min.z) * 1.05f, 1.08f);
        EXPECT_GE(b.min.y, -1e-4f);
    }
    platform::Mesh figure;
    look::add(figure, look::figureBody(), glm::mat4(1.0f));
    for (float side : {-1.0f, 1.0f}) {
        look::add(figure, look::figureArm(),
                  look::placed({side * look::kShoulderSide, look::kShoulderHeight, 0.0f}));
        look::add(figure, look::figureLeg(),
                  look::placed({side * look::kHipSide, look::kHipHeight, 0.0f}));
    }
    const shapes::Bounds b = shapes::bounds(figure);
    EXPECT_LE(b.max.x - b.min.x, 0.5f);
    // Feet on the ground.
    EXPECT_NEAR(b.min.y, -0.01f, 0.02f);
}

TEST(LookModels, ABlockIsALowSquareSlabUnlikeEitherLookOfACar) {
    const shapes::Bounds block = shapes::bounds(look::blockModel());
    const glm::vec3 size = block.max - block.min;
    // Square and filling its cell, where a car is long and narrow.
    EXPECT_NEAR(size.x, size.z, 1e-4f);
    EXPECT_GE(size.x, 0.9f);
    const shapes::Bounds car = shapes::bounds(look::carModel());
    EXPECT_GT((car.max.z - car.min.z) - (car.max.x - car.min.x), 0.15f);
    // At most half the height of a car or of the figures; its top is where its collider ends.
    for (const platform::Mesh& other :
         {look::carModel(), look::carModel(look::Detail::Far), look::stickGroupModel(),
          look::stickGroupModel(look::Detail::Far)}) {
        const shapes::Bounds b = shapes::bounds(other);
        EXPECT_LE(size.y, 0.5f * (b.max.y - b.min.y));
    }
    EXPECT_NEAR(block.max.y, look::kBlockHeight, 1e-4f);
}

TEST(LookModels, EveryColourHasASymbolOfItsOwn) {
    std::set<std::vector<long>> seen;
    for (ColorType colour : look::kCarColours) {
        const platform::Mesh symbol = look::symbolModel(colour);
        EXPECT_EQ(platform::meshProblem(symbol), "") << colorTypeName(colour);
        ASSERT_FALSE(symbol.indices.empty()) << colorTypeName(colour);
        // Flat and about a unit across, read from above.
        const shapes::Bounds b = shapes::bounds(symbol);
        EXPECT_LT(b.max.y - b.min.y, 0.1f);
        EXPECT_GT(b.max.x - b.min.x, 0.6f);
        EXPECT_LE(b.max.x - b.min.x, 1.1f);
        // Told apart by their outline: the set of their corners seen from above.
        std::set<long> corners;
        for (const auto& v : symbol.vertices)
            corners.insert(std::lround(v.position.x * 100) * 1000 +
                           std::lround(v.position.z * 100));
        EXPECT_TRUE(seen.insert({corners.begin(), corners.end()}).second)
            << colorTypeName(colour) << " looks like another colour's symbol";
    }
    EXPECT_TRUE(look::symbolModel(ColorType::Null).indices.empty());
}

TEST(LookModels, TheFramesSurroundTheirTilesWithoutCuttingIntoThem) {
    // Where the game scene places the zones and frames.
    LookedBoard board;
    BoardLayout layout;
    layout.rows = {"R...", "....", ".#.B"};
    layout.columns = {"R", "B", "N"};
    board.build(layout, loadBoardSceneSetup().data);
    // Where something stands on the ground, in x-z, from the meshes under `root`.
    auto footprints = [&](const platform::GameObject& root) {
        std::vector<std::pair<glm::vec2, glm::vec2>> out;
        for (const platform::MeshRenderer* r : shownRenderers(root)) {
            const platform::Mesh* mesh = board.library().find(r->mesh);
            if (!mesh) continue;
            const glm::mat4 m = r->transform().localToWorld();
            glm::vec2 lo(1e9f), hi(-1e9f);
            for (const auto& v : mesh->vertices) {
                const glm::vec3 p = glm::vec3(m * glm::vec4(v.position, 1.0f));
                lo = glm::min(lo, glm::vec2(p.x, p.z));
                hi = glm::max(hi, glm::vec2(p.x, p.z));
            }
            out.push_back({lo, hi});
        }
        return out;
    };
    for (const char* zone :
         {"GAME FIELD/FIELD BOTTOM/FIELD GROUND", "GAME FIELD/FIELD TOP/FIELD TOP GROUND"}) {
        SCOPED_TRACE(zone);
        platform::GameObject* ground = nullptr;
        for (std::size_t i = 0; i < board.engine.rootCount() && !ground; ++i) {
            if (board.engine.root(i)->name() == "GAME FIELD")
                ground = board.engine.root(i)->find(std::string(zone).substr(11));
        }
        ASSERT_NE(ground, nullptr);
        const BorderScript* frame = std::string(zone).find("TOP") != std::string::npos
                                        ? board.gm->borderTop
                                        : board.gm->borderBot;
        const auto tiles = footprints(*ground);
        ASSERT_FALSE(tiles.empty());
        glm::vec2 tilesLo(1e9f), tilesHi(-1e9f);
        for (const auto& [lo, hi] : tiles) {
            tilesLo = glm::min(tilesLo, lo);
            tilesHi = glm::max(tilesHi, hi);
        }
        for (const platform::GameObject* rail :
             {frame->mid, frame->sideLeft, frame->sideRight, frame->cornerBotLeft,
              frame->cornerBotRight, frame->cornerLeft, frame->cornerRight}) {
            for (const auto& [lo, hi] : footprints(*rail)) {
                for (const auto& [tileLo, tileHi] : tiles) {
                    const bool overlap =
                        lo.x < tileHi.x && hi.x > tileLo.x && lo.y < tileHi.y && hi.y > tileLo.y;
                    EXPECT_FALSE(overlap) << rail->name() << " cuts into a tile";
                }
            }
        }
        // Rails on both sides and across the near end.
        const auto left = footprints(*frame->sideLeft).front();
        const auto right = footprints(*frame->sideRight).front();
        const auto near = footprints(*frame->mid).front();
        EXPECT_LE(left.second.x, tilesLo.x);
        EXPECT_GE(right.first.x, tilesHi.x);
        EXPECT_LE(near.second.y, tilesLo.y);
        // The floor lies under every tile.
        const auto floor = footprints(*frame->ground).front();
        EXPECT_LE(floor.first.x, tilesLo.x);
        EXPECT_GE(floor.second.x, tilesHi.x);
        EXPECT_LE(floor.first.y, tilesLo.y);
    }
}

}  // namespace
}  // namespace carpool::testing
