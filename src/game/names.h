// The names level play looks things up by: scene objects, paths, sound players, sequences.
// Keeping them here means a typo fails to compile instead of failing to find. The settings
// store's keys are shared with the menus: keys/store_keys.h.
#pragma once

#include <string_view>

namespace names {

// --- scene objects and paths -----------------------------------------------------------
// Each one Controller finds is declared in its describe() (needs or a required field's shape),
// so the scene is checked for it before the level starts.
inline constexpr std::string_view kController = "Controller";
inline constexpr std::string_view kDataList = "DataList";
inline constexpr std::string_view kCamera1 = "Camera1";
inline constexpr std::string_view kCamera2 = "Camera2";
inline constexpr std::string_view kMainBG = "mainBG";
inline constexpr std::string_view kBG1 = "BG1";             // The upper picture: a child of mainBG.
inline constexpr std::string_view kBG2 = "BG2";             // The lower picture: a child of mainBG.
inline constexpr std::string_view kMiss = "Game/Miss";      // The mark of a tap on nothing.
inline constexpr std::string_view kFoundTick = "FoundTick"; // A tick per difference.
inline constexpr std::string_view kLifeNumber = "LifeNumber"; // A heart per life.
inline constexpr std::string_view kGameTimer = "GameTimer";
inline constexpr std::string_view kTimerBadge = "TimerBadge";      // Beats in the last seconds.
inline constexpr std::string_view kTimeAdded = "Header/TimeAdded"; // "+30 s", under the clock.
inline constexpr std::string_view kMoreTimeText = "MoreTime/Text";
inline constexpr std::string_view kLevelNoText = "LevelNo"; // A child of BlinkObj.
inline constexpr std::string_view kFullAds = "FullAds";
inline constexpr std::string_view kRewAds = "RewAds";
inline constexpr std::string_view kVidAds = "VidAds";

// --- parts of a result screen (LevelCompleted, GameOverScreen), from the screen ----------
inline constexpr std::string_view kLiveUsedScore = "Panel/LiveUsed/Score";
inline constexpr std::string_view kResultTitle = "Panel/Title";
inline constexpr std::string_view kHintUsedScore = "Panel/HintUsed/Score";
inline constexpr std::string_view kTimeUsedTimer = "Panel/TimeUsed/Timer";
inline constexpr std::string_view kBoxHome = "Panel/box/home";
inline constexpr std::string_view kBoxReplay = "Panel/box/replay";
inline constexpr std::string_view kBoxNext = "Panel/box/next";
inline constexpr std::string_view kGameStar = "Panel/GameStar";       // LevelCompleted's only.
inline constexpr std::string_view kCelebration = "Panel/Celebration"; // LevelCompleted's only.
inline constexpr std::string_view kGameOverReason = "Panel/Reason";   // GameOverScreen's only.

// --- the first-start coach's clips (Controller's Coach) ----------------------------------
inline constexpr std::string_view kCoachShow = "Show";
inline constexpr std::string_view kCoachGo = "Go"; // Ends with the coach inactive.

// --- sound players ---------------------------------------------------------------------
inline constexpr std::string_view kObjectHitSounds = "ObjectHitSounds";
inline constexpr std::string_view kWrongSounds = "WrongSounds";
inline constexpr std::string_view kGameOverSounds = "GameOverSounds";
inline constexpr std::string_view kLevelCompleteSounds = "LevelCompleteSounds";
inline constexpr std::string_view kLowTimeSounds = "LowTimeSounds"; // A tick a second at the end.

// --- timed sequences -------------------------------------------------------------------
inline constexpr std::string_view kLevelNoBlink = "LevelNoBlink";
inline constexpr std::string_view kLevelCompleteMethod = "LevelCompleteMethod";
inline constexpr std::string_view kGameOverMethod = "GameOverMethod";
inline constexpr std::string_view kWaitTimer = "WaitTimer";
inline constexpr std::string_view kShowAds = "showAds";

} // namespace names
