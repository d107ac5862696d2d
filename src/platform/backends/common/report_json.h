// What the backends report to tests and measurements, as JSON, where they report the same:
// the store's entries and a summary of frame times.
#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/settings_store.h"

namespace platform {

/// The store's entries as one JSON object: numbers as numbers, texts as strings.
nlohmann::json storeEntriesJson(const SettingsStore& store);

/// The spread of a set of samples, in their unit.
struct Spread {
    double mean = 0, median = 0, p95 = 0;
};
/// nullopt for no samples.
std::optional<Spread> spreadOf(std::vector<float> samples);

/// `value` rounded to `places` decimals, for figures that are read by people.
double rounded(double value, int places);

} // namespace platform
