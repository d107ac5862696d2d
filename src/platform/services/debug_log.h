// The game's debug log: exactly the lines the game's behaviours write. The program prints them;
// tests read them back.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
    friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

class DebugLog {
public:
    void log(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }

    /// Every line written since the last clear(), oldest first.
    const std::vector<LogEntry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }
    /// The texts alone, for short test assertions.
    std::vector<std::string> texts() const;

    /// Called with each new line (the program prints them); empty by default.
    std::function<void(const LogEntry&)> echo;

private:
    void write(LogLevel level, std::string_view text);
    std::vector<LogEntry> entries_;
};

} // namespace platform
