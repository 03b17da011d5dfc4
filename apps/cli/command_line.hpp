#pragma once
// Command-line parsing shared by carpool and carpool-tool: --help prints the help and
// exits 0, a usage error is one line on stderr and exit code 2, and numbers are checked
// as they are written, so "-1" for a count is refused by the flag's name and range instead
// of wrapping into a huge unsigned value.

#include <cstdint>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

namespace carpool::cli {

// A whole number in decimal from lo to hi; anything else is refused as "-1 is not a
// whole number from 1 to 5" (CLI11 puts the flag's name in front).
CLI::Validator wholeNumberIn(long long lo, long long hi);
// A whole number from 0 to hi, for unsigned values such as seeds.
CLI::Validator wholeNumberUpTo(std::uint64_t hi);
// A number of seconds above 0 and at most `most`; with `zero`, 0 too.
CLI::Validator secondsUpTo(double most, bool zero = false);

// Parses argv into `app` and returns the exit code to leave with when the program must not
// go on: 0 after --help (or --version), 2 after a usage error (one line on stderr, naming
// the subcommand). None when the program goes on with its options set.
std::optional<int> parse(CLI::App& app, int argc, char** argv);

}  // namespace carpool::cli
