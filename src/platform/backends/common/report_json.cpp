/*
 * Turns the store's entries into a JSON object and sums up timing samples, with decimal rounding
 * for the figures shown.
 */
#include "platform/backends/common/report_json.h"

#include <algorithm>
#include <cmath>

namespace platform {

nlohmann::json storeEntriesJson(const SettingsStore& store) {
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, value] : store.entries()) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            prefs[key] = *i;
        else
            prefs[key] = std::get<std::string>(value);
    }
    return prefs;
}

std::optional<Spread> spreadOf(std::vector<float> samples) {
    if (samples.empty())
        return std::nullopt;
    std::sort(samples.begin(), samples.end());
    double sum = 0;
    for (float s : samples)
        sum += s;
    // Both indices round down and stay inside the sorted list: 20 samples read indices 10 and 19,
    // and a single sample reads index 0 for both.
    return Spread{sum / static_cast<double>(samples.size()), samples[samples.size() / 2],
                  samples[samples.size() * 95 / 100]};
}

double rounded(double value, int places) {
    const double scale = std::pow(10.0, places);
    return std::round(value * scale) / scale;
}

} // namespace platform
