// Every key of the settings store, the values the game stores under them and the per-level key
// helper: the one place where the game's persistent state is named. A key never written reads
// as 0 (an integer) or "" (a string); keys are case-sensitive and used exactly as written here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace keys {

// --- one-shot flags (integers): 1 just before a reload of the main scene, 0 once Home acts ---
inline constexpr std::string_view kRestart = "Restart";     // Play "Level" again at once.
inline constexpr std::string_view kBack = "Back";           // Show the menu panel.
inline constexpr std::string_view kShowLevel = "ShowLevel"; // Open the level list.
inline constexpr std::string_view kShowOwn = "ShowOwn";     // Open MY PICTURES.

// --- level play (integers) -------------------------------------------------------------------
inline constexpr std::string_view kLevel = "Level"; // The level to play, 1 to 100.
inline constexpr std::string_view kMoreTime =
    "MoreTime"; // Extra-time uses left; a rewarded advert adds one.
inline constexpr std::string_view kAdsToShow = "AdsToShow"; // The running level's advert slot.

// --- progress: per-level keys, the prefix followed by the level in decimal -------------------
inline constexpr std::string_view kLevelFinishPrefix = "LevelFinish"; // String: kFinish.
inline constexpr std::string_view kLevelUnlockPrefix = "LevelUnlock"; // String: kUnlock.
// "LevelStart" (not "...Stars") is what saved stores hold: a new spelling would lose the stars.
inline constexpr std::string_view kLevelStarsPrefix = "LevelStart"; // Integer: best stars, 1-5.

// --- progress of the levels made from photos: the prefix followed by the made level's id ----
// Prefixes of their own, so that no made level's key is ever one of levels 1 to 100's.
inline constexpr std::string_view kMadeFinishPrefix = "MadeFinish"; // String: kFinish.
inline constexpr std::string_view kMadeStarsPrefix = "MadeStars";   // Integer: best stars, 1-5.

// --- menus (integers) ------------------------------------------------------------------------
// Where MY PICTURES' back leads, kept across the reloads of the levels played from it.
inline constexpr std::string_view kOwnBack = "OwnBack";
inline constexpr std::string_view kOnce = "once";             // 1 once the menus have started.
inline constexpr std::string_view kGameButton = "GameButton"; // The level list's filter.

// --- switches (strings): exactly kOn turns the switch on, anything else is off -----------------
inline constexpr std::string_view kSound = "Sound";     // Sound effects.
inline constexpr std::string_view kBGMusic = "BGMusic"; // Background music.
inline constexpr std::string_view kVibrate = "Vibrate"; // Vibration at a wrong tap.
// Relaxed play: no time limit, no lives, forgiving taps. Read when a level starts; off when
// missing, so standard play stays the default.
inline constexpr std::string_view kRelaxed = "Relaxed";
// Reduced motion: backgrounds rest, beats and glides stop, bursts become short fades. Off when
// missing.
inline constexpr std::string_view kReduceMotion = "ReduceMotion";
// The first-start coach over level 1's pictures: kOn once it has shown. Missing on a fresh
// install, so a new player sees it once.
inline constexpr std::string_view kCoachShown = "CoachShown";

// --- the paged scroll view -------------------------------------------------------------------
inline constexpr std::string_view kCoin = "Coin";   // Integer: a coin count; nothing writes it.
inline constexpr std::string_view kGame1 = "Game1"; // String: kYes; nothing reads it.

// --- stored string values --------------------------------------------------------------------
inline constexpr std::string_view kOn = "On";
inline constexpr std::string_view kOff = "Off";
inline constexpr std::string_view kFinish = "Finish";
inline constexpr std::string_view kUnlock = "Unlock";
inline constexpr std::string_view kYes = "yes";

// --- stored integer values -------------------------------------------------------------------
// "OwnBack": the screen MY PICTURES was opened from.
inline constexpr std::int32_t kFromStart = 1;
inline constexpr std::int32_t kFromLevelList = 2;
// "GameButton": which levels the list shows.
inline constexpr std::int32_t kFilterAll = 1;
inline constexpr std::int32_t kFilterSolved = 2;
inline constexpr std::int32_t kFilterUnsolved = 3;
// "AdsToShow": the slot asked to load at the level's start and to show at its end; any other
// value (0 when missing) shows the rewarded interstitial.
inline constexpr std::int32_t kAdsInterstitial = 1;
inline constexpr std::int32_t kAdsRewardedInterstitial = 2;

/// A per-level key: the prefix followed by the level in decimal, no leading zeros
/// ("LevelFinish7").
inline std::string levelKey(std::string_view prefix, std::int32_t level) {
    return std::string(prefix) + std::to_string(level);
}

} // namespace keys
