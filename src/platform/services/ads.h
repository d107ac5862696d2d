// The advertising SDK as the game sees it: adverts of four formats, loaded and shown by a
// provider (an advertising network's SDK on a phone, the house adverts on the desktop, a
// scripted provider in tests), or by none at all when adverts are off.
//
// Every load is asynchronous, and so is everything a provider reports: a load's outcome, a
// presentation, a reward. A provider may report from any thread; the engine delivers the
// notifications on the main thread at one fixed point of the frame (Ads::deliver(), which the
// engine's adverts system calls right after the input is latched and before any behaviour runs:
// core/ads_system.h), in the order they were posted.
//
// The game holds its adverts through shared pointers. A notification for an advert the game no
// longer holds is counted and dropped, so a handler never runs for a dropped advert; a handler
// that reaches a behaviour holds it by a Ref<T> and finds it gone after a scene reload.
//
// Advert unit identifiers have the form "publisher/unit": a publisher identifier (letters,
// digits and '-'), a slash and a ten-digit unit number. A load for an identifier of any other
// form is refused with one diagnostic line per identifier and fails, so that slot never fills.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/services/diagnostics.h"

namespace platform {

enum class AdFormat : std::uint8_t { RewardedInterstitial, Interstitial, RewardedVideo, Banner };
inline constexpr std::size_t kAdFormatCount = 4;
inline constexpr std::array<AdFormat, kAdFormatCount> kAdFormats{
    AdFormat::RewardedInterstitial, AdFormat::Interstitial, AdFormat::RewardedVideo,
    AdFormat::Banner};

/// "rewardedInterstitial", "interstitial", "rewardedVideo", "banner": the format's name in the
/// build's settings and in statistics.
std::string_view adFormatName(AdFormat format);

/// True for "publisher/unit" as above.
bool isAdUnitId(std::string_view unitId);

/// One load of one advert; 0 is never a ticket.
using AdTicket = std::uint64_t;

/// An advert request. The game only ever sends the default one: no keywords, no extras.
struct AdRequest {};

enum class AdErrorCode : std::uint8_t {
    Internal,       // The provider failed.
    InvalidRequest, // The unit identifier is not of the accepted form.
    NoFill,         // The network had no advert to give.
    AdsOff,         // Adverts are turned off in this build or run.
    NotReady,       // A show without a loaded advert, a second show, or another advert is up.
};

struct AdError {
    AdErrorCode code = AdErrorCode::Internal;
    std::string message;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

/// What an impression earned.
struct AdValue {
    std::int64_t valueMicros = 0; // Millionths of the currency unit.
    std::string currencyCode;     // ISO 4217.
};

/// A notification with any number of handlers, run in the order they were subscribed.
template <class... Args>
class AdEvent {
public:
    void subscribe(std::function<void(Args...)> handler) {
        handlers_.push_back(std::move(handler));
    }
    std::size_t subscribers() const { return handlers_.size(); }
    void raise(Args... args) const {
        const auto handlers = handlers_; // A handler may subscribe more.
        for (const auto& h : handlers)
            h(args...);
    }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};

struct AdsState;

/// What every advert object shares: its format, its unit and the loads made for it.
class Advert : public std::enable_shared_from_this<Advert> {
public:
    virtual ~Advert(); // The provider is told to forget the advert's loads.
    Advert(const Advert&) = delete;
    Advert& operator=(const Advert&) = delete;

    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    /// A loaded advert that has not been shown yet.
    bool isLoaded() const { return content_ != 0 && !shown_; }

protected:
    Advert(std::weak_ptr<AdsState> state, AdFormat format, std::string unitId)
        : state_(std::move(state)), format_(format), unitId_(std::move(unitId)) {}
    void startLoad(const AdRequest& request);
    void present();

private:
    friend struct AdsState;
    virtual void loaded() {}
    virtual void failedToPresent(const AdError&) {}
    virtual void presented() {}
    virtual void rewarded(const AdReward&) {}
    virtual void paid(const AdValue&) {}
    virtual void dismissed() {}

    std::weak_ptr<AdsState> state_;
    AdFormat format_;
    std::string unitId_;
    std::vector<AdTicket> tickets_; // Every load made for this object, still known.
    AdTicket content_ = 0;          // The load whose advert this object holds; 0 none.
    bool shown_ = false;            // That advert has been shown.
};

/// A rewarded interstitial: made by a successful Ads::loadRewardedInterstitial().
class RewardedInterstitialAd final : public Advert {
public:
    AdEvent<const AdError&> adFailedToPresent;
    AdEvent<> adDidPresent;
    AdEvent<> adDidDismiss;
    AdEvent<const AdValue&> paidEvent;

    /// Presents the advert; `userEarnedReward` runs when the player has earned the reward. An
    /// advert that was shown already fails to present.
    void show(std::function<void(const AdReward&)> userEarnedReward);

    RewardedInterstitialAd(std::weak_ptr<AdsState> state, std::string unitId)
        : Advert(std::move(state), AdFormat::RewardedInterstitial, std::move(unitId)) {}

private:
    void failedToPresent(const AdError& e) override { adFailedToPresent.raise(e); }
    void presented() override { adDidPresent.raise(); }
    void rewarded(const AdReward& r) override;
    void paid(const AdValue& v) override { paidEvent.raise(v); }
    void dismissed() override { adDidDismiss.raise(); }

    std::function<void(const AdReward&)> userEarnedReward_;
};

/// An interstitial: created for a unit, then loaded once.
class InterstitialAd final : public Advert {
public:
    void load(const AdRequest& request) { startLoad(request); }
    /// Shows the advert when it is loaded; nothing otherwise.
    void show() { present(); }

    InterstitialAd(std::weak_ptr<AdsState> state, std::string unitId)
        : Advert(std::move(state), AdFormat::Interstitial, std::move(unitId)) {}
};

/// A rewarded video: one object, loaded again for every new advert.
class RewardedAd final : public Advert {
public:
    AdEvent<> adLoaded;
    AdEvent<const AdReward&> userEarnedReward;

    /// Starts a load; a later successful load replaces the advert held.
    void load(const AdRequest& request) { startLoad(request); }
    void show() { present(); }

    RewardedAd(std::weak_ptr<AdsState> state, std::string unitId)
        : Advert(std::move(state), AdFormat::RewardedVideo, std::move(unitId)) {}

private:
    void loaded() override { adLoaded.raise(); }
    void rewarded(const AdReward& r) override { userEarnedReward.raise(r); }
};

/// The banner's size: the width of the screen, the height chosen by the provider.
enum class AdSize : std::uint8_t { FullWidth };
/// Where the banner sits: along the bottom edge, horizontally centred.
enum class AdPosition : std::uint8_t { Bottom };

/// A banner: once loaded, the provider shows it until the object goes.
class BannerView final : public Advert {
public:
    void load(const AdRequest& request) { startLoad(request); }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

    BannerView(std::weak_ptr<AdsState> state, std::string unitId, AdSize size, AdPosition position)
        : Advert(std::move(state), AdFormat::Banner, std::move(unitId)), size_(size),
          position_(position) {}

private:
    AdSize size_;
    AdPosition position_;
};

// --- what a provider implements and reports --------------------------------------------------

/// One report of a provider about one load.
struct AdNotice {
    enum class Kind : std::uint8_t {
        Loaded,          // The load filled.
        LoadFailed,      // The load ended without an advert (`error`).
        Presented,       // The advert is on screen.
        FailedToPresent, // A show did not put it on screen (`error`).
        Rewarded,        // The player earned the reward (`reward`).
        Paid,            // The impression earned `value`.
        Dismissed,       // The advert left the screen.
    };
    Kind kind = Kind::Loaded;
    AdTicket ticket = 0;
    AdFormat format = AdFormat::Interstitial;
    AdError error;
    AdReward reward;
    AdValue value;

    static AdNotice of(Kind kind, AdTicket ticket, AdFormat format) {
        AdNotice n;
        n.kind = kind;
        n.ticket = ticket;
        n.format = format;
        return n;
    }
    static AdNotice failure(Kind kind, AdTicket ticket, AdFormat format, AdErrorCode code,
                            std::string message) {
        AdNotice n = of(kind, ticket, format);
        n.error = {code, std::move(message)};
        return n;
    }
};

/// Where a provider posts its notices; safe to call from any thread.
class AdSink {
public:
    virtual void post(AdNotice notice) = 0;

protected:
    ~AdSink() = default;
};

/// An advertising network. Its calls come on the main thread; it answers through its sink.
class AdProvider {
public:
    virtual ~AdProvider() = default;
    /// Starts loading an advert; answer once with Loaded or LoadFailed for `ticket`. A loaded
    /// banner shows itself.
    virtual void load(AdTicket ticket, AdFormat format, const std::string& unitId,
                      const AdRequest& request) = 0;
    /// Shows the loaded full-screen advert of `ticket`: answer Presented (then Paid, Rewarded
    /// and Dismissed as they happen) or FailedToPresent.
    virtual void show(AdTicket ticket) = 0;
    /// The game no longer holds the advert of `ticket`: forget it once it is off the screen (a
    /// banner leaves the screen). Called at any time, also while the scene is torn down.
    virtual void release(AdTicket ticket) = 0;
    /// Once a frame on the main thread, before the notices are delivered; seconds of real time
    /// since the last call.
    virtual void update(float realSeconds) { (void)realSeconds; }
    /// A full-screen advert drawn by the engine covers the game: the engine holds game time and
    /// the game's input, and the backend keeps the sound paused, as when the app is in the
    /// background. A phone's network shows its adverts outside the app and answers false.
    virtual bool coversScreen() const { return false; }
};

/// What one format's slot has been through since the start.
struct AdStats {
    std::uint64_t asked = 0;   // Loads asked for.
    std::uint64_t filled = 0;  // Loads that brought an advert.
    std::uint64_t failed = 0;  // Loads that ended without one.
    std::uint64_t shows = 0;   // Adverts that came on screen.
    std::uint64_t rewards = 0; // Rewards earned.
};

/// The adverts of one engine: makes advert objects, passes their calls to the provider and
/// delivers the provider's notices.
class Ads {
public:
    explicit Ads(Diagnostics& diagnostics);
    ~Ads();
    Ads(const Ads&) = delete;
    Ads& operator=(const Ads&) = delete;

    /// Installs the provider (none: adverts are off, every load fails). The sink for its
    /// notices is sink().
    void setProvider(std::unique_ptr<AdProvider> provider);
    AdProvider* provider() const;
    AdSink& sink();

    /// The build's advert unit identifiers, one per format (empty until set).
    void setUnitId(AdFormat format, std::string unitId);
    const std::string& unitId(AdFormat format) const;

    /// Loads a rewarded interstitial; `completion` runs once, on the main thread, with the
    /// advert, or with none and an error.
    using RewardedInterstitialCompletion =
        std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<AdError>)>;
    void loadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                  RewardedInterstitialCompletion completion);
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId);
    std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId);
    std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                             AdPosition position);

    /// The fixed point of the frame: the provider's update, then every notice posted so far,
    /// in order. Notices posted meanwhile wait for the next frame.
    void deliver(float realSeconds);
    /// A full-screen advert drawn by the engine is up (AdProvider::coversScreen()).
    bool coversScreen() const;

    const AdStats& stats(AdFormat format) const;

private:
    std::shared_ptr<AdsState> state_;
};

/// {"rewardedInterstitial": {"asked": …, "filled": …, "failed": …, "shows": …, "rewards": …},
///  …, "covering": bool}: for `--stats` and the automation socket.
nlohmann::json adStatsJson(const Ads& ads);

} // namespace platform
