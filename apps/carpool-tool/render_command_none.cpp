// carpool-tool render in builds without SDL2: there is no OpenGL ES renderer to draw with.

#include <iostream>

#include "commands.hpp"

namespace carpool::tool {

void addRenderCommand(CLI::App& app, ToolState& state) {
    auto* command = app.add_subcommand("render", "Draw a level as it starts (not in this build)");
    command->allow_extras();
    command->callback([&state] {
        std::cerr << "render: this build has no OpenGL ES renderer\n";
        state.exitCode = cli::kRefused;
    });
}

}  // namespace carpool::tool
