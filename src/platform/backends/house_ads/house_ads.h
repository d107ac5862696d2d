// The house adverts: a real advert provider for builds without an advertising network (the
// desktop, the browser, headless runs). It behaves the way a network's test adverts do, and
// the engine draws its adverts above everything as interface objects built from the game's own
// art, so they show in every backend, appear in the automation tree and take clicks:
//
// - interstitial: a full-screen card promoting another level's picture, with a close button that
//   appears after closeDelaySeconds;
// - rewarded interstitial: an introduction with a skip button for introSeconds, then a
//   countdown of videoSeconds, the reward when it reaches zero, then a close button;
// - rewarded video: a countdown of videoSeconds with a progress bar and a close button; the
//   reward comes when it ends, and closing earlier gives nothing;
// - banner: a full-width strip along the bottom edge of the screen, on every screen, kept
//   across reloads.
//
// Every advert says plainly that it is a test advert. While a full-screen advert is up it
// covers the game (coversScreen()): the engine holds game time and the game's input, and the
// backend pauses the sound. The back key skips or closes it where its buttons would.
//
// Loads take latencySeconds of real time (a quarter more or less) and fill with the chance
// fillRate; both draws come from a generator seeded with `seed`, so a run is reproducible.
// Everything happens on the main thread, in update(): loads end there, and the adverts are
// built, animated and taken down there.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/services/ads.h"

namespace platform {

class Engine;
class SceneObject;
class Text;

struct HouseAdSettings {
    float fillRate = 1.0f;          // = 1 // Share of loads that bring an advert, 0 to 1.
    float latencySeconds = 1.0f;    // = 1 // Seconds of real time a load takes.
    float videoSeconds = 5.0f;      // = 5 // Seconds of a video or a reward's countdown.
    float introSeconds = 2.0f;      // = 2 // Seconds of a rewarded interstitial's introduction.
    float closeDelaySeconds = 2.0f; // = 2 // Seconds before an interstitial can be closed.
    std::string storeUrl;           // The store page the adverts show; may be empty.
    // The last card of a rewarded interstitial: what the game gives for it.
    std::string interstitialRewardText = "Reward earned";
    std::uint32_t seed = 1;
};

/// The names of the house adverts' objects, for tests and automation.
namespace house_ads {
inline constexpr const char* kCanvas = "HouseAds";       // Root canvas, kept across reloads.
inline constexpr const char* kBanner = "Banner";         // Under the canvas.
inline constexpr const char* kFullScreen = "FullScreen"; // Under the canvas.
inline constexpr const char* kClose = "Close";           // Under the full-screen advert.
inline constexpr const char* kSkip = "Skip";             // Under the full-screen advert.
inline constexpr int kSortingOrder = 1000;               // Above every canvas of the game.
inline constexpr float kBannerHeight = 34.0f; // Interface units: the strip a footer keeps free.
} // namespace house_ads

class HouseAds final : public AdProvider {
public:
    HouseAds(Engine& engine, HouseAdSettings settings);
    ~HouseAds() override;
    HouseAds(const HouseAds&) = delete;
    HouseAds& operator=(const HouseAds&) = delete;

    void load(AdTicket ticket, AdFormat format, const std::string& unitId,
              const AdRequest& request) override;
    void show(AdTicket ticket) override;
    void release(AdTicket ticket) override;
    void update(float realSeconds) override;
    bool coversScreen() const override { return screen_.has_value(); }

    const HouseAdSettings& settings() const { return settings_; }

private:
    struct Pending {
        AdFormat format;
        double due; // Real seconds since the provider started.
        bool fills;
    };
    struct Loaded {
        AdFormat format;
        int level; // The level whose picture the advert promotes; 0 when there is none.
    };
    /// The full-screen advert on screen.
    struct Screen {
        AdTicket ticket = 0;
        AdFormat format = AdFormat::Interstitial;
        double shownAt = 0; // Real seconds.
        bool rewarded = false;
        ObjectRef root, tag, card, countdown, fill, close, skip;
        std::vector<std::pair<ObjectRef, float>> cardTexts; // With their font sizes at rest.
        std::string countdownText;
    };

    void finishLoads();
    void forgetReleased();
    void present(AdTicket ticket);
    void animate();
    void fitForThumbs(Screen& s, float cardScale);
    void dismiss();
    void showBanner(AdTicket ticket);
    SceneObject& canvas();
    void buildCard(Screen& s, const Loaded& advert);
    double elapsed() const;
    int pickLevel();

    Engine* engine_;
    HouseAdSettings settings_;
    std::mt19937 random_;
    double now_ = 0;            // Real seconds since the provider started.
    std::optional<int> levels_; // The number of level pictures, counted at the first load.
    std::map<AdTicket, Pending> pending_;
    std::map<AdTicket, Loaded> loaded_;
    std::vector<AdTicket> released_;
    std::optional<AdTicket> toPresent_; // Shown, built at the next update.
    std::optional<Screen> screen_;
    AdTicket bannerTicket_ = 0;
    ObjectRef canvas_, banner_;
    bool closeNow_ = false; // A button asked to close the full-screen advert.
};

} // namespace platform
