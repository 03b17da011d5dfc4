// carpool-tool: the level designer's command line (make, decode, check, draw, play and
// solve level assets).

#include <iostream>

#include <CLI/CLI.hpp>

#include "commands.hpp"

int main(int argc, char** argv) {
    CLI::App app{
        "Carpool level tool: make level assets from images, decode, check, draw, play and "
        "solve them."};
    app.require_subcommand(1);
    carpool::tool::ToolState state;
    carpool::tool::addNewCommand(app, state);
    carpool::tool::addDecodeCommand(app, state);
    carpool::tool::addValidateCommand(app, state);
    carpool::tool::addInspectCommand(app, state);
    carpool::tool::addRenderCommand(app, state);
    CLI::App* play = carpool::tool::addPlayCommand(app, state);
    CLI::App* solve = carpool::tool::addSolveCommand(app, state);
    carpool::tool::addSoakCommand(app, state);
    CLI::App* generate = carpool::tool::addGenerateCommand(app, state);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // play's and solve's callers read one line and exit code 2 for anything refused.
        if (e.get_exit_code() != 0 && play->parsed() > 0) {
            std::cerr << "play: " << e.what() << "\n";
            return carpool::tool::kPlayRefused;
        }
        if (e.get_exit_code() != 0 && solve->parsed() > 0) {
            std::cerr << "solve: " << e.what() << "\n";
            return carpool::tool::kSolveRefused;
        }
        if (e.get_exit_code() != 0 && generate->parsed() > 0) {
            std::cerr << "generate: " << e.what() << "\n";
            return carpool::tool::kGenerateRefused;
        }
        // --help is a success; every other usage error exits 1 like any other bad input.
        return app.exit(e) == 0 ? 0 : 1;
    }
    return state.exitCode;
}
