// carpool-tool: the level designer's command line (make, decode and check level assets).

#include <CLI/CLI.hpp>

#include "commands.hpp"

int main(int argc, char** argv) {
    CLI::App app{"Carpool level tool: make level assets from images, decode and check them."};
    app.require_subcommand(1);
    carpool::tool::ToolState state;
    carpool::tool::addNewCommand(app, state);
    carpool::tool::addDecodeCommand(app, state);
    carpool::tool::addValidateCommand(app, state);
    carpool::tool::addInspectCommand(app, state);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help is a success; every usage error exits 1 like any other bad input.
        return app.exit(e) == 0 ? 0 : 1;
    }
    return state.exitCode;
}
