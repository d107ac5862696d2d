#include "app/ad_setup.h"

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/ads_system.h"
#include "platform/core/engine.h"
#include "platform/services/assets.h"

namespace app {

namespace {

/// A number under `key` of the house settings within [low, high]; false with `error` set when
/// it is there but not such a number.
bool readSetting(const nlohmann::json& house, const char* key, int low, int high, float& out,
                 std::string& error) {
    const auto it = house.find(key);
    // A missing key is no error: `out` keeps the default it came with.
    if (it == house.end())
        return true;
    // The type is checked first because get<double> throws on a string. Both bounds are allowed: a
    // fillRate of 1 passes, 1.5 is refused with "is not a number from 0 to 1".
    if (!it->is_number() || it->get<double>() < low || it->get<double>() > high) {
        error = std::string("\"ads\".\"house\".\"") + key + "\" is not a number from " +
                std::to_string(low) + " to " + std::to_string(high);
        return false;
    }
    out = it->get<float>();
    return true;
}

/// The section's contents, or nullopt with `error` set.
std::optional<AdConfig> readSection(const nlohmann::json& root, std::string& error) {
    const auto ads = root.find("ads");
    if (ads == root.end() || !ads->is_object()) {
        error = "has no \"ads\" section";
        return std::nullopt;
    }
    AdConfig config;
    // A section without "enabled" counts as switched on.
    config.enabled = true;
    if (const auto on = ads->find("enabled"); on != ads->end()) {
        if (!on->is_boolean()) {
            error = "\"ads\".\"enabled\" is not true or false";
            return std::nullopt;
        }
        config.enabled = on->get<bool>();
    }
    const auto units = ads->find("units");
    if (units == ads->end() || !units->is_object()) {
        error = "\"ads\" has no \"units\" object";
        return std::nullopt;
    }
    // The format's enum value is the index into units, here and in installAdverts, so the two must
    // keep the same mapping.
    for (platform::AdFormat f : platform::kAdFormats) {
        const auto unit = units->find(std::string(platform::adFormatName(f)));
        // Whatever stands there goes to the SDK as text, which refuses it by name.
        config.units[static_cast<std::size_t>(f)] = unit == units->end() ? ""
                                                    : unit->is_string()  ? unit->get<std::string>()
                                                                         : unit->dump();
    }
    if (const auto house = ads->find("house"); house != ads->end()) {
        if (!house->is_object()) {
            error = "\"ads\".\"house\" is not an object";
            return std::nullopt;
        }
        platform::HouseAdSettings& h = config.house;
        // The chain stops at the first bad setting, so `error` names that one. Settings already
        // stored are dropped with the local config.
        if (!readSetting(*house, "fillRate", 0, 1, h.fillRate, error) ||
            !readSetting(*house, "latencySeconds", 0, 60, h.latencySeconds, error) ||
            !readSetting(*house, "videoSeconds", 0, 600, h.videoSeconds, error) ||
            !readSetting(*house, "introSeconds", 0, 600, h.introSeconds, error) ||
            !readSetting(*house, "closeDelaySeconds", 0, 600, h.closeDelaySeconds, error))
            return std::nullopt;
    }
    // This key sits at the root, beside "ads". If it is missing or not a string, storeUrl keeps
    // its default and nothing is reported.
    if (const auto url = root.find("rateUrl"); url != root.end() && url->is_string())
        config.house.storeUrl = url->get<std::string>();
    return config;
}

} // namespace

AdConfig parseAdConfig(std::string_view text, std::string_view name,
                       platform::Diagnostics& diagnostics) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    std::string error = "is not a JSON object";
    std::optional<AdConfig> config;
    if (!root.is_discarded() && root.is_object())
        config = readSection(root, error);
    if (!config) {
        diagnostics.report(std::string(name) + " " + error + ": adverts are off");
        return {};
    }
    return *config;
}

AdConfig readAdConfig(const std::filesystem::path& configFile, platform::Diagnostics& diagnostics) {
    const std::string name = configFile.filename().string();
    const platform::Result<std::string> text =
        platform::readWholeFile(configFile, platform::kMaxDataFileBytes);
    if (!text) {
        diagnostics.report(text.error() == platform::kNoSuchFile
                               ? "there is no " + name + " in the assets: adverts are off"
                               : "cannot read " + name + ": " + text.error() + "; adverts are off");
        return {};
    }
    return parseAdConfig(*text, name, diagnostics);
}

void installAdverts(platform::Engine& engine, const AdConfig& config, std::uint32_t seed) {
    platform::Ads& ads = platform::adsOf(engine);
    for (platform::AdFormat f : platform::kAdFormats)
        ads.setUnitId(f, config.units[static_cast<std::size_t>(f)]);
    if (!config.enabled)
        return;
    platform::HouseAdSettings house = config.house;
    house.seed = seed ^ 0xAD5EEDu; // A stream of its own: the game's draws stay as they were.
    house.interstitialRewardText = "+1 EXTRA TIME"; // The slot's reward: one use of extra time.
    ads.setProvider(std::make_unique<platform::HouseAds>(engine, house));
}

} // namespace app
