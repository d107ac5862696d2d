// The engine's own diagnostics: a missing asset, a refused scene file, a recovered settings
// store, a refused web address. They go to standard error, one clear line each, and never into
// the game's debug log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Diagnostics {
public:
    virtual ~Diagnostics() = default;
    /// Reports one line. The text is a whole sentence without a trailing newline.
    virtual void report(std::string_view line) = 0;
};

/// Writes each line to standard error, prefixed with "twinsight: ".
class StderrDiagnostics final : public Diagnostics {
public:
    void report(std::string_view line) override;
};

/// Keeps every line, for tests; optionally echoes them to standard error too.
class RecordingDiagnostics final : public Diagnostics {
public:
    void report(std::string_view line) override { lines.emplace_back(line); }
    bool contains(std::string_view fragment) const {
        for (const auto& l : lines)
            if (l.find(fragment) != std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> lines;
};

} // namespace platform
