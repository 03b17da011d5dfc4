#pragma once
// The subcommands of carpool-tool. Each lives in its own file and adds itself to the app
// through one function declared here; main registers them in help-text order. Each sets
// the program's exit code by the rule of apps/cli/exit_codes.hpp.

#include <CLI/CLI.hpp>

#include "apps/cli/command_line.hpp"
#include "apps/cli/exit_codes.hpp"
#include "board/level_authoring.hpp"

namespace carpool::tool {

// Shared by the subcommands: the one that runs sets the program's exit code.
struct ToolState {
    int exitCode = cli::kDone;
};

// The exit code of an operation on asset files.
inline int exitCodeOf(AuthoringResult result) {
    switch (result) {
        case AuthoringResult::Done:
            return cli::kDone;
        case AuthoringResult::HasErrors:
            return cli::kCheckFailed;
        case AuthoringResult::Refused:
            break;
    }
    return cli::kRefused;
}

void addNewCommand(CLI::App& app, ToolState& state);
void addDecodeCommand(CLI::App& app, ToolState& state);
void addValidateCommand(CLI::App& app, ToolState& state);
void addInspectCommand(CLI::App& app, ToolState& state);
void addRenderCommand(CLI::App& app, ToolState& state);
void addPlayCommand(CLI::App& app, ToolState& state);
void addSolveCommand(CLI::App& app, ToolState& state);
void addSoakCommand(CLI::App& app, ToolState& state);
void addGenerateCommand(CLI::App& app, ToolState& state);
// Measures a pack's levels and draws the curve; exits 1 when a level is out of its band.
void addPackReportCommand(CLI::App& app, ToolState& state);
void addPickCommand(CLI::App& app, ToolState& state);

}  // namespace carpool::tool
