#pragma once
// The engine's log: one line per message with a level, written to stderr and to any
// capture sinks that are attached (tests read their lines from a LogCapture).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view logLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log {
void write(LogLevel level, std::string_view text);
inline void debug(std::string_view text) {
    write(LogLevel::Debug, text);
}
inline void info(std::string_view text) {
    write(LogLevel::Info, text);
}
inline void warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
inline void error(std::string_view text) {
    write(LogLevel::Error, text);
}

// Lines below this level are not written to stderr (capture sinks still see them).
void setStderrLevel(LogLevel level);
LogLevel stderrLevelInUse();
// Stops writing to stderr altogether (tools that print their own output use this).
void setStderrEnabled(bool enabled);
}  // namespace log

// Collects every line written while it lives. Captures nest; each sees every line.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    std::vector<std::string> texts() const;
    // True when some line contains the given text.
    bool contains(std::string_view text) const;
    // Number of lines equal to the given text.
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }

  private:
    friend void log::write(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
};

}  // namespace platform
