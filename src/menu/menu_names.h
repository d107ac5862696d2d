// The names the menus look things up by: store keys, scene objects, sequences and settings.
// Keeping them here means a typo fails to compile instead of failing to find.
#pragma once

#include <string>
#include <string_view>

namespace menu_names {

// --- settings store keys ---------------------------------------------------------------
inline constexpr std::string_view kOnce = "once";
inline constexpr std::string_view kGameButton = "GameButton";
inline constexpr std::string_view kRestart = "Restart";
inline constexpr std::string_view kBack = "Back";
inline constexpr std::string_view kShowLevel = "ShowLevel";
inline constexpr std::string_view kLevel = "Level";
inline constexpr std::string_view kSound = "Sound";
inline constexpr std::string_view kBGMusic = "BGMusic";
inline constexpr std::string_view kVibrate = "Vibrate";
inline constexpr std::string_view kLevelFinishPrefix = "LevelFinish";
inline constexpr std::string_view kLevelUnlockPrefix = "LevelUnlock";
inline constexpr std::string_view kLevelStarsPrefix = "LevelStart";

// --- stored values ---------------------------------------------------------------------
inline constexpr std::string_view kOn = "On";
inline constexpr std::string_view kOff = "Off";
inline constexpr std::string_view kFinish = "Finish";
inline constexpr std::string_view kUnlock = "Unlock";

/// A per-level key: the prefix followed by the level in decimal ("LevelFinish7").
inline std::string levelKey(std::string_view prefix, int level) {
    return std::string(prefix) + std::to_string(level);
}

// --- level list filters ("GameButton") -------------------------------------------------
inline constexpr int kFilterAll = 1;
inline constexpr int kFilterSolved = 2;
inline constexpr int kFilterUnsolved = 3;

// --- scene objects and paths -----------------------------------------------------------
inline constexpr std::string_view kBGSounds = "BGSounds";
inline constexpr std::string_view kClickSounds = "ClickSounds";
inline constexpr std::string_view kPlayText = "play/Text";
inline constexpr std::string_view kStartScreenBg = "StartScreen/bg";
inline constexpr std::string_view kBunch = "world/bunch";
inline constexpr std::string_view kHelpImage = "HelpScreen/image";
inline constexpr std::string_view kFilterAllButton = "HomeScreen/All";
inline constexpr std::string_view kFilterSolvedButton = "HomeScreen/Solved";
inline constexpr std::string_view kFilterUnsolvedButton = "HomeScreen/Unsolved";

// --- animation clips and timed sequences -----------------------------------------------
inline constexpr std::string_view kButtonClick = "ButtonClick";
inline constexpr std::string_view kLoadingSceenAnim = "LoadingSceenAnim";
inline constexpr std::string_view kWaitForSelectLevel = "WaitForSelectLevel";

// --- assets and build settings ---------------------------------------------------------
inline constexpr std::string_view kBackgrounds = "bg"; // One sprite per level: bg/1, bg/2, ...
inline constexpr std::string_view kConfigFile = "config.json";
inline constexpr std::string_view kRateUrlSetting = "rateUrl"; // The app's own store page.
inline constexpr std::string_view kMoreUrlSetting = "moreUrl"; // The publisher's list of apps.

} // namespace menu_names
