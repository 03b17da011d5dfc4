/*
 * Passes each log line to every live capture and, if its level allows, to stderr. A capture enters
 * a shared list when constructed and leaves it when destroyed, and write() appends straight to the
 * lines of those in the list.
 */
#include "platform/core/log.hpp"

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {
std::vector<LogCapture*>& captures() {
    // Built on first use, so a line written or a capture made during another file's static
    // initialisation still finds a ready list.
    static std::vector<LogCapture*> list;
    return list;
}
LogLevel stderrLevel = LogLevel::Info;
bool stderrEnabled = true;
}  // namespace

std::string_view logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enumerators.
    return "info";
}

void log::write(LogLevel level, std::string_view text) {
    for (LogCapture* capture : captures()) {
        capture->lines_.push_back({level, std::string(text)});
    }
    if (stderrEnabled && level >= stderrLevel) {
        std::string_view name = logLevelName(level);
        // A string_view need not end in a zero byte, so both texts are printed with explicit
        // lengths.
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(text.size()), text.data());
    }
}

void log::setStderrLevel(LogLevel level) {
    stderrLevel = level;
}
LogLevel log::stderrLevelInUse() {
    return stderrLevel;
}
void log::setStderrEnabled(bool enabled) {
    stderrEnabled = enabled;
}

LogCapture::LogCapture() {
    captures().push_back(this);
}
LogCapture::~LogCapture() {
    auto& list = captures();
    // Removes by address, so captures may end in any order.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const LogLine& line : lines_) out.push_back(line.text);
    return out;
}

bool LogCapture::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

int LogCapture::count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace platform
