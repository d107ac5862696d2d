// Controller: one level's play, from its setup to its end.
//
// Sections, each under a "// --- name" line:
//   coordinates        screen and reference units: ScreenToWorld, GetXPos, setYpos, GetYPos
//   setup              start: the level's pictures, its differences and their colliders
//   per frame          update: the tap band, judging a release, a find, a wrong tap, a miss
//   clock              the clock's text and its warning of the last seconds
//   back key           what the back key closes or pauses
//   markers, sounds    marks on differences, the sound players, screens shown, the pictures
//   timed sequences    the level number's banner, a won and a lost level's result screen (its
//                      texts, stars and buttons), WaitTimer's black screen
//   adverts            the level's full-screen advert, the rewarded video of the hint dialog
//   buttons            the handlers bound in the scene
//   scene data         describe: fields, handlers and the contract with the scene
#include "game/controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/data_list.h"
#include "game/difference_table.h"
#include "game/level_source.h"
#include "game/names.h"
#include "game/picture_focus.h"
#include "game/picture_layout.h"
#include "game/video_ad_slot.h"
#include "keys/store_keys.h"
#include "platform/base/contract.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/type_registry.h"
#include "platform/services/ads.h"
#include "platform/ui/animation.h"
#include "platform/ui/widgets.h"
#include "platform/world/audio_source.h"
#include "platform/world/camera.h"
#include "platform/world/camera_lens.h"
#include "platform/world/physics.h"
#include "platform/world/sprite_renderer.h"
#include "sound/click_sound.h"

using namespace platform;

namespace {

constexpr float kPressDepth = 0.0f;       // World units ahead of the camera for tap points.
constexpr float kMarkerDepth = 9.0f;      // World units ahead of the main camera for markers.
constexpr float kLowerCopyAlpha = 0.001f; // Practically invisible, still takes taps.
constexpr float kMinColliderSide = 0.4f;  // Local units: small differences stay tappable.
constexpr float kDrawnMargin = 0.08f;     // Local units around a difference's drawn pixels.
// The level is lost this many seconds before its clock would reach zero; the clock then shows
// zero, and the time played the whole time the level had.
constexpr float kLostBeforeTheEnd = 1.0f;
// Seconds of a level on screen, uncovered, in which a press is not judged: the clicks of a
// double click on the button that started the level, and taps that were meant for the screen
// before or for pictures not yet shown.
constexpr float kOpeningSeconds = 0.3f;
// Seconds of game time the first-start coach stays unless a tap sends it away first.
constexpr float kCoachSeconds = 4.0f;
constexpr float kMissMarkZ = -1.1f;        // World z of the mark shown at a tap on nothing.
constexpr float kExtraTimeSeconds = 30.0f; // Seconds a use of extra time adds to the clock.
constexpr float kBurstSeconds = 0.4f;      // A found difference's burst of sparkles.
constexpr float kRevealStep = 0.2f;      // Seconds of game time from a star or button to the next.
constexpr float kMissedSeconds = 2.0f;   // Seconds of game time the missed differences show alone.
constexpr float kLowTimeSeconds = 10.0f; // Seconds left from which the clock warns.
// A light red: on the navy clock badge it keeps 4.5 : 1 of contrast, as the white does.
constexpr Color kLowTimeColour{1.0f, 0.55f, 0.5f, 1.0f};
constexpr const char* kLowTimeMark = "! "; // Before the clock's text in the last seconds.
constexpr const char* kOutOfLives = "Out of lives!";
constexpr const char* kTimeIsUp = "Time is up!";
constexpr const char* kRelaxedWin = "RELAXED WIN!";

/// Both result screens' buttons, in the order their entrances play.
constexpr std::string_view kResultButtons[] = {names::kBoxHome, names::kBoxReplay, names::kBoxNext};
constexpr int kStarPlaces = 5; // A won level earns one to five stars.

BoxCollider2D* colliderOf(SceneObject& o) {
    return o.get<BoxCollider2D>();
}

/// Centres a difference's collider on the drawn pixels of its sprite and makes it enclose them
/// with a margin: a sprite's transparent rest may lie mostly to one side of what it shows.
void fitToDrawnPixels(BoxCollider2D& collider, const SpriteData& sprite) {
    if (!sprite.drawnPixels)
        return; // The whole sprite, as the collider was fitted.
    const Rect& drawn = *sprite.drawnPixels;
    const float ppu = sprite.pixelsPerUnit;
    const Vec2 whole = sprite.worldSize();
    // Local units from the pivot; pixel rows count down from the top, local y up.
    const float centreX = (drawn.x + drawn.width / 2) / ppu - sprite.pivot.x * whole.x;
    const float centreY = whole.y - (drawn.y + drawn.height / 2) / ppu - sprite.pivot.y * whole.y;
    collider.offset = {centreX, centreY};
    collider.size = {drawn.width / ppu + 2 * kDrawnMargin, drawn.height / ppu + 2 * kDrawnMargin};
}

/// The picture layer a picture camera draws.
int pictureLayer(const Camera& camera) {
    return maskHasLayer(camera.cullingMask, kMask1Layer) ? kMask1Layer : kMask2Layer;
}

void setLayerDeep(SceneObject& o, int layer) {
    o.setLayer(layer);
    for (int k = 0; k < o.childCount(); ++k)
        setLayerDeep(*o.child(k), layer);
}

} // namespace

std::string formatTwoDigits(float value) {
    const long rounded = std::lround(value); // Halves away from zero.
    char buffer[24];
    if (rounded < 0)
        std::snprintf(buffer, sizeof buffer, "-%02ld", -rounded);
    else
        std::snprintf(buffer, sizeof buffer, "%02ld", rounded);
    return buffer;
}

std::string clockText(float seconds) {
    // Rounded to whole seconds before the split, so that 119.6 s shows as 02 : 00, never as
    // 01 : 60.
    const float whole = std::round(seconds); // Halves away from zero.
    return formatTwoDigits(std::floor(whole / 60.0f)) + " : " +
           formatTwoDigits(std::fmod(whole, 60.0f));
}

int Controller::starCount(int hintsUsed, int livesLost, float secondsPlayed) {
    int stars = 5;
    if (hintsUsed >= 1)
        --stars;
    if (livesLost >= 3)
        --stars;
    if (secondsPlayed >= 30.0f)
        --stars;
    if (secondsPlayed >= 60.0f)
        --stars;
    return stars;
}

// --- coordinates ---------------------------------------------------------------------------

float Controller::screenWidth() const {
    return static_cast<float>(engine().device().screenSize().width);
}

float Controller::screenHeight() const {
    return static_cast<float>(engine().device().screenSize().height);
}

Vec3 Controller::ScreenToWorld(float x, float y) const {
    Camera* camera = mainCamera(engine());
    return camera ? camera->screenToWorldPoint({x, y, kMarkerDepth}) : Vec3{};
}

float Controller::GetXPos(float v) const {
    return (screenWidth() * v) / 720.0f;
}

float Controller::setYpos(float v) const {
    const float h = screenHeight();
    return h + (h * v) / -1400.0f;
}

float Controller::GetYPos(float v) const {
    return (screenHeight() * v) / 1400.0f;
}

// --- setup ---------------------------------------------------------------------------------

void Controller::start() {
    rules_ = PlayRules::fromStore(store());
    LevelNo = store().getInt(keys::kLevel);
    const MadeLevelPlay* made = playedMadeLevel(engine());
    madeId_ = made ? made->id : 0;
    if (madeId_ == 0 && (LevelNo < 1 || LevelNo > kLevelCount)) {
        // A stored level outside the table has no positions and no pictures: play the nearest
        // real level rather than a level that would be won in its first frame.
        LevelNo = std::clamp(LevelNo, 1, kLevelCount);
        store().setInt(keys::kLevel, LevelNo);
    }
    DataList* table = DataList::Instance();
    TW_ASSERT(table, "the main scene's DataList woke before the level starts");
    table->SetData();

    const LevelToPlay source = levelToPlay(engine(), LevelNo);
    const std::string level = levelName();
    for (std::string_view name : {names::kBG1, names::kBG2})
        picture(name).get<SpriteRenderer>()->sprite = assets().loadSprite(source.picture);
    const std::string& differences = source.differences;
    // Counted first, so that a missing folder is said in the one line below.
    sp = assets().countSprites(differences) > 0 ? assets().loadAll(differences)
                                                : std::vector<Sprite>{};
    if (std::none_of(sp.begin(), sp.end(), [](const Sprite& s) { return s != nullptr; })) {
        // Broken artwork: with nothing to find, the completion test would count the level as
        // won in its first frame. The menus refuse such a level; this catches any other way in.
        unplayable_ = true;
        engine().diagnoseOnce(level + " cannot be played: there are no difference sprites under " +
                              differences);
        GotoLevels();
        return;
    }
    totaObj = static_cast<std::int32_t>(sp.size());
    placeDifferences();
    showMoreTimeAllowance();
    if (rules_.relaxed()) {
        // No lives to count and no clock to buy time on.
        need<SceneObject>(names::kLifeNumber).setActive(false);
        need<Text>(names::kMoreTimeText).object().parent()->setActive(false);
    }
    startSequence(std::string(names::kLevelNoBlink), LevelNoBlink());
    startCoach();
    AdsTOLoad();
    // Asked for now, so that the offer's first acceptance finds a video the provider has filled
    // by then.
    need<VideoAdSlot>(names::kVidAds).LoadAds();
}

void Controller::placeDifferences() {
    // The table gives five positions a level and the scene as many objects as it has: a level
    // folder with more sprites than either is played with the ones that fit.
    const DataList& table = *DataList::Instance();
    const std::size_t positions = std::min(table.levelX.size(), table.levelY.size());
    const std::size_t fit = std::min({sp.size(), positions, obj.size() / 2});
    if (fit < sp.size()) {
        engine().diagnoseOnce(levelName() + " has " + std::to_string(sp.size()) +
                              " difference sprites; " + std::to_string(fit) +
                              " of them can be placed");
        sp.resize(fit);
    }
    const int n = static_cast<int>(fit);
    totaObj = n;
    const SceneObject& upperPicture = picture(names::kBG1);
    const SceneObject& lowerPicture = picture(names::kBG2);

    for (int i = 0; i < n; ++i) {
        SceneObject& u = *obj[static_cast<std::size_t>(i)];
        SceneObject& l = *obj[static_cast<std::size_t>(i + n)];
        u.setActive(true);
        l.setActive(true);
        u.get<SpriteRenderer>()->sprite = sp[static_cast<std::size_t>(i)];
        auto& lowerCopy = *l.get<SpriteRenderer>();
        lowerCopy.sprite = sp[static_cast<std::size_t>(i)];
        lowerCopy.color = {1.0f, 1.0f, 1.0f, kLowerCopyAlpha};
        u.setLayer(kMask1Layer);
        l.setLayer(kMask2Layer);

        // A table point is a point of the picture's artwork: each copy goes onto that point of
        // its own picture, which the cameras show wherever the screen's shape puts them.
        const auto x = static_cast<float>(table.levelX[static_cast<std::size_t>(i)]);
        const auto y = static_cast<float>(table.levelY[static_cast<std::size_t>(i)]);
        u.setPosition(pointOnPicture(upperPicture, x, y));
        l.setPosition(pointOnPicture(lowerPicture, x, y));

        for (SceneObject* o : {&u, &l}) {
            auto& collider = o->add<BoxCollider2D>();
            fitToDrawnPixels(collider, *sp[static_cast<std::size_t>(i)]);
            if (collider.size.x <= kMinColliderSide)
                collider.size = {kMinColliderSide, collider.size.y};
            if (collider.size.y <= kMinColliderSide)
                collider.size = {collider.size.x, kMinColliderSide};
        }
    }
}

void Controller::startCoach() {
    // The first level a new player opens; a level of their own comes later.
    if (madeId_ != 0 || LevelNo != 1 || store().getString(keys::kCoachShown) == keys::kOn)
        return;
    // Stored as it shows: a player who leaves while it is up has read it.
    store().setString(keys::kCoachShown, keys::kOn);
    coaching_ = true;
    coachAge_ = 0.0f;
    setShown(Coach, true);
    Coach->get<Animation>()->play(names::kCoachShow);
}

void Controller::dismissCoach() {
    coaching_ = false;
    // Its last key leaves it inactive.
    Coach->get<Animation>()->play(names::kCoachGo);
}

// --- per frame -----------------------------------------------------------------------------

void Controller::update() {
    // The opening counts the time the level has been seen: not its first frame, whose time went
    // to the screen before and the level's loading, and not while its pictures are still
    // downloading or anything else covers the game.
    if (seenFrames_++ > 0 && !engine().covered())
        levelAge_ += time().unscaledDeltaTime;
    if (input().backKeyDown() && !unplayable_)
        backKey();
    if (picturesAside_) {
        // A tap anywhere brings the result back: a press and its release, both after the
        // result was put aside.
        if (input().getMouseButtonDown(0))
            asidePress_ = true;
        if (input().getMouseButtonUp(0) && asidePress_)
            bringBackResult();
    }
    if (popUp || unplayable_ || complete || gameOver)
        closeLens();
    if (popUp || unplayable_) {
        setBeating(false);  // A dialog stops the clock, and with it the warning.
        pressSeen_ = false; // A press on a dialog is the dialog's, also when released in play.
        return;
    }
    const Input& in = input();

    if (coaching_) {
        // It goes at the first press the level itself saw (a click left from the screen before
        // sends nothing away), or on its own; that press is judged as any other.
        coachAge_ += time().deltaTime;
        if ((in.getMouseButtonDown(0) && levelAge_ >= kOpeningSeconds) ||
            coachAge_ >= kCoachSeconds)
            dismissCoach();
    }

    if (stepLens()) {
        // The lens takes the whole gesture it opens with: neither its press nor its release
        // is judged.
        pressSeen_ = false;
        pressInBand_ = false;
    } else if (in.getMouseButtonDown(0)) {
        // Only a press this screen saw begin, after the level's opening, is judged at its
        // release: a release whose press began on the screen before is no tap on this level.
        pressSeen_ = levelAge_ >= kOpeningSeconds;
        // The tap band: the rows of the screen the pictures are drawn in, as this frame's
        // layout puts them (the header above and the footer below take no part).
        const Vec2 press = in.mousePosition();
        pressInBand_ = false;
        const PictureBand band = pictureBand(engine());
        Mpos = band.top;
        if (press.y > Mpos)
            return;
        Mpos = band.bottom;
        if (press.y < Mpos)
            return;
        if (Camera* camera = mainCamera(engine()))
            touchStart = camera->screenToWorldPoint({press.x, press.y, kPressDepth});
        pressInBand_ = true;
    }

    if (in.getMouseButtonUp(0)) {
        const bool judging = pressSeen_ && !complete && !gameOver && !popUp;
        const bool frameGoesOn = !judging || judgeRelease(in.mousePosition());
        pressInBand_ = false;
        pressSeen_ = false;
        if (!frameGoesOn)
            return; // A tap on the picture holder ends the frame.
    }

    if (foundObj == totaObj && !complete) {
        complete = true;
        startSequence(std::string(names::kLevelCompleteMethod), LevelCompleteMethod());
    }
    if (!gameOver && !complete && !popUp && !coaching_)
        timer += time().deltaTime;
    // A win in the frame the time runs out holds alone; relaxed play has no time limit.
    const bool outOfTime = rules_.timeLimited() && timer > totalTimer - kLostBeforeTheEnd;
    if ((live < 1 || outOfTime) && !gameOver && !complete) {
        gameOver = true;
        if (live >= 1)
            timer = totalTimer; // Lost on time: the clock has run out.
        startSequence(std::string(names::kGameOverMethod), GameOverMethod());
    }
    refreshClock();
}

bool Controller::judgeRelease(Vec2 p) {
    // Only a release over one of the two pictures is judged: the header and the footer, and
    // the margins around the pictures, belong to neither, wherever the layout puts them.
    Camera* camera = pictureCameraAt(engine(), p);
    if (!camera)
        return true;
    // Relaxed play leaves some releases unjudged: in the cooldown after a miss, the same tap
    // twice, and a tap on a difference already found.
    const float density = device().pixelsPerMillimetre();
    if (!rules_.admits(p, time().time, density) || rules_.onFoundDifference(obj, *camera, p))
        return true;
    // The two pictures overlap in the world: cast only against what this camera draws, so a
    // tap never reports an object of the other picture.
    const Ray ray = camera->screenPointToRay(p);
    const RaycastHit2D hit = raycast2D(engine(), ray.origin.xy(), ray.direction.xy(), kUnlimited,
                                       layerMaskWithout(camera->cullingMask, kIgnoreRaycastLayer));
    const bool onDifference = hit && hit.object->name() != names::kBG1 &&
                              hit.object->name() != names::kBG2 &&
                              hit.object->name() != names::kMainBG;
    if (const auto near = rules_.unfoundNear(obj, *camera, p, density); near && !onDifference) {
        SceneObject& difference = *obj[static_cast<std::size_t>(*near)];
        findDifference(*near, difference);
        return true;
    }
    if (!hit) {
        missedTap(p, *camera);
        return true;
    }
    SceneObject& tapped = *hit.object;
    log().log(tapped.name());
    if (tapped.name() == names::kMainBG)
        return false;
    for (int g = 0; g < 2 * totaObj; ++g)
        if (tapped.name() == obj[static_cast<std::size_t>(g)]->name())
            findDifference(g, tapped);
    if (tapped.name() == names::kBG1 || tapped.name() == names::kBG2)
        wrongTap(p, tapped, *camera);
    return true;
}

void Controller::findDifference(int g, SceneObject& tapped) {
    ++foundObj;
    need<SceneObject>(names::kFoundTick).entry(foundObj - 1).get<Image>()->sprite = yesTick;
    markDifference(correctFound, *obj[static_cast<std::size_t>(g)]);
    destroy(markDifference(FoundBurst, *obj[static_cast<std::size_t>(g)]), kBurstSeconds);
    colliderOf(tapped)->setEnabled(false); // What a ray hits has a collider.
    playSound(names::kObjectHitSounds);

    const int n = totaObj;
    SceneObject& twin = *obj[static_cast<std::size_t>(g < n ? g + n : g - n)];
    markDifference(correctFound, twin);
    destroy(markDifference(FoundBurst, twin), kBurstSeconds);
    colliderOf(twin)->setEnabled(false);
}

void Controller::wrongTap(Vec2 p, SceneObject& background, Camera& camera) {
    if (Camera* main = mainCamera(engine()))
        touchEnd = main->screenToWorldPoint({p.x, p.y, kPressDepth});
    // Only a tap costs a life: a press in the tap band and a release that never went farther
    // from it than a tap may move, with no pinch or wheel in between. A pan or a zoom, in any
    // direction, costs nothing.
    if (gameOver || !pressInBand_ || !input().pointerGesture().isTap(device().tapSlopPixels()))
        return;
    if (rules_.missCostsLife()) {
        --live;
        need<SceneObject>(names::kLifeNumber).entry(live).get<Image>()->setEnabled(false);
    } else {
        rules_.missed(time().time);
    }
    // Placed through the camera that took the tap, so the mark sits where the player tapped on
    // that picture, zoomed or not, and only that picture shows it.
    const Vec3 at = camera.screenToWorldPoint({p.x, p.y, kMarkerDepth});
    SceneObject* mark = instantiate(*WrongTap, at);
    setLayerDeep(*mark, background.layer());
    destroy(*mark, 1.0f);
    if (rules_.cooldownLeft(time().time) > 0.0f) {
        SceneObject* ring = instantiate(*CooldownRing, at);
        setLayerDeep(*ring, background.layer());
        destroy(*ring, PlayRules::kCooldownSeconds);
    }
    if (store().getString(keys::kVibrate) == keys::kOn)
        device().vibrate();
}

void Controller::missedTap(Vec2 p, Camera& camera) {
    playSound(names::kWrongSounds);
    auto& animation = need<Animation>(names::kMiss);
    SceneObject& mark = animation.object();
    const Vec3 w = camera.screenToWorldPoint({p.x, p.y, kPressDepth});
    mark.setPosition({w.x, w.y, kMissMarkZ});
    setLayerDeep(mark, pictureLayer(camera));
    animation.play();
}

bool Controller::stepLens() {
    const Input& in = input();
    const Vec2 p = in.mousePosition();
    if (lens_.isOpen()) {
        // The pointer's own state: a release over a button still closes the lens.
        if (in.state().pointerHeld)
            lens_.follow(engine(), p, time().unscaledDeltaTime);
        else
            closeLens();
        return false;
    }
    if (complete || gameOver || !in.getMouseButtonDown(0) || !lens_.open(engine(), p))
        return false;
    if (rules_.compareCountsAsHint())
        ++hintUsed;
    return true;
}

void Controller::closeLens() {
    if (!lens_.armed() && !lens_.isOpen())
        return;
    lens_.close();
    setShown(CompareArmed, false);
}

// --- clock ---------------------------------------------------------------------------------

void Controller::refreshClock() {
    // Relaxed play's clock counts the time played up, and never warns.
    const float left = rules_.clockSeconds(totalTimer, timer);
    // The last seconds: the clock turns red and gains a mark, its badge beats and a tick
    // sounds each second (the sound switch mutes it with the other effects, reduced motion
    // rests the beat: the mark says it without colour). Once the level is decided the beat
    // stops; the colour and the mark stay with the time, but a clock run out reads a plain
    // 00 : 00, as the result says "Time is up!".
    const bool low = rules_.timeLimited() && left <= kLowTimeSeconds;
    const bool marked = low && std::lround(left) > 0;
    // The text is made again only when what it shows changes: once a second, not every frame.
    const long shown = std::lround(left);
    auto& label = need<Text>(names::kGameTimer);
    if (shown != shownClock_ || low != shownLow_ || label.text != shownClockText_) {
        label.text = (marked ? kLowTimeMark : "") + clockText(left);
        shownClock_ = shown;
        shownLow_ = low;
        shownClockText_ = label.text;
    }

    const bool beating = low && !complete && !gameOver;
    if (!clockColour_)
        clockColour_ = label.color;
    label.color = low ? kLowTimeColour : *clockColour_;
    setBeating(beating);
    const int second = static_cast<int>(std::ceil(left));
    if (beating && second != tickedSecond_)
        playSound(names::kLowTimeSounds);
    tickedSecond_ = beating ? second : -1;
}

void Controller::setBeating(bool beating) {
    if (beating == beating_)
        return;
    beating_ = beating;
    auto& animator = need<Animator>(names::kTimerBadge);
    animator.setEnabled(beating);
    if (!beating)
        animator.object().setLocalScale({1, 1, 1});
}

// --- back key ------------------------------------------------------------------------------

void Controller::backKey() {
    // Closes what lies on top: a dialog, or the result screen (to the level list); during play
    // it pauses.
    if (isShown(PauseScreen))
        ResumeButton();
    else if (isShown(AdPopUpScreen) || isShown(NotLoaded))
        ClosePopUp();
    else if (picturesAside_)
        bringBackResult();
    else if (isShown(LevelCompleted) || isShown(GameOverScreen))
        GotoLevels();
    else if (!popUp && !complete && !gameOver)
        PauseButton();
}

bool Controller::isShown(const ObjectRef& screen) const {
    return screen->activeInHierarchy();
}

// --- markers, sounds ----------------------------------------------------------------------

SceneObject& Controller::markDifference(const ObjectRef& marker, SceneObject& difference) {
    // Every difference object has a collider from the level's setup on: the mark is centred
    // on it and as wide as its longer side, so that it rings what is drawn.
    const Bounds box = colliderOf(difference)->bounds();
    SceneObject* mark = instantiate(*marker, box.center);
    setLayerDeep(*mark, difference.layer());
    if (auto* ring = mark->get<SpriteRenderer>()) {
        const float side = std::max(box.size().x, box.size().y);
        ring->setSize({side, side});
    }
    return *mark;
}

void Controller::playSound(std::string_view player) {
    need<ClickSound>(player).Audioplay();
}

void Controller::setShown(const ObjectRef& screen, bool shown) {
    screen->setActive(shown);
}

SceneObject& Controller::picture(std::string_view name) const {
    return mainBG->object().part<SceneObject>(name);
}

// --- timed sequences -----------------------------------------------------------------------

void Controller::fillResultTexts(const ObjectRef& screen) {
    screen->part<Text>(names::kLiveUsedScore).text = std::to_string(totalLive - live);
    screen->part<Text>(names::kHintUsedScore).text = std::to_string(hintUsed);
    screen->part<Text>(names::kTimeUsedTimer).text = clockText(timer);
}

Sequence Controller::LevelNoBlink() {
    setShown(BlinkObj, true);
    BlinkObj->part<Text>(names::kLevelNoText).text =
        madeId_ ? "MY LEVEL " + std::to_string(madeId_) : "LEVEL " + std::to_string(LevelNo);
    co_await wait(1.5f);
    setShown(BlinkObj, false);
}

Sequence Controller::LevelCompleteMethod() {
    co_await wait(1.0f);
    playSound(names::kLevelCompleteSounds);
    setShown(LevelCompleted, true);
    // A made level keeps its progress under keys of its own and unlocks nothing.
    if (madeId_) {
        store().setString(keys::levelKey(keys::kMadeFinishPrefix, madeId_), keys::kFinish);
    } else {
        store().setString(keys::levelKey(keys::kLevelFinishPrefix, LevelNo), keys::kFinish);
        store().setString(keys::levelKey(keys::kLevelUnlockPrefix, LevelNo + 1), keys::kUnlock);
    }
    fillResultTexts(LevelCompleted);

    const int stars = rules_.stars(hintUsed, totalLive - live, timer);
    if (rules_.relaxed())
        LevelCompleted->part<Text>(names::kResultTitle).text = kRelaxedWin;
    const std::string bestKey = madeId_ ? keys::levelKey(keys::kMadeStarsPrefix, madeId_)
                                        : keys::levelKey(keys::kLevelStarsPrefix, LevelNo);
    if (store().getInt(bestKey) <= stars)
        store().setInt(bestKey, stars);

    shrinkResultButtons(LevelCompleted);
    for (int j = 0; j < stars; ++j) {
        co_await wait(kRevealStep);
        SceneObject& star = LevelCompleted->part<SceneObject>(names::kGameStar).entry(j);
        star.get<Image>()->sprite = gameStar;
        star.get<Animator>()->setEnabled(true);
    }
    LevelCompleted->part<Animator>(names::kCelebration).setEnabled(true);
    for (std::string_view button : kResultButtons) {
        LevelCompleted->part<Animator>(button).setEnabled(true);
        co_await wait(kRevealStep);
    }
    while (entranceGoesOn(LevelCompleted))
        co_await wait(0.0f);
    startSequence(std::string(names::kShowAds), showAds());
}

Sequence Controller::GameOverMethod() {
    // The differences not found are shown on both pictures for a moment before the result,
    // on the whole pictures: zoomed in, most would lie outside the view.
    if (need<PictureFocus>(names::kCamera1).glideToWhole())
        co_await wait(PictureFocus::kGlideSeconds);
    for (int i = 0; i < totaObj; ++i) {
        if (!colliderOf(*obj[static_cast<std::size_t>(i)])->enabled())
            continue; // Found.
        for (int g : {i, i + totaObj})
            markDifference(MissedPref, *obj[static_cast<std::size_t>(g)]);
    }
    co_await wait(kMissedSeconds);
    playSound(names::kGameOverSounds);
    setShown(GameOverScreen, true);
    GameOverScreen->part<Text>(names::kGameOverReason).text = live < 1 ? kOutOfLives : kTimeIsUp;
    fillResultTexts(GameOverScreen);
    shrinkResultButtons(GameOverScreen);
    for (std::string_view button : kResultButtons) {
        GameOverScreen->part<Animator>(button).setEnabled(true);
        co_await wait(kRevealStep);
    }
    while (entranceGoesOn(GameOverScreen))
        co_await wait(0.0f);
    startSequence(std::string(names::kShowAds), showAds());
}

Sequence Controller::WaitTimer() {
    setShown(BlackScreen, true);
    timer -= 5.0f;
    co_await wait(2.0f);
    setShown(BlackScreen, false);
}

bool Controller::entranceGoesOn(const ObjectRef& screen) const {
    // What follows the entrances (the advert) must not cover a button still coming in.
    return screen->part<Animator>(kResultButtons[std::size(kResultButtons) - 1]).playing();
}

void Controller::shrinkResultButtons(const ObjectRef& screen) {
    // Their entrances grow them from nothing, each in its turn: until then they are not seen
    // (at full size, they would vanish as their entrance begins).
    for (std::string_view button : kResultButtons)
        screen->part<Animator>(button).object().setLocalScale({0, 0, 0});
}

// --- adverts -------------------------------------------------------------------------------

void Controller::AdsTOLoad() {
    // The slots live in the adverts library above level play: they are reached through their
    // handlers by type name.
    if (device().randomRange(1, 3) == 1) {
        callHandler(names::kFullAds, names::kFullAds, "LoadAds");
        store().setInt(keys::kAdsToShow, keys::kAdsInterstitial);
    } else {
        callHandler(names::kRewAds, names::kRewAds, "LoadAds");
        store().setInt(keys::kAdsToShow, keys::kAdsRewardedInterstitial);
    }
}

Sequence Controller::showAds() {
    co_await wait(1.0f);
    if (store().getInt(keys::kAdsToShow) == keys::kAdsInterstitial)
        callHandler(names::kFullAds, names::kFullAds, "ShowAds");
    else
        callHandler(names::kRewAds, names::kRewAds, "ShowAds");
}

void Controller::YesButton() {
    auto& slot = need<VideoAdSlot>(names::kVidAds);
    if (const RewardedAd* video = slot.video(); video && video->isLoaded()) {
        slot.ShowAds(); // The dialog stays open until the reward or a close button.
        return;
    }
    setShown(AdPopUpScreen, false);
    setShown(NotLoaded, true);
    slot.LoadAds();
}

// --- buttons -------------------------------------------------------------------------------

bool Controller::leaveMadeLevel() {
    MadeLevelPlay* made = playedMadeLevel(engine());
    if (!made)
        return false;
    // Every way out of a made level leads back to MY PICTURES, where it was chosen.
    made->playing = false;
    time().timeScale = 1.0f;
    store().setInt(keys::kShowOwn, 1);
    engine().requestSceneLoad(0);
    return true;
}

std::string Controller::levelName() const {
    return madeId_ ? "made level " + std::to_string(madeId_) : "level " + std::to_string(LevelNo);
}

void Controller::HomeButton() {
    if (leaveMadeLevel())
        return;
    time().timeScale = 1.0f;
    engine().requestSceneLoad(0);
}

void Controller::GotoLevels() {
    if (leaveMadeLevel())
        return;
    time().timeScale = 1.0f;
    store().setInt(keys::kShowLevel, 1);
    engine().requestSceneLoad(0);
}

void Controller::ReplayButton() {
    time().timeScale = 1.0f;
    store().setInt(keys::kRestart, 1);
    engine().requestSceneLoad(0);
}

void Controller::NextButton() {
    if (leaveMadeLevel()) // A made level has no next one.
        return;
    if (LevelNo < kLevelCount) // After the table's last level, play it again.
        store().setInt(keys::kLevel, LevelNo + 1);
    store().setInt(keys::kRestart, 1);
    engine().requestSceneLoad(0);
}

void Controller::setPopUp(bool open) {
    popUp = open;
    // While a dialog stops the clock the pictures are hidden, so that a pause is no time to
    // study them.
    for (std::string_view name : {names::kCamera1, names::kCamera2})
        need<Camera>(name).setEnabled(!open);
}

void Controller::PauseButton() {
    setPopUp(true);
    setShown(PauseScreen, true);
    time().timeScale = 0.0f;
}

void Controller::ResumeButton() {
    setPopUp(false);
    setShown(PauseScreen, false);
    time().timeScale = 1.0f;
}

void Controller::HintButton() {
    for (int i = 0; i < totaObj; ++i) {
        SceneObject& upper = *obj[static_cast<std::size_t>(i)];
        if (!colliderOf(upper)->enabled())
            continue; // Found.
        destroy(markDifference(HintPref1, upper), 2.0f);
        destroy(markDifference(HintPref1, *obj[static_cast<std::size_t>(i + totaObj)]), 2.0f);
        // Zoomed in, the mark may lie outside the view: both pictures glide to it.
        need<PictureFocus>(names::kCamera1).glideToShow(colliderOf(upper)->bounds());
        break;
    }
    ++hintUsed;
}

void Controller::CompareButton() {
    if (complete || gameOver || popUp || lens_.isOpen())
        return;
    lens_.setArmed(!lens_.armed());
    setShown(CompareArmed, lens_.armed());
}

void Controller::SeePictures() {
    setShown(GameOverScreen, false);
    picturesAside_ = true;
    asidePress_ = false;
}

void Controller::bringBackResult() {
    picturesAside_ = false;
    asidePress_ = false;
    setShown(GameOverScreen, true);
}

void Controller::WarchAds() {
    setPopUp(true);
    setShown(AdPopUpScreen, true);
}

void Controller::ClosePopUp() {
    setShown(AdPopUpScreen, false);
    setShown(NotLoaded, false);
    setPopUp(false);
}

void Controller::MoreTime() {
    if (!rules_.timeLimited())
        return; // Nothing to buy: the button is hidden in relaxed play.
    const std::int32_t allowance = store().getInt(keys::kMoreTime);
    if (allowance < 1) {
        setPopUp(true);
        setShown(AdPopUpScreen, true);
        return;
    }
    // More seconds on the clock from wherever it stands, also beyond the level's first two
    // minutes. The seconds played still count in full for the stars.
    totalTimer += kExtraTimeSeconds;
    store().setInt(keys::kMoreTime, allowance - 1);
    showMoreTimeAllowance();
    // The "+30 s" label rises from the clock; enabled again, its rise starts again.
    auto& rise = need<Animator>(names::kTimeAdded);
    rise.setEnabled(false);
    rise.setEnabled(true);
}

void Controller::showMoreTimeAllowance() {
    need<Text>(names::kMoreTimeText).text = std::to_string(store().getInt(keys::kMoreTime));
}

// --- scene data ----------------------------------------------------------------------------

void Controller::describe(TypeBuilder<Controller>& t) {
    // The parts of both result screens, and each screen's own.
    const auto resultScreen = [](Shape own) {
        return allOf({childWith<Text>(names::kLiveUsedScore),
                      childWith<Text>(names::kHintUsedScore),
                      childWith<Text>(names::kTimeUsedTimer), childWith<Animator>(names::kBoxHome),
                      childWith<Animator>(names::kBoxReplay), childWith<Animator>(names::kBoxNext),
                      std::move(own)});
    };
    const Shape won = allOf(
        {childWith<Animator>(names::kCelebration),
         childWith<SceneObject>(names::kGameStar, allOf({childrenWith<Image>(kStarPlaces),
                                                         childrenWith<Animator>(kStarPlaces)}))});
    const Shape pictures =
        allOf({childWith<SpriteRenderer>(names::kBG1), childWith<SpriteRenderer>(names::kBG2)});

    t.required("LevelCompleted", &Controller::LevelCompleted,
               allOf({resultScreen(won), childWith<Text>(names::kResultTitle)}))
        .required("GameOverScreen", &Controller::GameOverScreen,
                  resultScreen(childWith<Text>(names::kGameOverReason)))
        .required("PauseScreen", &Controller::PauseScreen)
        .required("AdPopUpScreen", &Controller::AdPopUpScreen)
        .required("NotLoaded", &Controller::NotLoaded)
        .required("BlackScreen", &Controller::BlackScreen)
        .required("correctFound", &Controller::correctFound)
        .required("FoundBurst", &Controller::FoundBurst)
        .required("WrongTap", &Controller::WrongTap)
        .required("BlinkObj", &Controller::BlinkObj, childWith<Text>(names::kLevelNoText))
        .required("Coach", &Controller::Coach, with<Animation>())
        .required("HintPref1", &Controller::HintPref1)
        .required("MissedPref", &Controller::MissedPref)
        .required("CooldownRing", &Controller::CooldownRing)
        .required("CompareArmed", &Controller::CompareArmed)
        .required("mainBG", &Controller::mainBG, pictures)
        .field("gameStar", &Controller::gameStar) // A missing sprite is the asset lookup's to say.
        .field("yesTick", &Controller::yesTick)
        .required("obj", &Controller::obj, with<SpriteRenderer>())
        .field("timer", &Controller::timer)
        .field("totalTimer", &Controller::totalTimer)
        // Found by name while the level plays.
        .needs<DataList>(names::kDataList)
        .needs<Camera>(names::kCamera1)
        .needs<Camera>(names::kCamera2)
        .needs<CameraLens>(names::kCamera1)
        .needs<CameraLens>(names::kCamera2)
        .needs<Animation>(names::kMiss)
        .needs<SceneObject>(names::kFoundTick, childrenWith<Image>(kDifferencesPerLevel))
        .needs<SceneObject>(names::kLifeNumber, childrenWith<Image>(kLives))
        .needs<Text>(names::kGameTimer)
        .needs<Animator>(names::kTimerBadge)
        .needs<Text>(names::kMoreTimeText)
        .needs<Animator>(names::kTimeAdded)
        .needs<ClickSound>(names::kObjectHitSounds)
        .needs<ClickSound>(names::kWrongSounds)
        .needs<ClickSound>(names::kGameOverSounds)
        .needs<ClickSound>(names::kLevelCompleteSounds)
        .needs<ClickSound>(names::kLowTimeSounds)
        .needs<VideoAdSlot>(names::kVidAds)
        .needs<PictureFocus>(names::kCamera1)
        .needs(names::kFullAds, names::kFullAds)
        .needs(names::kRewAds, names::kRewAds)
        .method("HomeButton", &Controller::HomeButton)
        .method("GotoLevels", &Controller::GotoLevels)
        .method("ReplayButton", &Controller::ReplayButton)
        .method("NextButton", &Controller::NextButton)
        .method("PauseButton", &Controller::PauseButton)
        .method("ResumeButton", &Controller::ResumeButton)
        .method("HintButton", &Controller::HintButton)
        .method("WarchAds", &Controller::WarchAds)
        .method("ClosePopUp", &Controller::ClosePopUp)
        .method("MoreTime", &Controller::MoreTime)
        .method("YesButton", &Controller::YesButton)
        .method("CompareButton", &Controller::CompareButton)
        .method("SeePictures", &Controller::SeePictures);
}
