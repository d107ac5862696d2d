// The automation socket's request parser: every line is a request or a refusal with a reason,
// and every reply, whatever bytes it carries, is one line.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/backends/sdl/automation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::sdl;
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const ParsedRequest parsed = parseAutomationRequest(line);
    const std::string reply = replyLine(parsed.request ? nlohmann::json{{"ok", true}}
                                                       : nlohmann::json{{"error", parsed.error}});
    if (reply.empty() || reply.find('\n') != reply.size() - 1)
        std::abort();
    if (!parsed.request) {
        if (parsed.error.empty())
            std::abort();
        return 0;
    }
    const AutomationRequest& r = *parsed.request;
    for (float v : {r.x1, r.y1, r.x2, r.y2, r.steps})
        if (!std::isfinite(v))
            std::abort();
    if (r.milliseconds < 0 || r.milliseconds > kMaxDragMilliseconds || r.frames < 0 ||
        r.frames > kMaxWaitFrames)
        std::abort();
    return 0;
}
