/*
 * Carries adverts from request to handler. Each load gets a ticket and a route that says who is to
 * hear of it; the provider posts notices under that ticket into a queue, and once a frame
 * deliver() empties the queue and dispatch() calls the advert or the waiting completion. Failures
 * found here take the same queue, so no handler runs inside the call that caused it. Adverts and
 * the shared state hold each other weakly, which leaves the game as the adverts' owner.
 */
#include "platform/services/ads.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

constexpr std::size_t kUnitDigits = 10;

// The enumerators index `units` and `stats` directly, so they must run from 0 without gaps and
// stay below kAdFormatCount.
std::size_t indexOf(AdFormat format) {
    return static_cast<std::size_t>(format);
}

bool isPublisherChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

} // namespace

std::string_view adFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::RewardedInterstitial:
        return "rewardedInterstitial";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::RewardedVideo:
        return "rewardedVideo";
    case AdFormat::Banner:
        return "banner";
    }
    return "unknown";
}

// Splits at the first slash, so a second one lands in the unit part and fails the digit test.
// "ab-1/0123456789" passes; "/0123456789" has no publisher and "ab-1/12345" has too few digits.
bool isAdUnitId(std::string_view unitId) {
    const std::size_t slash = unitId.find('/');
    if (slash == std::string_view::npos || slash == 0)
        return false;
    const std::string_view publisher = unitId.substr(0, slash);
    const std::string_view unit = unitId.substr(slash + 1);
    return std::all_of(publisher.begin(), publisher.end(), isPublisherChar) &&
           unit.size() == kUnitDigits &&
           std::all_of(unit.begin(), unit.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// --- the shared state --------------------------------------------------------------------------

/// Everything an Ads owns. Advert objects reach it through a weak pointer, so an advert that
/// outlives its engine simply stops talking to it.
struct AdsState final : AdSink {
    /// Where a load's notices go: the advert object, or for a rewarded interstitial still
    /// loading, the completion that will receive the advert.
    struct Route {
        // Weak, so a route does not keep alive an advert the game has dropped.
        std::weak_ptr<Advert> advert;
        // Set only while a rewarded interstitial loads; dispatch() tells the two kinds of route
        // apart by it.
        Ads::RewardedInterstitialCompletion completion;
        std::string unitId;
    };

    explicit AdsState(Diagnostics& d) : diagnostics(&d) {}

    void post(AdNotice notice) override {
        const std::lock_guard<std::mutex> lock(mutex);
        queue.push_back(std::move(notice));
    }

    AdTicket beginLoad(AdFormat format, const std::string& unitId, const AdRequest& request,
                       Route route) {
        const AdTicket ticket = nextTicket++;
        ++stats[indexOf(format)].asked;
        // Stored before the provider is called, so that its answer finds a route however soon it
        // comes.
        routes.emplace(ticket, std::move(route));
        if (!provider) {
            // Adverts off: no unit is ever used, so none is judged (the program switched off
            // sets none).
            post(AdNotice::failure(AdNotice::Kind::LoadFailed, ticket, format, AdErrorCode::AdsOff,
                                   "adverts are off"));
        } else if (!isAdUnitId(unitId)) {
            // insert() reports true only for an identifier not seen before, which limits the
            // report to one; the load fails each time.
            if (refusedUnits.insert(unitId).second)
                diagnostics->report("advert unit \"" + unitId + "\" (" +
                                    std::string(adFormatName(format)) +
                                    ") is not of the form publisher/ten-digit unit number: that "
                                    "slot never fills");
            post(AdNotice::failure(AdNotice::Kind::LoadFailed, ticket, format,
                                   AdErrorCode::InvalidRequest,
                                   "the advert unit identifier is not valid"));
        } else {
            provider->load(ticket, format, unitId, request);
        }
        return ticket;
    }

    void show(Advert& advert) {
        if (!advert.isLoaded() || !provider) {
            AdTicket ticket = advert.content_;
            if (ticket == 0) { // A ticket of its own, so the notice finds the advert.
                ticket = nextTicket++;
                routes.emplace(ticket, Route{advert.weak_from_this(), nullptr, advert.unitId()});
                advert.tickets_.push_back(ticket);
            }
            post(AdNotice::failure(
                AdNotice::Kind::FailedToPresent, ticket, advert.format(), AdErrorCode::NotReady,
                advert.content_ ? "the advert has been shown already" : "no advert is loaded"));
            return;
        }
        // Set at the request, not when Presented comes back, so a second show in between is
        // refused.
        advert.shown_ = true;
        provider->show(advert.content_);
    }

    /// The advert object is going: its loads are forgotten here and by the provider.
    void forget(Advert& advert) {
        // Loads still under way are among the tickets, so an answer that comes late finds no route
        // and is only counted.
        for (AdTicket t : advert.tickets_) {
            routes.erase(t);
            if (provider)
                provider->release(t);
        }
        advert.tickets_.clear();
    }

    void retire(Advert& advert, AdTicket ticket) {
        routes.erase(ticket);
        std::erase(advert.tickets_, ticket);
        if (provider)
            provider->release(ticket);
    }

    void deliver(float realSeconds) {
        // Runs before the queue is taken, so what it posts goes out in this same call, and outside
        // the lock, because post() takes the same non-recursive mutex.
        if (provider)
            provider->update(realSeconds);
        std::vector<AdNotice> due;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            // Handlers then run on a private batch with the lock released. A load they start may
            // post at once, and that notice waits for the next call.
            due.swap(queue);
        }
        for (const AdNotice& n : due)
            dispatch(n);
    }

    void count(const AdNotice& n) {
        AdStats& s = stats[indexOf(n.format)];
        switch (n.kind) {
        case AdNotice::Kind::Loaded:
            ++s.filled;
            break;
        case AdNotice::Kind::LoadFailed:
            ++s.failed;
            break;
        case AdNotice::Kind::Presented:
            ++s.shows;
            break;
        case AdNotice::Kind::Rewarded:
            ++s.rewards;
            break;
        default:
            break;
        }
    }

    // Handlers may load, show or drop adverts, which changes `routes`: nothing found in it is
    // used after a handler has run.
    void dispatch(const AdNotice& n) {
        count(n);
        const auto it = routes.find(n.ticket);
        if (it == routes.end())
            return; // Its advert was dropped; the provider has been told.
        if (it->second.completion) {
            completeRewardedInterstitial(it->second, n);
            return;
        }
        // The shared pointer keeps the advert alive through its handler, even if the handler drops
        // the game's last one.
        const std::shared_ptr<Advert> advert = it->second.advert.lock();
        if (!advert) {
            routes.erase(it);
            return;
        }
        switch (n.kind) {
        case AdNotice::Kind::Loaded:
            // With ticket 3 held and 5 filling, 3 loses its route and is released to the provider;
            // until this point it could still be shown.
            if (advert->content_ != 0 && advert->content_ != n.ticket)
                retire(*advert, advert->content_); // A later load replaces the advert held.
            advert->content_ = n.ticket;
            advert->shown_ = false;
            advert->loaded();
            break;
        case AdNotice::Kind::LoadFailed: // An advert loaded earlier stays.
            // Both records go, so forget() does not later release a ticket that brought no advert.
            routes.erase(it);
            std::erase(advert->tickets_, n.ticket);
            break;
        case AdNotice::Kind::Presented:
            advert->presented();
            break;
        case AdNotice::Kind::FailedToPresent:
            advert->failedToPresent(n.error);
            break;
        case AdNotice::Kind::Rewarded:
            advert->rewarded(n.reward);
            break;
        case AdNotice::Kind::Paid:
            advert->paid(n.value);
            break;
        // The route stays until the advert is dropped or replaced, so a Paid or Rewarded that
        // comes after this still arrives.
        case AdNotice::Kind::Dismissed:
            advert->dismissed();
            break;
        }
    }

    void completeRewardedInterstitial(Route& route, const AdNotice& n) {
        if (n.kind != AdNotice::Kind::Loaded && n.kind != AdNotice::Kind::LoadFailed)
            return; // Nothing else can come before the load ends.
        // Taken out of the route so that it runs once; after a fill the route serves the advert
        // itself, and later notices take the other path through dispatch().
        auto completion = std::exchange(route.completion, nullptr);
        if (n.kind == AdNotice::Kind::LoadFailed) {
            routes.erase(n.ticket);
            completion(nullptr, n.error);
            return;
        }
        auto ad = std::make_shared<RewardedInterstitialAd>(self, route.unitId);
        // Filled in here because the advert did not exist when the load began. Without `content_`
        // a show would count as not loaded; without `tickets_` the advert's end would release
        // nothing.
        ad->content_ = n.ticket;
        ad->tickets_.push_back(n.ticket);
        route.advert = ad;
        // The completion receives the only shared pointer. If it does not keep it, the advert goes
        // at once and forget() erases the route, so `route` must not be used after this.
        completion(std::move(ad), std::nullopt);
    }

    Diagnostics* diagnostics;
    // Weak, as a shared pointer to itself would keep the state from ever being freed.
    std::weak_ptr<AdsState> self;
    std::unique_ptr<AdProvider> provider;
    std::array<std::string, kAdFormatCount> units;
    std::array<AdStats, kAdFormatCount> stats;
    std::set<std::string> refusedUnits; // Said once each.
    AdTicket nextTicket = 1;
    std::unordered_map<AdTicket, Route> routes;
    std::mutex mutex; // Guards `queue`: providers post from any thread.
    std::vector<AdNotice> queue;
};

// --- advert objects ----------------------------------------------------------------------------

Advert::~Advert() {
    if (auto state = state_.lock())
        state->forget(*this);
}

void Advert::startLoad(const AdRequest& request) {
    auto state = state_.lock();
    if (!state)
        return;
    // weak_from_this() is empty until a shared pointer owns the object, so a load must not start
    // in an advert's constructor.
    const AdTicket ticket =
        state->beginLoad(format_, unitId_, request, {weak_from_this(), nullptr, unitId_});
    tickets_.push_back(ticket);
}

void Advert::present() {
    if (auto state = state_.lock())
        state->show(*this);
}

void RewardedInterstitialAd::show(std::function<void(const AdReward&)> userEarnedReward) {
    // Stored before the show, and kept until the next show or the advert's end, so a handler that
    // captures the advert's own shared pointer keeps it alive.
    userEarnedReward_ = std::move(userEarnedReward);
    present();
}

void RewardedInterstitialAd::rewarded(const AdReward& r) {
    if (userEarnedReward_)
        userEarnedReward_(r);
}

// --- Ads -----------------------------------------------------------------------------------------

Ads::Ads(Diagnostics& diagnostics) : state_(std::make_shared<AdsState>(diagnostics)) {
    // Has to follow construction: inside AdsState's constructor no shared pointer to it exists
    // yet.
    state_->self = state_;
}

Ads::~Ads() = default;

void Ads::setProvider(std::unique_ptr<AdProvider> provider) {
    state_->provider = std::move(provider);
}

AdProvider* Ads::provider() const {
    return state_->provider.get();
}

// The same object for the whole life of the Ads, so a provider can be built with it before
// setProvider() installs that provider.
AdSink& Ads::sink() {
    return *state_;
}

// Only stores the identifier; its form is judged when a load uses it.
void Ads::setUnitId(AdFormat format, std::string unitId) {
    state_->units[indexOf(format)] = std::move(unitId);
}

const std::string& Ads::unitId(AdFormat format) const {
    return state_->units[indexOf(format)];
}

void Ads::loadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                   RewardedInterstitialCompletion completion) {
    state_->beginLoad(AdFormat::RewardedInterstitial, unitId, request,
                      {{}, std::move(completion), unitId});
}

std::shared_ptr<InterstitialAd> Ads::createInterstitial(const std::string& unitId) {
    return std::make_shared<InterstitialAd>(state_, unitId);
}

std::shared_ptr<RewardedAd> Ads::createRewarded(const std::string& unitId) {
    return std::make_shared<RewardedAd>(state_, unitId);
}

std::shared_ptr<BannerView> Ads::createBanner(const std::string& unitId, AdSize size,
                                              AdPosition position) {
    return std::make_shared<BannerView>(state_, unitId, size, position);
}

void Ads::deliver(float realSeconds) {
    state_->deliver(realSeconds);
}

bool Ads::coversScreen() const {
    return state_->provider && state_->provider->coversScreen();
}

const AdStats& Ads::stats(AdFormat format) const {
    return state_->stats[indexOf(format)];
}

nlohmann::json adStatsJson(const Ads& ads) {
    nlohmann::json j = nlohmann::json::object();
    // Walks kAdFormats, so a format left out of that list would be missing from the statistics.
    for (AdFormat f : kAdFormats) {
        const AdStats& s = ads.stats(f);
        j[std::string(adFormatName(f))] = {{"asked", s.asked},
                                           {"filled", s.filled},
                                           {"failed", s.failed},
                                           {"shows", s.shows},
                                           {"rewards", s.rewards}};
    }
    j["covering"] = ads.coversScreen();
    return j;
}

} // namespace platform
