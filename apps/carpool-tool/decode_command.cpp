// carpool-tool decode LEVEL.json: decodes the asset's images into its lists.

#include <iostream>
#include <memory>
#include <string>

#include "board/level_authoring.hpp"
#include "commands.hpp"

namespace carpool::tool {

// Registers a subcommand that hands the named asset to decodeLevelFile and turns its result into
// the program's exit code.
void addDecodeCommand(CLI::App& app, ToolState& state) {
    auto* command = app.add_subcommand(
        "decode",
        "Decode the asset's two images against its palette and rewrite its cell lists "
        "(tube entries are added, never removed)");
    // Shared, because parsing fills the string and runs the callback after this function has
    // returned.
    auto file = std::make_shared<std::string>();
    command->add_option("LEVEL.json", *file, "the level asset")->required();
    command->callback([file, &state] {
        state.exitCode = exitCodeOf(decodeLevelFile(*file, std::cout, std::cerr));
    });
}

}  // namespace carpool::tool
