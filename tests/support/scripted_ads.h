// An advert provider for headless tests: it records every load, show and release, and answers
// only when the test tells it to, so a test decides the order and the timing of every
// completion and notification.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ads.h"

namespace test_support {

class ScriptedAds final : public platform::AdProvider {
public:
    struct Load {
        platform::AdTicket ticket = 0;
        platform::AdFormat format = platform::AdFormat::Interstitial;
        std::string unitId;
    };

    explicit ScriptedAds(platform::AdSink& sink) : sink_(&sink) {}

    /// Installs a scripted provider into `ads` and returns it (owned by `ads`).
    static ScriptedAds& installInto(platform::Ads& ads) {
        auto provider = std::make_unique<ScriptedAds>(ads.sink());
        ScriptedAds& ref = *provider;
        ads.setProvider(std::move(provider));
        return ref;
    }

    void load(platform::AdTicket ticket, platform::AdFormat format, const std::string& unitId,
              const platform::AdRequest&) override {
        loads.push_back({ticket, format, unitId});
        if (onLoad)
            onLoad(loads.back());
    }
    void show(platform::AdTicket ticket) override { shows.push_back(ticket); }
    void release(platform::AdTicket ticket) override { released.push_back(ticket); }
    bool coversScreen() const override { return covering; }

    // --- what the test makes the network say ------------------------------------------
    void fill(platform::AdTicket t) { say(platform::AdNotice::Kind::Loaded, t); }
    void fail(platform::AdTicket t) {
        sink_->post(platform::AdNotice::failure(platform::AdNotice::Kind::LoadFailed, t,
                                                formatOf(t), platform::AdErrorCode::NoFill,
                                                "no fill"));
    }
    void present(platform::AdTicket t) { say(platform::AdNotice::Kind::Presented, t); }
    void failToPresent(platform::AdTicket t) {
        sink_->post(platform::AdNotice::failure(platform::AdNotice::Kind::FailedToPresent, t,
                                                formatOf(t), platform::AdErrorCode::Internal,
                                                "could not present"));
    }
    void reward(platform::AdTicket t) {
        auto n = platform::AdNotice::of(platform::AdNotice::Kind::Rewarded, t, formatOf(t));
        n.reward = {"hint", 1};
        sink_->post(n);
    }
    void pay(platform::AdTicket t) {
        auto n = platform::AdNotice::of(platform::AdNotice::Kind::Paid, t, formatOf(t));
        n.value = {1000, "USD"};
        sink_->post(n);
    }
    void dismiss(platform::AdTicket t) { say(platform::AdNotice::Kind::Dismissed, t); }

    /// The loads of one format, in the order they were asked for.
    std::vector<Load> loadsOf(platform::AdFormat format) const {
        std::vector<Load> out;
        std::copy_if(loads.begin(), loads.end(), std::back_inserter(out),
                     [format](const Load& l) { return l.format == format; });
        return out;
    }
    bool wasReleased(platform::AdTicket t) const {
        return std::find(released.begin(), released.end(), t) != released.end();
    }

    std::vector<Load> loads;
    std::vector<platform::AdTicket> shows;
    std::vector<platform::AdTicket> released;
    bool covering = false; // Pretends a full-screen advert drawn by the engine is up.
    std::function<void(const Load&)> onLoad; // Runs as each load is asked for.

private:
    platform::AdFormat formatOf(platform::AdTicket t) const {
        for (const Load& l : loads)
            if (l.ticket == t)
                return l.format;
        return platform::AdFormat::Interstitial;
    }
    void say(platform::AdNotice::Kind kind, platform::AdTicket t) {
        sink_->post(platform::AdNotice::of(kind, t, formatOf(t)));
    }

    platform::AdSink* sink_;
};

} // namespace test_support
