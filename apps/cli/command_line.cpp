/*
 * Builds number validators for CLI11 and wraps its parsing. Each validator holds its limits by
 * value, checks an argument's raw text and returns an empty string to accept it or the reason to
 * refuse it. CLI11 throws such a reason as a ParseError, which parse() turns into a line on stderr
 * and an exit code.
 */
#include "apps/cli/command_line.hpp"

#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <string_view>
#include <system_error>

#include "apps/cli/exit_codes.hpp"

namespace carpool::cli {

namespace {

template <typename T>
CLI::Validator wholeNumberValidator(T lo, T hi) {
    const std::string range = std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [lo, hi, range](std::string& text) -> std::string {
            T value{};
            const char* end = text.data() + text.size();
            // from_chars skips no spaces and stops at the first character that does not fit, so
            // "5x" leaves `stop` short of `end`. For an unsigned T a minus sign does not match at
            // all, so "-1" is an error and cannot wrap.
            const auto [stop, ec] = std::from_chars(text.data(), end, value);
            if (text.empty() || ec != std::errc() || stop != end || value < lo || value > hi)
                return text + " is not a whole number from " + range;
            return {};
        },
        "INT in " + range);
}

// Who speaks in an error's line: the subcommand being parsed ("solve"), else the program.
std::string speaker(const CLI::App& app) {
    std::string name;
    // Goes down one level of subcommands per turn, joining the names with spaces, until none below
    // was parsed.
    for (const CLI::App* at = &app;;) {
        const CLI::App* parsed = nullptr;
        for (const CLI::App* sub : at->get_subcommands())
            if (sub->parsed() > 0) parsed = sub;
        if (!parsed) break;
        name += (name.empty() ? "" : " ") + parsed->get_name();
        at = parsed;
    }
    return name.empty() ? app.get_name() : name;
}

}  // namespace

CLI::Validator wholeNumberIn(long long lo, long long hi) {
    return wholeNumberValidator(lo, hi);
}

CLI::Validator wholeNumberUpTo(std::uint64_t hi) {
    // The typed zero makes T unsigned 64-bit, so limits beyond a long long still fit.
    return wholeNumberValidator(std::uint64_t{0}, hi);
}

CLI::Validator secondsUpTo(double most, bool zero) {
    std::string range = (zero ? "from 0" : "above 0") + std::string(" up to ");
    range += std::to_string(static_cast<long long>(most));
    return CLI::Validator(
        [most, zero, range](std::string& text) -> std::string {
            double value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, ec] = std::from_chars(text.data(), end, value);
            // from_chars also reads "inf" and "nan", hence the isfinite test. Without `zero`, "0"
            // is refused and "0.5" passes.
            const bool inRange =
                std::isfinite(value) && (zero ? value >= 0 : value > 0) && value <= most;
            if (text.empty() || ec != std::errc() || stop != end || !inRange)
                return text + " is not a number of seconds " + range;
            return {};
        },
        "SECONDS " + range);
}

std::optional<int> parse(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version are successes; CLI11 prints them.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            app.exit(e);
            return kDone;
        }
        // CLI11 calls a word that names no command a missing command; say what it is.
        const bool noCommand = !app.get_subcommands({}).empty() && app.get_subcommands().empty();
        // A first argument starting with a dash is an option, so CLI11's own message is kept for
        // it.
        if (noCommand && argc > 1 && argv[1][0] != '-') {
            std::cerr << app.get_name() << ": " << argv[1]
                      << " is not a command (--help lists them)\n";
            return kRefused;
        }
        std::cerr << speaker(app) << ": " << e.what() << "\n";
        return kRefused;
    }
    return std::nullopt;
}

}  // namespace carpool::cli
