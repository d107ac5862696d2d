// Nothing on any screen flashes more than three times a second. Each screen is sampled every
// frame for a few seconds, headless: for each object on screen, what it adds to the light of
// its place (its colour's relative luminance times its opacity, nothing while hidden), and a
// change of picture. A flash is a pair of opposite changes of at least a tenth of the whole
// range; in no second may there be more than three.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/controller.h"
#include "menu_fixture.h"
#include "platform/backends/house_ads/house_ads.h"
#include "platform/core/ads_system.h"
#include "platform/draw/shown_objects.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"

namespace menu_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f; // Seconds a step.
constexpr float kStep = 0.1f;          // The least change of light that counts, 0 to 1.
constexpr int kMostFlashes = 3;        // In any one second.

float linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float light(const Color& c) {
    const float lum = 0.2126f * linear(std::clamp(c.r, 0.0f, 1.0f)) +
                      0.7152f * linear(std::clamp(c.g, 0.0f, 1.0f)) +
                      0.0722f * linear(std::clamp(c.b, 0.0f, 1.0f));
    return lum * std::clamp(c.a, 0.0f, 1.0f);
}

/// One part an object draws: its light now and the picture it shows.
struct Sample {
    float light = 0;
    const void* picture = nullptr;
};

/// The changes of one part's light over time: a change is counted once the light has moved a
/// step away from its last turning point, so a slow fade is one change and a blink two.
class Changes {
public:
    void add(double t, const Sample& s) {
        if (started_ && s.picture != picture_)
            times_.push_back(t); // A new picture in place is a change of light.
        picture_ = s.picture;
        if (!started_) {
            started_ = true;
            extreme_ = s.light;
            return;
        }
        const float d = s.light - extreme_;
        if (direction_ * d >= 0) {
            if (direction_ != 0 || std::abs(d) >= kStep) {
                if (direction_ == 0) {
                    times_.push_back(t);
                    direction_ = d > 0 ? 1 : -1;
                }
                extreme_ =
                    direction_ > 0 ? std::max(extreme_, s.light) : std::min(extreme_, s.light);
            }
        } else if (std::abs(d) >= kStep) {
            times_.push_back(t);
            direction_ = -direction_;
            extreme_ = s.light;
        }
    }
    /// The most flashes (pairs of changes) within any one second.
    int mostFlashesInASecond() const {
        int most = 0;
        for (std::size_t k = 0; k < times_.size(); ++k) {
            const auto end = std::upper_bound(times_.begin(), times_.end(), times_[k] + 1.0);
            most = std::max(most, static_cast<int>(end - times_.begin() - k));
        }
        return most / 2;
    }

private:
    std::vector<double> times_;
    bool started_ = false;
    int direction_ = 0;
    float extreme_ = 0;
    const void* picture_ = nullptr;
};

/// Samples every part shown on the screen, frame after frame.
class FlashMeter {
public:
    explicit FlashMeter(MenuFixture& m) : m_(m) {}

    void sample() {
        Engine& engine = m_.fx.engine();
        const ScreenSize size = engine.device().screenSize();
        std::map<std::string, Sample> now;
        for (const ShownObject& s : shownObjects(engine, static_cast<float>(size.width),
                                                 static_cast<float>(size.height))) {
            SceneObject& o = *s.object;
            const std::string key = o.path() + "#" + std::to_string(identity(o));
            if (const Image* image = o.get<Image>(); image && image->enabled())
                now[key + "/image"] = {light(image->color), image->sprite.get()};
            if (const Text* text = o.get<Text>(); text && text->enabled() && !text->text.empty())
                now[key + "/text"] = {light(text->color), nullptr};
            if (const SpriteRenderer* r = o.get<SpriteRenderer>(); r && r->enabled())
                now[key + "/sprite"] = {light(r->color), r->sprite.get()};
        }
        // A part that went is dark now; one that came was dark before.
        for (auto& [key, changes] : parts_)
            if (!now.count(key))
                changes.add(t_, {});
        for (const auto& [key, s] : now) {
            auto [it, added] = parts_.try_emplace(key);
            if (added && t_ > 0)
                it->second.add(t_ - kFrame, {});
            it->second.add(t_, s);
        }
    }
    /// Steps and samples for `seconds` of game time.
    void run(float seconds) {
        for (float done = 0; done < seconds; done += kFrame) {
            m_.game().step(1, kFrame);
            t_ += kFrame;
            sample();
        }
    }
    /// Whether a part of the object at `path` has been on screen.
    bool saw(std::string_view path) const {
        return std::any_of(parts_.begin(), parts_.end(),
                           [&](const auto& p) { return p.first.starts_with(path); });
    }
    /// The parts that flashed more than three times in a second, with how often.
    std::vector<std::string> flashing() const {
        std::vector<std::string> out;
        for (const auto& [key, changes] : parts_)
            if (const int n = changes.mostFlashesInASecond(); n > kMostFlashes)
                out.push_back(key + " flashes " + std::to_string(n) + " times in a second");
        return out;
    }

private:
    /// A number for each object while it lives (clones share a path, and a new object may
    /// take the place in memory of one destroyed).
    int identity(SceneObject& o) {
        auto [it, added] = identities_.try_emplace(&o, o.ref(), next_);
        if (added || it->second.first.get() != &o) {
            it->second = {o.ref(), next_};
            ++next_;
        }
        return it->second.second;
    }

    MenuFixture& m_;
    std::map<std::string, Changes> parts_;
    std::map<const SceneObject*, std::pair<ObjectRef, int>> identities_;
    int next_ = 0;
    double t_ = 0;
};

TEST(FlashMeter, CountsABlinkButNotAFadeOrASlowBeat) {
    // The meter itself, on one image of the real scene: it must see a fast blink, and must not
    // take a fade or a beat of once a second for one.
    struct Case {
        const char* name;
        std::function<float(float)> alpha; // Of the time, seconds.
        bool flashes;
    };
    const Case cases[] = {
        {"a blink of 5 a second", [](float t) { return std::fmod(t * 5, 1.0f) < 0.5f; }, true},
        {"a blink of 2 a second", [](float t) { return std::fmod(t * 2, 1.0f) < 0.5f; }, false},
        {"a fade out", [](float t) { return std::max(0.0f, 1 - t); }, false},
        {"small flicker", [](float t) { return 0.95f + 0.04f * std::sin(t * 60); }, false},
    };
    for (const Case& c : cases) {
        MenuFixture m;
        m.load();
        FlashMeter meter(m);
        Image& card = *m.object("/HomeMain/StartScreen/Card").get<Image>();
        for (float t = 0; t < 2.0f; t += kFrame) {
            card.color.a = c.alpha(t);
            meter.run(kFrame);
        }
        const auto found = meter.flashing();
        const bool flashed = std::any_of(found.begin(), found.end(), [](const std::string& f) {
            return f.starts_with("/HomeMain/StartScreen/Card#");
        });
        EXPECT_EQ(flashed, c.flashes) << c.name;
    }
}

TEST(Flashing, NoScreenFlashesMoreThanThreeTimesASecond) {
    MenuFixture m;
    m.solve(1, 1);
    const HouseAdSettings house; // A two-second introduction, then five seconds of countdown.
    m.load();
    FlashMeter meter(m);
    const auto screen = [&](const char* what, float seconds) {
        meter.run(seconds);
        for (const std::string& f : meter.flashing())
            ADD_FAILURE() << what << ": " << f;
    };
    screen("the start screen's entrances and sky", 4.0f);
    m.click("levels");
    screen("the level list", 2.0f);

    m.fx.startLevel(1);
    screen("the level banner", 3.0f);
    auto& controller = *m.object("/GameScreen/Controller").get<Controller>();
    controller.timer = 108.0f;
    screen("the clock's last seconds", 4.0f);
    controller.timer = 0.0f;
    controller.HintButton();
    screen("a hint", 3.0f);
    const auto& camera = *m.object("Camera1").get<Camera>();
    const Vec3 wrong = camera.worldToScreenPoint({-3.0f, 6.0f, 0.0f});
    for (int k = 0; k < 3; ++k) {
        m.fx.tap({wrong.x, wrong.y});
        screen("a wrong tap", 0.3f);
    }
    const Vec3 found = camera.worldToScreenPoint(controller.obj[0]->position());
    m.fx.tap({found.x, found.y});
    screen("a difference found and the level won", 5.0f);

    controller.NextButton(); // The scene loads again, on level 2's game screen.
    m.game().step(2, kFrame);
    m.game().run(0.4f, kFrame); // Past its opening, in which taps are not judged.
    for (int k = 0; k < 5; ++k) {
        m.fx.tap({wrong.x, wrong.y});
        m.game().step(12, kFrame);
    }
    ASSERT_TRUE(m.object("/GameScreen/Controller").get<Controller>()->gameOver);
    screen("a lost level and its missed differences", 5.0f);

    Ads& ads = adsOf(m.fx.engine());
    ads.setProvider(std::make_unique<HouseAds>(m.fx.engine(), house));
    std::shared_ptr<RewardedInterstitialAd> advert;
    ads.loadRewardedInterstitial("pub-1/0123456789", {}, [&](auto a, auto) { advert = a; });
    m.game().run(1.5f);
    ASSERT_NE(advert, nullptr);
    advert->show([](const AdReward&) {});
    m.game().step();
    ASSERT_TRUE(ads.coversScreen());
    screen("the advert's introduction and countdown", 8.0f);
    for (const char* part :
         {"/HomeMain/StartScreen/bg/StarLeft#", "/GameScreen/GameCanvas/BlinkObj#", "/WrongTap#",
          "/HouseAds/FullScreen/Card/Countdown#", "/HouseAds/FullScreen/Card/Skip#",
          "/HouseAds/FullScreen/Close#"})
        EXPECT_TRUE(meter.saw(part)) << part << " was never on screen";
}

} // namespace
} // namespace menu_test
