/*
 * Runs a program with its standard error on a pipe and collects what it writes there as timed log
 * lines. The constructor starts the child, readUntil hands new lines to a caller's test until a
 * deadline, and a drain reads the rest and returns the wait status. All reading goes through
 * readSome, which fills partial_ and moves finished lines to lines_. A drain ends the run, because
 * it reaps the child and clears pid_.
 */
#include "game_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

// POSIX leaves this declaration to the program; passing it on gives the child the same
// environment.
extern char** environ;

namespace carpool::kill_test {

namespace {

// A log line longer than this is cut; more lines than this in one run is a runaway log.
constexpr std::size_t kMaxLineBytes = 4096;
constexpr std::size_t kMaxLines = 200000;

// Reads errno, so it must be called before anything else can change it.
std::runtime_error failure(const std::string& what) {
    return std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

GameProcess::GameProcess(const std::string& program, const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    // Close-on-exec keeps both pipe ends out of the child; the dup2 copy on standard error lacks
    // that flag and survives.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) throw failure("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    started_ = Clock::now();
    const int spawned =
        ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent's write end must be closed as well, or the pipe would never report its end and a
    // drain would wait forever.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        // posix_spawn returns its error instead of setting errno, which failure reads.
        errno = spawned;
        throw failure("cannot start " + program);
    }
    log_ = pipeEnds[0];
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        reap();
    }
    if (log_ >= 0) ::close(log_);
}

// False means the log has ended; a timeout or an interrupted call returns true, so callers can
// simply try again.
bool GameProcess::readSome(int timeoutMs) {
    if (ended_) return false;
    pollfd ready{log_, POLLIN, 0};
    const int n = ::poll(&ready, 1, timeoutMs);
    if (n < 0 && errno != EINTR) throw failure("poll");
    if (n <= 0) return true;
    char buffer[4096];
    const ssize_t got = ::read(log_, buffer, sizeof buffer);
    if (got < 0) {
        if (errno == EINTR || errno == EAGAIN) return true;
        throw failure("read");
    }
    if (got == 0) {
        ended_ = true;
        return false;
    }
    // Lines completed by one read share this time, which is when they were read, not when they
    // were written.
    const Clock::time_point now = Clock::now();
    for (ssize_t i = 0; i < got; ++i) {
        if (buffer[i] != '\n') {
            // Bytes past the limit are dropped up to the newline, so a 5000-byte line keeps its
            // first 4096.
            if (partial_.size() < kMaxLineBytes) partial_.push_back(buffer[i]);
            continue;
        }
        if (lines_.size() >= kMaxLines) throw std::runtime_error("the game's log runs away");
        lines_.push_back({std::move(partial_), now});
        // A moved-from string has unspecified contents, so it is cleared before the next line.
        partial_.clear();
    }
    return true;
}

bool GameProcess::readUntil(Clock::time_point deadline,
                            const std::function<bool(const LogLineRead&)>& stop) {
    while (true) {
        for (; seen_ < lines_.size(); ++seen_) {
            if (stop && stop(lines_[seen_])) {
                // Returning skips the loop's own increment; without this step the next call would
                // offer the same line again.
                ++seen_;
                return true;
            }
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() < 0 || ended_) return false;
        // At least 1 ms: a wait of 0 would spin until the deadline.
        readSome(static_cast<int>(std::max<std::chrono::milliseconds::rep>(1, left.count())));
    }
}

int GameProcess::reap() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0) {
        if (errno != EINTR) throw failure("waitpid");
    }
    // Once reaped, the number may go to another process, so the destructor must not signal it.
    pid_ = -1;
    return status;
}

int GameProcess::killAndDrain() {
    ::kill(pid_, SIGKILL);
    return waitAndDrain();
}

int GameProcess::waitAndDrain() {
    // Reading comes before reaping: a child blocked on a full pipe could never exit while the
    // parent waited for it.
    while (readSome(-1)) {
    }
    // A last line cut off before its newline, as by a kill, is still kept.
    if (!partial_.empty()) lines_.push_back({std::move(partial_), Clock::now()});
    partial_.clear();
    return reap();
}

}  // namespace carpool::kill_test
