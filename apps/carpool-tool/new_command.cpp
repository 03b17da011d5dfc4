// carpool-tool new LEVEL.json --bottom B.png --top T.png: makes and decodes a new asset.

#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "board/level_authoring.hpp"
#include "commands.hpp"

namespace carpool::tool {

// Registers a subcommand that collects two image paths, a design and a replace flag into
// NewLevelOptions and has createLevelFile make the asset from them.
void addNewCommand(CLI::App& app, ToolState& state) {
    auto* command = app.add_subcommand(
        "new", "Make a level asset with the default palette from two images and decode it");
    auto options = std::make_shared<NewLevelOptions>();
    auto file = std::make_shared<std::string>();
    auto bottom = std::make_shared<std::string>();
    auto top = std::make_shared<std::string>();
    command->add_option("LEVEL.json", *file, "the asset to write")->required();
    command->add_option("--bottom", *bottom, "PNG of the bottom grid, one pixel per cell")
        ->required();
    command->add_option("--top", *top, "PNG of the passenger columns, one pixel per place")
        ->required();
    // The word is matched whatever its case, so "Stickman" gives Design::Stickman; default_str
    // changes only the help text, and the default value is the one NewLevelOptions starts with.
    command->add_option("--design", options->design, "look of the cars: car or stickman")
        ->transform(CLI::CheckedTransformer(
            std::map<std::string, Design>{{"car", Design::Car}, {"stickman", Design::Stickman}},
            CLI::ignore_case))
        ->default_str("car");
    command->add_flag("--force", options->replace, "replace an existing asset");
    command->callback([options, file, bottom, top, &state] {
        // The three paths are copied only now, since the strings are still empty until parsing has
        // filled them.
        options->file = *file;
        options->bottom = *bottom;
        options->top = *top;
        state.exitCode = exitCodeOf(createLevelFile(*options, std::cout, std::cerr));
    });
}

}  // namespace carpool::tool
