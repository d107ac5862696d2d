// Controller: plays one level on the game screen, from its setup to its end.
//
// The screen shows the level's picture twice: the upper picture (camera "Camera1", layer
// "Mask1") carries the visible differences, the lower one (camera "Camera2", layer "Mask2") an
// invisible but tappable copy of each. Positions are points of the 720 × 700 picture (x from
// its left edge, y down from its top) and go onto that point of each picture in the world; the
// screen geometry (where the cameras show the pictures) is game/picture_layout.h's.
//
// What it needs of the scene (the screens and markers it is given, the objects it finds by
// name) is its contract, declared in describe() and checked before it starts; its own code
// takes them as there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/compare_lens.h"
#include "game/play_rules.h"
#include "platform/base/math.h"
#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry_fwd.h"
#include "platform/services/assets.h"

namespace platform {
class Camera;
class SpriteRenderer;
} // namespace platform

class Controller : public platform::Behaviour {
public:
    // --- set in the scene ------------------------------------------------------------------
    platform::ObjectRef LevelCompleted; // The level-complete screen.
    platform::ObjectRef GameOverScreen;
    platform::ObjectRef PauseScreen;
    platform::ObjectRef AdPopUpScreen; // The dialog that offers an advert for a hint.
    platform::ObjectRef NotLoaded;     // The notice that no advert is ready.
    platform::ObjectRef BlackScreen;
    platform::ObjectRef correctFound; // Template: the mark on a found difference.
    platform::ObjectRef FoundBurst;   // Template: the burst of sparkles at a find.
    platform::ObjectRef WrongTap;     // Template: the mark at a wrong tap.
    platform::ObjectRef BlinkObj;     // The level-number banner.
    platform::ObjectRef Coach;        // The first start's line over the pictures: how to play.
    platform::ObjectRef HintPref1;    // Template: the hint mark.
    platform::ObjectRef MissedPref;   // Template: the mark on a difference not found in time.
    platform::ObjectRef CooldownRing; // Template: the ring that empties after a relaxed miss.
    platform::ObjectRef CompareArmed; // The tick on the compare button while the lens is armed.
    platform::Ref<platform::SpriteRenderer> mainBG; // Holder of both pictures, "BG1" and "BG2".
    platform::Sprite gameStar;                      // An earned star.
    platform::Sprite yesTick;                       // The tick of a found difference.
    /// Entries 0 to n − 1 are the upper picture's differences, n to 2n − 1 the lower copies.
    std::vector<platform::ObjectRef> obj;

    // --- level state -----------------------------------------------------------------------
    std::vector<platform::Sprite> sp = std::vector<platform::Sprite>(10); // The level's sprites.
    std::int32_t foundObj = 0; // Differences found so far.
    // n: the level's differences. Spelt so on purpose: a given member name, used as it is.
    std::int32_t totaObj = 0;
    static constexpr std::int32_t kLives = 5; // Lives at the start of a level: a heart each.
    std::int32_t live = kLives;               // Lives left.
    std::int32_t totalLive = kLives;          // Lives at the start of a level.
    std::int32_t hintUsed = 0;
    std::int32_t LevelNo = 0;
    bool complete = false;     // Won; set once.
    bool gameOver = false;     // Lost; set once.
    bool popUp = false;        // A dialog covers the game: no judging, the clock stands.
    float Mpos = 0.0f;         // The last tap-band limit computed, screen pixels.
    float timer = 0.0f;        // Seconds played.
    float totalTimer = 120.0f; // = 120 // Seconds on the clock; extra time adds to it.
    platform::Vec3 touchStart; // World point of the last accepted press.
    platform::Vec3 touchEnd;   // World point of the last release over a picture background.

    void start() override;
    void update() override;

    // --- buttons ---------------------------------------------------------------------------
    void HomeButton();
    void GotoLevels();
    void ReplayButton();
    void NextButton();
    void PauseButton();
    void ResumeButton();
    void HintButton();
    void WarchAds(); // Spelt so on purpose: the scene's video button calls it by this name.
    void ClosePopUp();
    void MoreTime();
    void YesButton();
    /// Arms the compare lens for the next press on a picture, or disarms it.
    void CompareButton();
    /// Puts the lost level's result aside, to look at the revealed pictures; a tap brings it
    /// back.
    void SeePictures();

    // --- coordinates (W, H: the screen in pixels) ------------------------------------------
    /// The world point the main camera sees at screen point (x, y), 9 world units ahead.
    platform::Vec3 ScreenToWorld(float x, float y) const;
    platform::Vec3 WtoS(float x, float y) const { return ScreenToWorld(x, y); }
    /// (W × v) / 720: a reference x in pixels.
    float GetXPos(float v) const;
    /// H + (H × v) / −1400: the screen y of reference y v.
    float setYpos(float v) const;
    /// (H × v) / 1400: a reference height in pixels.
    float GetYPos(float v) const;

    // --- timed sequences -------------------------------------------------------------------
    platform::Sequence LevelNoBlink();
    platform::Sequence LevelCompleteMethod();
    platform::Sequence GameOverMethod();
    platform::Sequence WaitTimer();
    platform::Sequence showAds();

    /// Prepares the level's full-screen advert: one of the two slots, chosen at random. Spelt
    /// so on purpose: a given handler name, used as it is.
    void AdsTOLoad();

    /// The star count of a won level: 5, less one each for a hint, three lives lost, 30 and
    /// 60 seconds played.
    static int starCount(int hintsUsed, int livesLost, float secondsPlayed);

    /// The rules of this level's play, chosen when it starts.
    const PlayRules& rules() const { return rules_; }
    /// The compare lens is armed or open: the pan and zoom leaves the gesture alone while open.
    const CompareLens& lens() const { return lens_; }

    static void describe(platform::TypeBuilder<Controller>& t);

private:
    PlayRules rules_;
    CompareLens lens_;
    bool unplayable_ = false; // The level has no difference sprites: it is left at once.
    std::int32_t madeId_ = 0; // The made level played (game/level_source.h); 0: a built-in one.

    /// Ends the made level's play, so that the menus' levels play from here on, and reloads
    /// the main scene on MY PICTURES; false when no made level is played.
    bool leaveMadeLevel();
    /// "level 7" or "made level 2", for diagnostics.
    std::string levelName() const;

    void placeDifferences();
    /// Judges a release; false when the frame ends here (a tap on the picture holder).
    bool judgeRelease(platform::Vec2 p);
    void findDifference(int g, platform::SceneObject& tapped);
    void wrongTap(platform::Vec2 p, platform::SceneObject& background, platform::Camera& camera);
    void missedTap(platform::Vec2 p, platform::Camera& camera);
    /// The back key: closes the dialog or screen on top, or pauses the level.
    void backKey();
    bool isShown(const platform::ObjectRef& screen) const;
    /// Opens or closes the dialog state (`popUp`): the clock stands and the pictures hide.
    void setPopUp(bool open);
    void refreshClock();
    /// Starts or stops the clock badge's beat of the last seconds.
    void setBeating(bool beating);
    /// Writes the stored extra-time allowance on the extra-time button.
    void showMoreTimeAllowance();
    void fillResultTexts(const platform::ObjectRef& screen);
    /// Clones a marker template onto the centre of a difference's collider, on its layer.
    platform::SceneObject& markDifference(const platform::ObjectRef& marker,
                                          platform::SceneObject& difference);
    /// One of the two pictures, "BG1" or "BG2", under mainBG.
    platform::SceneObject& picture(std::string_view name) const;
    void playSound(std::string_view player);
    /// Sets a result screen's three buttons to scale 0, before their entrances.
    void shrinkResultButtons(const platform::ObjectRef& screen);
    /// The last of a result screen's button entrances is still playing.
    bool entranceGoesOn(const platform::ObjectRef& screen) const;
    void setShown(const platform::ObjectRef& screen, bool shown);
    float screenWidth() const;
    float screenHeight() const;

    bool pressInBand_ = false;   // The primary pointer's press of this gesture was accepted.
    bool picturesAside_ = false; // The lost level's result is put aside.
    bool asidePress_ = false;    // A press began while it was aside.
    void bringBackResult();
    /// The lens's share of the frame: opening at an armed press, following the finger,
    /// closing at the release or when play stops. True when the lens took this frame's press.
    bool stepLens();
    /// Closes and disarms the lens, and shows it disarmed on its button.
    void closeLens();
    bool pressSeen_ = false; // This gesture's press began here, after the level's opening.
    bool coaching_ = false;  // The first-start coach shows; the clock waits for it to go.
    float coachAge_ = 0.0f;  // Seconds of game time the coach has shown.
    /// Shows the coach on the first start of level 1, once per store.
    void startCoach();
    void dismissCoach();
    float levelAge_ = 0.0f; // Seconds of real time the level has been on screen, uncovered.
    long seenFrames_ = 0;   // Frames of the level so far.
    std::optional<platform::Color> clockColour_; // The clock's colour from the scene.
    bool beating_ = false;                       // The clock warns of the last seconds.
    int tickedSecond_ = -1;                      // The second of the last warning tick.
    long shownClock_ = -1;                       // Whole seconds the clock shows.
    bool shownLow_ = false;                      // It shows the last seconds' mark.
    std::string shownClockText_;                 // Its text, as written.
};

/// A number written with the format "00": rounded to the nearest whole number (halves away
/// from zero), at least two digits.
std::string formatTwoDigits(float value);
/// Seconds as "MM : SS", rounded to whole seconds first ("02 : 00" for 119.5, "00 : 59" for 59.4).
std::string clockText(float seconds);
