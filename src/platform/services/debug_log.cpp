#include "platform/services/debug_log.h"

namespace platform {

std::vector<std::string> DebugLog::texts() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_)
        out.push_back(e.text);
    return out;
}

void DebugLog::write(LogLevel level, std::string_view text) {
    // A long-running session must not grow without bound; tests read far fewer lines.
    constexpr std::size_t kMaxKept = 10000;
    if (entries_.size() >= kMaxKept)
        entries_.erase(entries_.begin(), entries_.begin() + kMaxKept / 2);
    entries_.push_back({level, std::string(text)});
    if (echo)
        echo(entries_.back());
}

} // namespace platform
