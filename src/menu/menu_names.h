// The names the menus look things up by: scene objects, sequences, assets and settings of the
// build. Keeping them here means a typo fails to compile instead of failing to find. The
// settings store's keys are shared with level play: keys/store_keys.h.
#pragma once

#include <string_view>

namespace menu_names {

// --- scene objects and paths -----------------------------------------------------------
inline constexpr std::string_view kClickSounds = "ClickSounds";
inline constexpr std::string_view kPlayText = "play/Text";
inline constexpr std::string_view kStartScreenBg = "StartScreen/bg";
inline constexpr std::string_view kBunch = "world/bunch";
inline constexpr std::string_view kHelpImage = "HelpScreen/image";
inline constexpr std::string_view kFilterAllButton = "HomeScreen/All";
inline constexpr std::string_view kFilterSolvedButton = "HomeScreen/Solved";
inline constexpr std::string_view kFilterUnsolvedButton = "HomeScreen/Unsolved";
/// The picture viewer of solved levels: its object and its behaviour's type are both named so.
inline constexpr std::string_view kPictureViewer = "PictureViewer";
inline constexpr std::string_view kLevelNotice = "HomeScreen/Notice";   // Over the level list.
inline constexpr std::string_view kLevelListEmpty = "HomeScreen/Empty"; // A list without rows.

// --- animation clips and timed sequences -----------------------------------------------
inline constexpr std::string_view kButtonClick = "ButtonClick";
inline constexpr std::string_view kLockShake = "LockShake"; // The clip of a locked cell's lock.
inline constexpr std::string_view kLoadingSceenAnim = "LoadingSceenAnim";
inline constexpr std::string_view kWaitForSelectLevel = "WaitForSelectLevel";
inline constexpr std::string_view kShowLevelNotice = "ShowLevelNotice";

// --- assets and build settings ---------------------------------------------------------
inline constexpr std::string_view kBackgrounds = "bg";   // One sprite per level: bg/1, bg/2, ...
inline constexpr std::string_view kDifferences = "obj/"; // + level: its difference sprites.
inline constexpr std::string_view kConfigFile = "config.json";
inline constexpr std::string_view kRateUrlSetting = "rateUrl"; // The app's own store page.
inline constexpr std::string_view kMoreUrlSetting = "moreUrl"; // The publisher's list of apps.

} // namespace menu_names
