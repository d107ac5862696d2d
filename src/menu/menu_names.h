// The names the menus look things up by: scene objects, sequences, assets and settings of the
// build. Keeping them here means a typo fails to compile instead of failing to find. The
// settings store's keys are shared with level play: keys/store_keys.h.
#pragma once

#include <string_view>

namespace menu_names {

// --- scene objects and paths -----------------------------------------------------------
inline constexpr std::string_view kClickSounds = "ClickSounds";
inline constexpr std::string_view kHelpImage = "HelpScreen/image"; // Not in the scene: unused.
/// The picture viewer of solved levels: its object and its behaviour's type are both named so.
inline constexpr std::string_view kPictureViewer = "PictureViewer";

// --- parts of the screens Home is given, from the screen (checked by Home's describe()) --
inline constexpr std::string_view kPlayText = "play/Text";  // StartScreen's.
inline constexpr std::string_view kStartScreenBg = "bg";    // StartScreen's animated backgrounds.
inline constexpr std::string_view kBunch = "world/bunch";   // HomeScreen's: the rows of the list.
inline constexpr std::string_view kFilterAllButton = "All"; // HomeScreen's three filters.
inline constexpr std::string_view kFilterSolvedButton = "Solved";
inline constexpr std::string_view kFilterUnsolvedButton = "Unsolved";
inline constexpr std::string_view kFilterLabel = "Label";           // A filter button's text.
inline constexpr std::string_view kLevelNotice = "Notice";          // HomeScreen's, over the list.
inline constexpr std::string_view kLevelNoticeText = "Notice/Text"; // Its saying.
inline constexpr std::string_view kLevelListEmpty = "Empty";        // HomeScreen's, for no rows.

// --- parts of a level cell, a child of a LevelPref row -----------------------------------
inline constexpr std::string_view kCellFrame = "Frame";
inline constexpr std::string_view kCellThumbnail = "Frame/Thumbnail";
inline constexpr std::string_view kCellStars = "Stars"; // One child per star place.
inline constexpr std::string_view kCellLabel = "Number";
inline constexpr std::string_view kCellOverlay = "Overlay"; // The lock, or the play marker.
inline constexpr std::string_view kCellViewer = "View";     // Opens a solved level in the viewer.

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
