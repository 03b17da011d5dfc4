#pragma once
// A board part with its look put on (the models registered, the road surface built), and
// questions the look tests ask of it: the meshes drawn under an object, where they are.

#include <optional>
#include <string>
#include <vector>

#include "content/car_template.hpp"
#include "content/look/dress_board.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/data/mesh.hpp"
#include "platform/render/data/render_components.hpp"
#include "shell/colour_blind_mode.hpp"
#include "support/board_part.hpp"

namespace carpool::testing {

// The colour-blind setting for the length of a test, kept in memory only.
class ColourBlindFor {
  public:
    explicit ColourBlindFor(bool on) {
        ColourBlindMode::reload();
        ColourBlindMode::set(on);
    }
    ~ColourBlindFor() { ColourBlindMode::set(false); }
};

class LookedBoard : public BoardPart {
  public:
    void build(const BoardLayout& layout) {
        BoardPart::build(layout);
        look::dressBoard(engine);
        driver.step();
    }
    // With the zones and frames where the scene data puts them (the shipped game's, say),
    // seen from the game's camera.
    void build(const BoardLayout& layout, const SceneData& data) {
        buildLevel(levelFromLayout(layout), data, layout.needLevels, layout.level);
    }
    void buildLevel(std::shared_ptr<LevelScriptable> level, SceneData data,
                    std::optional<std::vector<int>> needLevels = std::nullopt,
                    int levelNumber = 1) {
        BoardSceneSetup setup;
        setup.data = std::move(data);
        if (needLevels) setup.data.settings.needLevels = *needLevels;
        setup.data.selector.spawn = false;
        setup.authoredLevel = std::move(level);
        setup.levels = {setup.authoredLevel};
        Kivo::SaveData = SaveData{};
        Kivo::SaveData->level = levelNumber - 1;
        gm = &buildBoardScene(engine, setup);
        buildCarSceneParts(engine);
        camera = platform::Camera::main(engine);
        driver.step();
        ASSERT_TRUE(gm->boardBuilt());
        driver.step();
    }
    void build(std::vector<std::string> rows) {
        BoardLayout layout;
        layout.rows = std::move(rows);
        build(layout);
    }
    const platform::MeshLibrary& library() { return engine.service<platform::MeshLibrary>(); }
};

// The renderers shown under `root` (itself included), depth first.
inline std::vector<const platform::MeshRenderer*> shownRenderers(const platform::GameObject& root) {
    std::vector<const platform::MeshRenderer*> out;
    if (!root.activeInHierarchy()) return out;
    if (const auto* r = root.getComponent<platform::MeshRenderer>();
        r && r->visible && r->enabled())
        out.push_back(r);
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        for (const auto* r : shownRenderers(*root.child(i))) out.push_back(r);
    }
    return out;
}

inline std::vector<std::string> shownMeshes(const platform::GameObject& root) {
    std::vector<std::string> out;
    for (const auto* r : shownRenderers(root)) out.push_back(r->mesh);
    return out;
}

}  // namespace carpool::testing
