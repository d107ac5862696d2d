// The interface sprites: what each file is, its pixel size, how it is painted, and what the
// checker can verify about its pixels. Sprites are drawn at twice the size they are shown.
#pragma once

#include <span>
#include <string_view>

#include "canvas.h"

namespace uiart {

/// Properties of a sprite's pixels that the checker verifies.
enum Trait : unsigned {
    kNone = 0,
    kClearCorners = 1u << 0, // The four corner pixels are fully transparent.
    kClearCentre = 1u << 1,  // The centre pixel is fully transparent (rings and frames).
    kTilesX = 1u << 2,       // The left and right edges continue each other (a looping strip).
    kFlatShade = 1u << 3,    // Every pixel is black at 60 % alpha.
};

struct SpriteEntry {
    std::string_view name; // File name without ".png".
    int width;             // Pixels.
    int height;            // Pixels.
    void (*paint)(Canvas&);
    unsigned traits;
    /// Pixels per world unit of a sprite drawn in the world, written to its sidecar; 0 for the
    /// folder's default.
    int pixelsPerUnit;
};

/// Every sprite the generator writes, in a fixed order.
std::span<const SpriteEntry> sprites();

/// Pixels per world unit for the whole folder (interface images ignore it).
inline constexpr int kFolderPixelsPerUnit = 100;

// Painters, one per sprite, grouped by file.
// panels.cpp
void paintPanel(Canvas& c);
void paintDialog(Canvas& c);
void paintButtonPrimary(Canvas& c);
void paintButtonSecondary(Canvas& c);
void paintButtonRound(Canvas& c);
void paintButtonRoundSecondary(Canvas& c);
void paintTabSelected(Canvas& c);
void paintHeaderBar(Canvas& c);
void paintFooterBar(Canvas& c);
void paintShade(Canvas& c);
void paintTimerBadge(Canvas& c);
// icons.cpp
void paintIconPause(Canvas& c);
void paintIconPlay(Canvas& c);
void paintIconHint(Canvas& c);
void paintIconVideo(Canvas& c);
void paintIconCompare(Canvas& c);
void paintIconClockPlus(Canvas& c);
void paintIconHome(Canvas& c);
void paintIconReplay(Canvas& c);
void paintIconNext(Canvas& c);
void paintIconLevels(Canvas& c);
void paintIconSettings(Canvas& c);
void paintIconSound(Canvas& c);
void paintIconSoundOff(Canvas& c);
void paintIconMusic(Canvas& c);
void paintIconMusicOff(Canvas& c);
void paintIconVibrate(Canvas& c);
void paintIconVibrateOff(Canvas& c);
void paintIconRelaxed(Canvas& c);
void paintIconRelaxedOff(Canvas& c);
void paintIconMotionStill(Canvas& c);
void paintIconMotionStillOff(Canvas& c);
void paintIconBack(Canvas& c);
void paintIconRate(Canvas& c);
void paintIconMore(Canvas& c);
void paintIconClose(Canvas& c);
void paintIconHelp(Canvas& c);
void paintIconExit(Canvas& c);
// status.cpp
void paintHeart(Canvas& c);
void paintHeartEmpty(Canvas& c);
void paintTick(Canvas& c);
void paintTickEmpty(Canvas& c);
void paintStar(Canvas& c);
void paintStarEmpty(Canvas& c);
void paintLock(Canvas& c);
void paintLevelOverlay(Canvas& c);
void paintLevelPlay(Canvas& c);
void paintCellFrame(Canvas& c);
// markers.cpp
void paintFound(Canvas& c);
void paintWrong(Canvas& c);
void paintMiss(Canvas& c);
void paintHint(Canvas& c);
// menu.cpp
void paintTitle(Canvas& c);
void paintMenuBackground(Canvas& c);
// motion.cpp
void paintPageDot(Canvas& c);
void paintPageDotOn(Canvas& c);
void paintSkyGlow(Canvas& c);
void paintCloud(Canvas& c);
void paintSparkle(Canvas& c);
void paintBalloon(Canvas& c);
void paintIconZoom(Canvas& c);
void paintViewerBackdrop(Canvas& c);
void paintStartBulb(Canvas& c);

} // namespace uiart
