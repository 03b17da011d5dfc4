// A shared level: the level code read, its shape found and the level generated as
// `carpool-tool generate --code` makes it, for the game to play in place of the saved one.

#include "board/scene_data.hpp"
#include "front_ends.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "solver/level_code.hpp"
#include "solver/level_generator.hpp"
#include "solver/level_shape.hpp"

namespace carpool::app {

std::string levelFromCode(const std::string& code, AppOptions& options) {
    solver::LevelCodeRead read =
        solver::readLevelCode(code, solver::shapeNames(solver::shapesFolder()));
    if (!read.options) return read.error;
    solver::GenerateOptions generate = std::move(*read.options);
    if (!read.shape.empty()) {
        solver::ShapeRead shape = solver::readShape(solver::shapesFolder(), read.shape);
        if (!shape.shape) return "level code: the shape '" + read.shape + "' is not here";
        generate.width = shape.shape->width;
        generate.height = shape.shape->height;
        generate.shape = std::move(shape.shape);
    }
    const SceneData::Settings scene =
        loadSceneData(gameSceneDataPath(), platform::assets::root()).data.settings;
    if (std::string problem = solver::checkGenerateOptions(generate, scene); !problem.empty())
        return "level code: " + problem;
    // Decoding notes a colour sample per image and draft; only what goes wrong is news.
    platform::log::setStderrLevel(platform::LogLevel::Warning);
    const solver::GenerateReport report = solver::generateLevel(generate, scene);
    platform::log::setStderrLevel(platform::LogLevel::Info);
    if (!report.sketch) return "level code: " + report.error;
    options.level = std::make_shared<LevelScriptable>(report.level);
    options.levelNumber = report.levelNumber;
    return {};
}

}  // namespace carpool::app
