// carpool-tool: the level designer's command line (make, decode, check, draw, play and
// solve level assets). Every command follows one exit-code rule (apps/cli/exit_codes.hpp).

#include <CLI/CLI.hpp>

#include "apps/cli/command_line.hpp"
#include "commands.hpp"
#include "shell/version.hpp"

// Builds the command line, lets every subcommand add itself, then parses the arguments, which runs
// the callback of the chosen one. The callbacks keep a reference to the one ToolState here, so it
// has to live until parsing is over.
int main(int argc, char** argv) {
    CLI::App app{
        "Carpool level tool: make level assets from images, decode, check, draw, play and "
        "solve them.\n"
        "Exit codes: 0 done; 1 what was checked failed (a level with errors, a level not "
        "proven winnable, a soak that broke a rule); 2 the request could not be carried out "
        "(bad arguments, unreadable input), with one line on stderr.",
        "carpool-tool"};
    // Exactly one subcommand is needed, so a single callback decides state.exitCode.
    app.require_subcommand(1);
    app.set_version_flag("--version", "carpool-tool " + carpool::version::text());
    carpool::tool::ToolState state;
    carpool::tool::addNewCommand(app, state);
    carpool::tool::addDecodeCommand(app, state);
    carpool::tool::addValidateCommand(app, state);
    carpool::tool::addInspectCommand(app, state);
    carpool::tool::addRenderCommand(app, state);
    carpool::tool::addPlayCommand(app, state);
    carpool::tool::addSolveCommand(app, state);
    carpool::tool::addSoakCommand(app, state);
    carpool::tool::addGenerateCommand(app, state);
    carpool::tool::addPackReportCommand(app, state);
    carpool::tool::addPickCommand(app, state);
    // A value here means parse has already settled the exit code itself, so the state is not
    // looked at.
    if (std::optional<int> code = carpool::cli::parse(app, argc, argv)) return *code;
    return state.exitCode;
}
