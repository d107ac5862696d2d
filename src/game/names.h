// The names level play looks things up by: scene objects, paths, sound players, sequences.
// Keeping them here means a typo fails to compile instead of failing to find. The settings
// store's keys are shared with the menus: keys/store_keys.h.
#pragma once

#include <string_view>

namespace names {

// --- scene objects and paths -----------------------------------------------------------
inline constexpr std::string_view kController = "Controller";
inline constexpr std::string_view kCamera1 = "Camera1";
inline constexpr std::string_view kCamera2 = "Camera2";
inline constexpr std::string_view kMainBG = "mainBG";
inline constexpr std::string_view kBG1 = "BG1";
inline constexpr std::string_view kBG2 = "BG2";
inline constexpr std::string_view kFoundTick = "FoundTick";
inline constexpr std::string_view kLifeNumber = "LifeNumber";
inline constexpr std::string_view kGame = "Game";
inline constexpr std::string_view kGameTimer = "GameTimer";
inline constexpr std::string_view kLevelNoText = "LevelNo";
inline constexpr std::string_view kLiveUsedScore = "LiveUsed/Score";
inline constexpr std::string_view kHintUsedScore = "HintUsed/Score";
inline constexpr std::string_view kTimeUsedTimer = "TimeUsed/Timer";
inline constexpr std::string_view kGameStar = "GameStar";
inline constexpr std::string_view kBoxHome = "box/home";
inline constexpr std::string_view kBoxReplay = "box/replay";
inline constexpr std::string_view kBoxNext = "box/next";
inline constexpr std::string_view kMoreTimeText = "MoreTime/Text";
inline constexpr std::string_view kTimerBadge = "TimerBadge"; // Beats in the last seconds.
inline constexpr std::string_view kGameOverReason = "GameOver/Panel/Reason";
inline constexpr std::string_view kFullAds = "FullAds";
inline constexpr std::string_view kRewAds = "RewAds";
inline constexpr std::string_view kVidAds = "VidAds";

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
