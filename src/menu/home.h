// Home: runs the menu of the main scene. Its start step decides what the player sees after a
// load (the start screen, the level list, the menu panel or straight the game screen, by the
// one-shot flags that the game screen leaves in the store), restores the switches and
// counts progress. Its handlers drive the start, home, settings, tutorial and exit screens, the
// level list with its three filters and the launch of a level.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry_fwd.h"
#include "platform/services/assets.h"

class LoadAllLevel;

class Home : public platform::Behaviour {
public:
    // --- set in the scene ------------------------------------------------------------------
    platform::ObjectRef HomeMain; // The root of the menu screens.
    platform::ObjectRef StartScreen;
    platform::ObjectRef HomeScreen; // The level list.
    platform::ObjectRef GameScreen;
    platform::ObjectRef worldList; // The menu panel.
    platform::ObjectRef ExitScreen;
    // Each switch of the settings screen is two buttons in one place, one shown at a time: the
    // first while its state is on, the second while it is off.
    platform::ObjectRef vibrateOn, vibrateOff;
    platform::ObjectRef SoundOn, SoundOff;     // The sound effects.
    platform::ObjectRef BGSoundOn, BGSoundOff; // The music.
    platform::ObjectRef RelaxedOn, RelaxedOff; // Relaxed play.
    platform::ObjectRef MotionOn, MotionOff;   // Reduced motion.
    platform::ObjectRef SettingScreen;
    platform::ObjectRef TutorialScreen;
    platform::ObjectRef BGScroll;   // The scrolling menu background.
    platform::ObjectRef LevelPref;  // Template: a row of three level cells, upright.
    platform::ObjectRef OwnScreens; // MY PICTURES' screens: while shown, they take the back key.
    std::vector<platform::Sprite> Tutorials; // The tutorial pages, in order.
    platform::Sprite SpStar;                 // An earned star.
    platform::Sprite spPlay;                 // The marker on the next level to play.

    // --- state of this load of the main scene ----------------------------------------------
    std::int32_t val = 0; // The tutorial page shown last.
    platform::Ref<LoadAllLevel> lOadBG;
    std::int32_t totalLevel = 0;
    std::vector<std::int32_t> allSolveLevel;   // Ascending.
    std::vector<std::int32_t> allUnsloveLevel; // Ascending.
    std::vector<std::int32_t> allLevel;        // 1 to totalLevel.
    std::int32_t totalComplete = 0;            // The number of solved levels.
    /// The list chosen by the last filter; none until the list is first built in this load.
    const std::vector<std::int32_t>* tmpLevel = nullptr;
    std::string rateUrl; // The app's store page; empty when the build has none.
    std::string moreUrl; // The publisher's list of apps; empty when the build has none.

    void start() override;
    void update() override;

    /// Sorts the levels into solved and unsolved by their "LevelFinish" keys.
    void SolvedLevel();
    /// The level that the play button starts: the one after the solved ones, at most the last.
    std::int32_t nextLevel() const;

    // --- switches ---------------------------------------------------------------------------
    // Each handler is bound to the button of its own name, and a button is named after the
    // state it shows, not the one it switches to: a tap on vibrateOn (shown while vibration is
    // on) stores "Off" and shows vibrateOff. start() therefore puts a stored "On" back through
    // the Off handler and anything else through the On handler.
    void vibrateOnButton();  // Stores "Off" under "Vibrate"; shows vibrateOff.
    void vibrateOffButton(); // Stores "On" under "Vibrate"; shows vibrateOn.
    void SoundOnButton();    // Stores "Off" under "Sound"; shows SoundOff.
    void SoundOffButton();   // Stores "On" under "Sound"; shows SoundOn.
    void BGSoundOnButton();  // Stores "Off" under "BGMusic"; shows BGSoundOff.
    void BGSoundOffButton(); // Stores "On" under "BGMusic"; shows BGSoundOn.
    void RelaxedOnButton();  // Stores "Off" under "Relaxed"; shows RelaxedOff.
    void RelaxedOffButton(); // Stores "On" under "Relaxed"; shows RelaxedOn.
    void MotionOnButton();   // Stores "Off" under "ReduceMotion"; shows MotionOff.
    void MotionOffButton();  // Stores "On" under "ReduceMotion"; shows MotionOn.

    // --- screens ---------------------------------------------------------------------------
    void yesButtonExit();
    void CloseExitButton(); // The exit dialog's "no".
    void CloseMenuButton(); // Closes the menu panel.
    void HelpButton();
    /// Leaves the tutorial for where it was opened from (the start screen when nothing opened it).
    void CloseTutorial();
    void HelpNextButton();
    void HomeButton();
    void RateButton();
    void MoreButton();
    void BackButton();
    void SettingButton();

    // --- level list and launch -------------------------------------------------------------
    /// Builds the list for the stored filter under "world/bunch", in place of any built before.
    void ShowAllCompleteLevel();
    /// Stores the filter (1 all, 2 solved, 3 unsolved) and reopens the list through a reload.
    void ShowAllLevelButton(std::int32_t val);
    void LevelsButton();
    void skipButton();
    void SelectLevel(std::int32_t level);
    void PlayButton();

    // --- timed sequences -------------------------------------------------------------------
    platform::Sequence LoadingSceenAnim();
    platform::Sequence WaitForSelectLevel(std::int32_t level);
    /// Shows the level list's notice with `text` for a few seconds.
    platform::Sequence ShowLevelNotice(std::string text);

    static void describe(platform::TypeBuilder<Home>& t);

private:
    /// The back key: closes the panel or screen on top; on the start screen it opens the exit
    /// dialog.
    void backKey();
    bool isShown(const platform::ObjectRef& screen) const;
    void RestartGame();
    /// True when `level` has difference sprites to play. Otherwise the level is not started:
    /// one diagnostic line, the level list opens and its notice says why; nothing is stored.
    bool canPlay(std::int32_t level);
    void BackGame();
    /// The filter in the store, 1 for a value that is none of the three.
    int storedFilter() const;
    void fillCell(platform::SceneObject& cell, std::int32_t level, std::size_t picture);
    /// Puts a cell filled before back as its template `original` shows it: its click and its
    /// lock's shake at rest, no star, the overlay's own picture, no click action.
    void resetCell(platform::SceneObject& cell, const platform::SceneObject& original);
    /// Puts back what a tap played on a cell: its click and its lock's shake, at rest.
    static void rewindCell(platform::SceneObject& cell);
    /// Says in place of the rows why the list under `filter` is empty, or hides the saying.
    void showWhyEmpty(bool empty, int filter);
    /// The place of a level's cell in the list built last; -1 when it has none.
    int listPosition(std::int32_t level) const;
    /// The cell of a level in the list built last; null when it has none.
    platform::SceneObject* cellOf(std::int32_t level) const;
    void setPlayLabel();
    /// Shows or hides the start screen's animated backgrounds ("StartScreen/bg").
    void showBackgrounds(bool shown);
    void readStoreAddresses();
    void openStorePage(const std::string& url);
    void setSwitch(std::string_view key, std::string_view value, const platform::ObjectRef& on,
                   const platform::ObjectRef& off);

    bool launching_ = false; // A level launch (WaitForSelectLevel) is under way.
    // What the rows under "world/bunch" were last filled from. An opening that finds the same
    // list and the store unchanged since leaves them as they are, but for the cells tapped.
    const std::vector<std::int32_t>* filledFrom_ = nullptr;
    std::uint64_t filledAtRevision_ = 0;
    std::vector<std::int32_t> tapped_; // Levels whose cells have played a clip since.
    int columns_ = 3;                  // Cells in each row built last.
    platform::ObjectRef
        tutorialOpenedFrom_; // The screen the back key returns to from the tutorial.
};
