#include "platform/backends/house_ads/house_ads.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ads_system.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace platform {

namespace {

// Colours of the adverts (RGBA, 0 to 1).
constexpr Color kBackdrop{0.06f, 0.07f, 0.12f, 1.0f};
constexpr Color kBannerFill{0.98f, 0.96f, 0.86f, 1.0f};
constexpr Color kTagFill{0.95f, 0.74f, 0.12f, 1.0f};
constexpr Color kInk{0.12f, 0.11f, 0.16f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kMuted{0.75f, 0.78f, 0.86f, 1.0f};
constexpr Color kTrack{1.0f, 1.0f, 1.0f, 0.18f};
constexpr Color kBar{0.95f, 0.74f, 0.12f, 1.0f};

constexpr float kLatencySpread = 0.25f; // A load takes latency × (1 ± this).
constexpr Vec2 kCardSize{720, 1000};    // Interface units: the middle of a full-screen advert.
constexpr float kCardMargin = 48.0f;    // Interface units kept above and below the card.
// Interface units at rest, grown where they would measure less than a thumb or a text needs.
constexpr Vec2 kCloseSize{84, 84};
constexpr Vec2 kSkipSize{240, 84};
constexpr float kTagTextSize = 24.0f;
// The least a thumb hits, 9 mm, and the line of the least text that reads, 11 CSS pixels (96
// to an inch), on the screen's own density.
constexpr float kLeastTargetMm = 9.0f;
constexpr float kLeastTextMm = 11.0f * 25.4f / 96.0f;
constexpr const char* kLevelPictures = "bg";
// What a house advert earns: nothing.
const AdValue kHouseValue{0, "USD"};
const AdReward kHouseReward{"hint", 1.0};

/// An interface object under `parent` placed by anchors (fractions of the parent), a pivot, a
/// position from the anchors and a size added to their span (interface units).
SceneObject& place(SceneObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax,
                   Vec2 pivot, Vec2 position, Vec2 size) {
    SceneObject& o = parent.scene().createObject(name, &parent);
    auto& r = o.add<RectTransform>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.pivot = pivot;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return o;
}

// The anchors span the whole parent and the added size is zero, so the object follows its parent's
// size.
SceneObject& stretched(SceneObject& parent, const char* name) {
    return place(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

// Decoration lets presses through unless asked otherwise; only backgrounds that must block the
// game and real buttons pass true.
Image& fill(SceneObject& o, Color color, Sprite sprite = nullptr, bool takesPresses = false) {
    auto& image = o.add<Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    image.raycastTarget = takesPresses;
    return image;
}

Text& label(SceneObject& o, std::string text, float size, Color color, bool bold = false,
            Alignment alignment = {Alignment::Horizontal::Center, Alignment::Vertical::Middle}) {
    auto& t = o.add<Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = color;
    t.bold = bold;
    t.alignment = alignment;
    return t;
}

/// A button with a sprite and a caption or an icon; it calls `onClick`.
SceneObject& button(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                    Sprite sprite, Action onClick) {
    // The anchor doubles as the pivot, so the position is an offset between matching corners:
    // anchor {1, 1} with {-24, -24} puts the button's top right corner 24 units inside the
    // parent's.
    SceneObject& b = place(parent, name, anchor, anchor, anchor, position, size);
    fill(b, kWhite, std::move(sprite), true);
    b.add<Button>().addListener(std::move(onClick));
    return b;
}

// Rounds up, so 2.1 seconds read as 3 and 0 appears only once the time is over; negative time
// counts as 0.
std::string secondsLeft(double seconds) {
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0, seconds))));
}

} // namespace

HouseAds::HouseAds(Engine& engine, HouseAdSettings settings)
    : engine_(&engine), settings_(std::move(settings)), random_(settings_.seed) {}

HouseAds::~HouseAds() {
    // Replaced while the engine goes on: take the adverts down, their buttons point here. At
    // the engine's end the scene has gone first and the references are empty.
    if (SceneObject* c = canvas_.get())
        engine_->scene().destroy(*c);
}

// --- what the SDK asks ---------------------------------------------------------------------------

void HouseAds::load(AdTicket ticket, AdFormat format, const std::string&, const AdRequest&) {
    std::uniform_real_distribution<float> spread(1.0f - kLatencySpread, 1.0f + kLatencySpread);
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    const double latency = std::max(0.0f, settings_.latencySeconds) * spread(random_);
    // The outcome is drawn now but reported only when the load is due, so a load without fill also
    // takes its latency. A fill rate of 0 fills nothing.
    const bool fills = chance(random_) < settings_.fillRate;
    pending_[ticket] = {format, now_ + latency, fills};
}

void HouseAds::show(AdTicket ticket) {
    auto it = loaded_.find(ticket);
    const char* why = it == loaded_.end()                     ? "the advert is not loaded"
                      : screen_ || toPresent_                 ? "another advert is on screen"
                      : it->second.format == AdFormat::Banner ? "a banner shows itself"
                                                              : nullptr;
    if (why) {
        adsOf(*engine_).sink().post(
            AdNotice::failure(AdNotice::Kind::FailedToPresent, ticket,
                              it == loaded_.end() ? AdFormat::Interstitial : it->second.format,
                              AdErrorCode::NotReady, why));
        return;
    }
    toPresent_ = ticket; // Built at the frame's fixed point, not inside the caller's step.
}

void HouseAds::release(AdTicket ticket) {
    released_.push_back(ticket); // Also called while the scene is torn down: acted on later.
}

// Releases are handled before loads, so a ticket released in time never reports itself as loaded.
// animate() comes last and may set closeNow_, which then takes effect in the next update.
void HouseAds::update(float realSeconds) {
    now_ += realSeconds;
    forgetReleased();
    finishLoads();
    if (screen_ && closeNow_)
        dismiss();
    // Cleared even when nothing was on screen, so an old request cannot close the next advert.
    closeNow_ = false;
    if (toPresent_) {
        const AdTicket t = *toPresent_;
        toPresent_.reset();
        present(t);
    }
    if (screen_)
        animate();
}

// --- loads ---------------------------------------------------------------------------------------

int HouseAds::pickLevel() {
    // The pictures are counted once, on first need. Level 0 means there is none, and the drawing
    // code then leaves the picture out; otherwise levels run from 1 to the count, both included.
    if (!levels_)
        levels_ = static_cast<int>(engine_->assets().countSprites(kLevelPictures));
    if (*levels_ < 1)
        return 0;
    return std::uniform_int_distribution<int>(1, *levels_)(random_);
}

void HouseAds::finishLoads() {
    for (auto it = pending_.begin(); it != pending_.end();) {
        const AdTicket ticket = it->first;
        const Pending p = it->second;
        if (p.due > now_) {
            ++it;
            continue;
        }
        it = pending_.erase(it);
        AdSink& sink = adsOf(*engine_).sink();
        if (!p.fills) {
            sink.post(AdNotice::failure(AdNotice::Kind::LoadFailed, ticket, p.format,
                                        AdErrorCode::NoFill, "no house advert to give"));
            continue;
        }
        loaded_[ticket] = {p.format, pickLevel()};
        sink.post(AdNotice::of(AdNotice::Kind::Loaded, ticket, p.format));
        if (p.format == AdFormat::Banner)
            showBanner(ticket);
    }
}

void HouseAds::forgetReleased() {
    for (AdTicket t : released_) {
        pending_.erase(t);
        // The entry of the advert on screen is left for dismiss() to erase, since releasing a
        // ticket does not take its advert away from the player.
        if (screen_ && screen_->ticket == t)
            continue; // Stays until closed; forgotten then.
        loaded_.erase(t);
        if (toPresent_ == t)
            toPresent_.reset();
        // Only the current banner's ticket removes the strip. If a newer banner has replaced it,
        // releasing the older ticket leaves the new strip standing.
        if (bannerTicket_ == t) {
            bannerTicket_ = 0;
            if (SceneObject* b = banner_.get())
                engine_->scene().destroy(*b);
        }
    }
    released_.clear();
}

// --- drawing -------------------------------------------------------------------------------------

SceneObject& HouseAds::canvas() {
    // Made on first use and looked up by reference each time, so a canvas that has been destroyed
    // is simply built again.
    if (SceneObject* c = canvas_.get())
        return *c;
    Scene& scene = engine_->scene();
    SceneObject& c = scene.createObject(house_ads::kCanvas);
    c.add<Canvas>().sortingOrder = house_ads::kSortingOrder;
    scene.keepOnReload(c);
    canvas_ = c.ref();
    return c;
}

void HouseAds::showBanner(AdTicket ticket) {
    // There is one strip at a time: a newly loaded banner replaces the one before it, whose ticket
    // stays in loaded_ until released.
    if (SceneObject* old = banner_.get())
        engine_->scene().destroy(*old);
    bannerTicket_ = ticket;
    const Loaded& advert = loaded_[ticket];
    Assets& assets = engine_->assets();
    const float h = house_ads::kBannerHeight;
    SceneObject& strip =
        place(canvas(), house_ads::kBanner, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, h});
    fill(strip, kBannerFill, nullptr, true); // Takes its presses: nothing under it does.
    SceneObject& tag = place(strip, "Tag", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {6, 0}, {104, h - 8});
    fill(tag, kTagFill);
    label(stretched(tag, "Text"), "TEST AD", 17, kInk, true);
    // x is the left edge of the next item: the tag ends at 6 + 104 = 110, and 8 units of gap give
    // 118. A picture moves it on by 40, its width of 31 and a gap of 9.
    float x = 118;
    if (advert.level > 0) {
        SceneObject& picture =
            place(strip, "Picture", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {x, 0}, {31, h - 4});
        fill(picture, kWhite,
             assets.loadSprite(kLevelPictures + std::string("/") + std::to_string(advert.level)))
            .preserveAspect = true;
        x += 40;
    }
    // The anchors span the strip, so the negative size trims it: with x = 158 the text starts
    // there and is 166 units narrower than the strip, which leaves 8 free on the right.
    SceneObject& text = place(strip, "Text", {0, 0}, {1, 1}, {0, 0.5f}, {x, 0}, {-x - 8, 0});
    label(text, "Twinsight: 100 pictures, 5 differences each. Can you spot them all?", 17, kInk,
          false, {Alignment::Horizontal::Left, Alignment::Vertical::Middle});
    banner_ = strip.ref();
    if (screen_) // A full-screen advert stays on top.
        if (SceneObject* root = screen_->root.get())
            root->setParent(&canvas(), false);
}

void HouseAds::buildCard(Screen& s, const Loaded& advert) {
    Assets& assets = engine_->assets();
    SceneObject& root = stretched(canvas(), house_ads::kFullScreen);
    fill(root, kBackdrop, nullptr, true); // Covers the game: it takes every press.
    s.root = root.ref();

    // The label and the close button keep to the screen's corners; the rest is a card of a
    // fixed shape in the middle, scaled to the screen's shorter side (animate()).
    SceneObject& tag = place(root, "Tag", {0, 1}, {0, 1}, {0, 1}, {24, -24}, {200, 48});
    fill(tag, kTagFill);
    label(stretched(tag, "Text"), "TEST ADVERT", kTagTextSize, kInk, true);
    s.tag = tag.ref();

    SceneObject& card = place(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                              {kCardSize.x, kCardSize.y});
    s.card = card.ref();
    const std::string level = std::to_string(advert.level);
    if (advert.level > 0) {
        // A level picture is 720 × 700 reference units.
        SceneObject& picture =
            place(card, "Picture", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {640, 622});
        fill(picture, kWhite, assets.loadSprite(kLevelPictures + std::string("/") + level))
            .preserveAspect = true;
    }
    const std::string title = advert.level > 0
                                  ? "Five differences hide in level " + level + ". Spot them all!"
                                  : "Five differences hide in every level. Spot them all!";
    const auto line = [&card](const char* name, float y, float height) -> SceneObject& {
        return place(card, name, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, y}, {660, height});
    };
    const auto cardText = [&s](SceneObject& o, std::string text, float size, Color color,
                               bool bold) {
        label(o, std::move(text), size, color, bold);
        s.cardTexts.emplace_back(o.ref(), size);
    };
    cardText(line("Title", -680, 90), title, 32, kWhite, true);
    cardText(line("Address", -770, 40),
             settings_.storeUrl.empty() ? "Twinsight" : settings_.storeUrl, 24, kMuted, false);
    SceneObject& countdown = line("Countdown", -820, 50);
    cardText(countdown, "", 28, kWhite, false);
    s.countdown = countdown.ref();

    if (s.format != AdFormat::Interstitial) {
        SceneObject& track =
            place(card, "Progress", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -885}, {560, 14});
        fill(track, kTrack);
        SceneObject& bar = place(track, "Fill", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
        fill(bar, kBar);
        s.fill = bar.ref();
    }

    const Action close = [this] { closeNow_ = true; };
    SceneObject& closeButton = button(root, house_ads::kClose, {1, 1}, {-24, -24}, kCloseSize,
                                      assets.loadSprite("ui/button_round_secondary"), close);
    fill(stretched(closeButton, "Icon"), kWhite, assets.loadSprite("ui/icon_close"));
    closeButton.setActive(s.format == AdFormat::RewardedVideo);
    s.close = closeButton.ref();

    if (s.format == AdFormat::RewardedInterstitial) {
        SceneObject& skip = button(card, house_ads::kSkip, {0.5f, 0}, {0, 0}, kSkipSize,
                                   assets.loadSprite("ui/button_secondary"), close);
        SceneObject& skipLabel = stretched(skip, "Label");
        label(skipLabel, "Skip", 32, kInk, true); // White reads badly on teal.
        s.cardTexts.emplace_back(skipLabel.ref(), 32.0f);
        s.skip = skip.ref();
    }
}

// --- the full-screen advert ---------------------------------------------------------------------

void HouseAds::present(AdTicket ticket) {
    auto it = loaded_.find(ticket);
    if (it == loaded_.end())
        return; // Released between the show and now.
    Screen s;
    s.ticket = ticket;
    s.format = it->second.format;
    s.shownAt = now_;
    buildCard(s, it->second);
    screen_ = std::move(s);
    AdSink& sink = adsOf(*engine_).sink();
    sink.post(AdNotice::of(AdNotice::Kind::Presented, ticket, screen_->format));
    AdNotice paid = AdNotice::of(AdNotice::Kind::Paid, ticket, screen_->format);
    paid.value = kHouseValue;
    sink.post(paid);
    animate();
}

double HouseAds::elapsed() const {
    return screen_ ? now_ - screen_->shownAt : 0.0;
}

void HouseAds::animate() {
    Screen& s = *screen_;
    const double t = elapsed();
    const double video = std::max(0.0f, settings_.videoSeconds);
    const double intro =
        s.format == AdFormat::RewardedInterstitial ? std::max(0.0f, settings_.introSeconds) : 0.0;
    std::string text;
    float progress = 0;
    bool closable = false, skippable = false;
    switch (s.format) {
    case AdFormat::Interstitial:
        closable = t >= settings_.closeDelaySeconds;
        text = closable ? ""
                        : "You can close this advert in " +
                              secondsLeft(settings_.closeDelaySeconds - t) + " s";
        break;
    case AdFormat::RewardedInterstitial:
    case AdFormat::RewardedVideo: {
        const double watched = t - intro;
        skippable = watched < 0;
        if (skippable) {
            text = "Watch to the end for a reward, or skip it";
        } else if (watched < video) {
            progress = video > 0 ? static_cast<float>(watched / video) : 1.0f;
            text = "Reward in " + secondsLeft(video - watched) + " s";
        } else {
            progress = 1;
            text = s.format == AdFormat::RewardedInterstitial ? settings_.interstitialRewardText
                                                              : "Reward earned";
            if (!s.rewarded) {
                s.rewarded = true;
                AdNotice n = AdNotice::of(AdNotice::Kind::Rewarded, s.ticket, s.format);
                n.reward = kHouseReward;
                adsOf(*engine_).sink().post(n);
            }
        }
        closable = s.format == AdFormat::RewardedVideo || s.rewarded;
        break;
    }
    case AdFormat::Banner:
        break;
    }
    if (text != s.countdownText)
        if (SceneObject* o = s.countdown.get())
            if (auto* label = o->get<Text>()) {
                label->text = text;
                s.countdownText = text;
            }
    if (SceneObject* bar = s.fill.get())
        if (auto* r = bar->get<RectTransform>())
            r->anchorMax = {std::clamp(progress, 0.0f, 1.0f), 1};
    if (SceneObject* close = s.close.get(); close && close->activeSelf() != closable)
        close->setActive(closable);
    if (SceneObject* skip = s.skip.get(); skip && skip->activeSelf() != skippable)
        skip->setActive(skippable);
    if (SceneObject* card = s.card.get()) {
        const Vec2 room = Canvas::sizeFor(engine_->device().screenSize());
        // On a wide screen the height decides: the card stops short of the top and bottom
        // edges, so its skip button never touches the bottom edge.
        const float k = std::min(room.x / kCardSize.x, (room.y - 2 * kCardMargin) / kCardSize.y);
        if (card->localScale().x != k)
            card->setLocalScale({k, k, 1});
        fitForThumbs(s, k);
    }
    if (engine_->input().state().backDown && (closable || skippable))
        closeNow_ = true; // The phone's back key closes what a button would.
}

void HouseAds::fitForThumbs(Screen& s, float cardScale) {
    // The interface is scaled to hold the whole reference frame: on a small or a landscape
    // phone its units are too small for a thumb. The buttons and texts grow to their least.
    const ScreenSize screen = engine_->device().screenSize();
    const Vec2 room = Canvas::sizeFor(screen);
    const float unitsPerMm =
        engine_->device().pixelsPerMillimetre() * room.x / static_cast<float>(screen.width);
    // Whole units, rounded up: a size at the least to the last bit may measure a hair below.
    const float target = std::ceil(kLeastTargetMm * unitsPerMm);
    const float line = std::ceil(kLeastTextMm * unitsPerMm);
    const auto size = [](SceneObject* o, Vec2 wanted) {
        if (RectTransform* r = o ? o->get<RectTransform>() : nullptr)
            r->sizeDelta = wanted;
    };
    size(s.close.get(), {std::max(kCloseSize.x, target), std::max(kCloseSize.y, target)});
    const float skipHeight = std::max(kSkipSize.y, std::ceil(target / cardScale));
    size(s.skip.get(), {std::max(kSkipSize.x, skipHeight * 2), skipHeight});
    if (SceneObject* tag = s.tag.get()) {
        const float grow = std::max(1.0f, line / kTagTextSize);
        tag->setLocalScale({grow, grow, 1});
    }
    for (const auto& [ref, rest] : s.cardTexts)
        if (SceneObject* o = ref.get())
            if (auto* text = o->get<Text>())
                text->fontSize = std::max(rest, std::ceil(line / cardScale));
}

void HouseAds::dismiss() {
    const Screen s = *screen_;
    screen_.reset();
    if (SceneObject* root = s.root.get())
        engine_->scene().destroy(*root);
    loaded_.erase(s.ticket); // A shown advert is not shown again.
    adsOf(*engine_).sink().post(AdNotice::of(AdNotice::Kind::Dismissed, s.ticket, s.format));
}

} // namespace platform
