// carpool-tool validate LEVEL.json...: lists every problem of the assets.

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/level_authoring.hpp"
#include "commands.hpp"
#include "platform/files/data_limits.hpp"

namespace carpool::tool {

// Binds a subcommand whose work happens in its callback: the file names become paths, and the
// checker's result is turned into state.exitCode rather than returned.
void addValidateCommand(CLI::App& app, ToolState& state) {
    auto* command = app.add_subcommand(
        "validate",
        "List every problem of level assets, each with its place; exit 1 on an error, 2 when "
        "a file cannot be read");
    // Parsing fills these after this function has returned, so they live on the heap; the
    // callback's copies keep them alive.
    auto files = std::make_shared<std::vector<std::string>>();
    auto slots = std::make_shared<int>(0);
    command->add_option("LEVEL.json", *files, "the level assets")->required();
    auto* slotOption =
        command
            ->add_option("--slots", *slots,
                         "number of parking slots of the scene (checks that there is one)")
            ->check(cli::wholeNumberIn(0, platform::limits::kMaxSlots));
    command->callback([files, slots, slotOption, &state] {
        std::vector<std::filesystem::path> paths(files->begin(), files->end());
        // Zero is a valid count, so presence decides: `--slots 0` gives 0, no option gives
        // nullopt.
        const std::optional<int> slotCount =
            slotOption->count() > 0 ? std::optional<int>(*slots) : std::nullopt;
        state.exitCode = exitCodeOf(validateLevelFiles(paths, slotCount, std::cout, std::cerr));
    });
}

}  // namespace carpool::tool
