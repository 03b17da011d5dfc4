#pragma once
// The exit codes of carpool and carpool-tool, one rule for both programs and every command.

namespace carpool::cli {

// The command did what it was asked (a level played, lost or won, is done).
constexpr int kDone = 0;
// What the command checked failed: a level with errors, a level not proven winnable, a
// soak that broke a rule, no level found with the properties asked for.
constexpr int kCheckFailed = 1;
// The request could not be carried out: bad arguments, unreadable input, a file that
// cannot be written, no picture to be had. One line on stderr says why.
constexpr int kRefused = 2;

}  // namespace carpool::cli
