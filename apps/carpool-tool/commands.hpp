#pragma once
// The subcommands of carpool-tool. Each lives in its own file and adds itself to the app
// through one function declared here; main registers them in help-text order.

#include <CLI/CLI.hpp>

namespace carpool::tool {

// Shared by the subcommands: the one that runs sets the program's exit code.
struct ToolState {
    int exitCode = 0;
};

void addNewCommand(CLI::App& app, ToolState& state);
void addDecodeCommand(CLI::App& app, ToolState& state);
void addValidateCommand(CLI::App& app, ToolState& state);
void addInspectCommand(CLI::App& app, ToolState& state);
// Draws a level as it starts; exits kNoPicture where no picture can be drawn.
void addRenderCommand(CLI::App& app, ToolState& state);
// Returns the subcommand: its usage errors exit with kPlayRefused, like its other refusals.
CLI::App* addPlayCommand(CLI::App& app, ToolState& state);
// Returns the subcommand: its usage errors exit with kSolveRefused, like its other refusals.
CLI::App* addSolveCommand(CLI::App& app, ToolState& state);
// Plays many random games and checks every frame; exits 1 when a game had a problem.
void addSoakCommand(CLI::App& app, ToolState& state);
// Returns the subcommand: its usage errors exit with kGenerateRefused, like its other refusals.
CLI::App* addGenerateCommand(CLI::App& app, ToolState& state);

// The exit code of a play request that cannot be played (bad arguments, a tap outside the
// grid, a bad level); the outcome of a level that was played never changes the exit code.
constexpr int kPlayRefused = 2;
// The exit code of a solve request with a bad level or argument; the answer never
// changes the exit code.
constexpr int kSolveRefused = 2;
// The exit code of a generate request with a bad argument; 1 when no level was found.
constexpr int kGenerateRefused = 2;
// The exit code of render on a machine or build without a usable OpenGL ES 3.0 context.
constexpr int kNoPicture = 2;

}  // namespace carpool::tool
