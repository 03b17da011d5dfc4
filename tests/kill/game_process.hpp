#pragma once
// One run of the game as a child process whose log (its stderr) is read line by line as
// it is written, so the kill test can stop it with SIGKILL at a chosen moment and then
// read every line it wrote before it died.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace carpool::kill_test {

using Clock = std::chrono::steady_clock;

struct LogLineRead {
    std::string text;      // without the newline
    Clock::time_point at;  // when the line was read here
};

class GameProcess {
  public:
    // Starts `program` with `arguments`; its stdout goes nowhere. Throws on failure.
    GameProcess(const std::string& program, const std::vector<std::string>& arguments);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    Clock::time_point started() const { return started_; }
    // Reads lines until `stop` says true for one (counted in lines()), until `deadline`,
    // or until the process closes its log; true when `stop` said so.
    bool readUntil(Clock::time_point deadline, const std::function<bool(const LogLineRead&)>& stop);
    // SIGKILL, then every line still in the pipe; returns how it ended (as waitpid's status).
    int killAndDrain();
    // Reads to the end of the log and waits for the process; its wait status.
    int waitAndDrain();
    const std::vector<LogLineRead>& lines() const { return lines_; }

  private:
    // One read of what is in the pipe; false at the end of the log.
    bool readSome(int timeoutMs);
    int reap();

    pid_t pid_ = -1;
    int log_ = -1;
    bool ended_ = false;
    std::string partial_;
    std::vector<LogLineRead> lines_;
    std::size_t seen_ = 0;  // lines already shown to readUntil's `stop`
    Clock::time_point started_;
};

}  // namespace carpool::kill_test
