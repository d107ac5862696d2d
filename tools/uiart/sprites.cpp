#include "sprites.h"

#include <array>

namespace uiart {
namespace {

// World markers: a picture's 100 reference units are one world unit, and sprites are drawn at
// two pixels per reference unit.
constexpr int kWorld = 200;
// Baseline traits for the 128 x 128 glyphs. The settings and rate icons add kClearCentre to it, so
// a change here reaches them too.
constexpr unsigned kIcon = kClearCorners;

constexpr std::array kSprites{
    // Panels and buttons.
    SpriteEntry{"panel", 512, 512, paintPanel, kClearCorners, 0},
    SpriteEntry{"dialog", 512, 512, paintDialog, kClearCorners, 0},
    SpriteEntry{"button_primary", 360, 120, paintButtonPrimary, kClearCorners, 0},
    SpriteEntry{"button_secondary", 360, 120, paintButtonSecondary, kClearCorners, 0},
    SpriteEntry{"button_round", 160, 160, paintButtonRound, kClearCorners, 0},
    SpriteEntry{"button_round_secondary", 160, 160, paintButtonRoundSecondary, kClearCorners, 0},
    SpriteEntry{"tab_selected", 360, 120, paintTabSelected, kClearCorners, 0},
    SpriteEntry{"header_bar", 720, 140, paintHeaderBar, kNone, 0},
    SpriteEntry{"footer_bar", 720, 140, paintFooterBar, kNone, 0},
    SpriteEntry{"shade", 64, 64, paintShade, kFlatShade, 0},
    SpriteEntry{"timer_badge", 240, 80, paintTimerBadge, kClearCorners, 0},
    // Icons for the round buttons.
    SpriteEntry{"icon_pause", 128, 128, paintIconPause, kIcon, 0},
    SpriteEntry{"icon_play", 128, 128, paintIconPlay, kIcon, 0},
    SpriteEntry{"icon_hint", 128, 128, paintIconHint, kIcon, 0},
    SpriteEntry{"icon_video", 128, 128, paintIconVideo, kIcon, 0},
    SpriteEntry{"icon_compare", 128, 128, paintIconCompare, kIcon, 0},
    SpriteEntry{"icon_clock_plus", 128, 128, paintIconClockPlus, kIcon, 0},
    SpriteEntry{"icon_home", 128, 128, paintIconHome, kIcon, 0},
    SpriteEntry{"icon_replay", 128, 128, paintIconReplay, kIcon, 0},
    SpriteEntry{"icon_next", 128, 128, paintIconNext, kIcon, 0},
    SpriteEntry{"icon_levels", 128, 128, paintIconLevels, kIcon, 0},
    SpriteEntry{"icon_settings", 128, 128, paintIconSettings, kIcon | kClearCentre, 0},
    SpriteEntry{"icon_sound", 128, 128, paintIconSound, kIcon, 0},
    SpriteEntry{"icon_sound_off", 128, 128, paintIconSoundOff, kIcon, 0},
    SpriteEntry{"icon_music", 128, 128, paintIconMusic, kIcon, 0},
    SpriteEntry{"icon_music_off", 128, 128, paintIconMusicOff, kIcon, 0},
    SpriteEntry{"icon_vibrate", 128, 128, paintIconVibrate, kIcon, 0},
    SpriteEntry{"icon_vibrate_off", 128, 128, paintIconVibrateOff, kIcon, 0},
    SpriteEntry{"icon_relaxed", 128, 128, paintIconRelaxed, kIcon, 0},
    SpriteEntry{"icon_relaxed_off", 128, 128, paintIconRelaxedOff, kIcon, 0},
    SpriteEntry{"icon_motion_still", 128, 128, paintIconMotionStill, kIcon, 0},
    SpriteEntry{"icon_motion_still_off", 128, 128, paintIconMotionStillOff, kIcon, 0},
    SpriteEntry{"icon_back", 128, 128, paintIconBack, kIcon, 0},
    SpriteEntry{"icon_rate", 128, 128, paintIconRate, kIcon | kClearCentre, 0},
    SpriteEntry{"icon_more", 128, 128, paintIconMore, kIcon, 0},
    SpriteEntry{"icon_close", 128, 128, paintIconClose, kIcon, 0},
    SpriteEntry{"icon_help", 128, 128, paintIconHelp, kIcon, 0},
    SpriteEntry{"icon_exit", 128, 128, paintIconExit, kIcon, 0},
    // Status.
    SpriteEntry{"heart", 96, 96, paintHeart, kClearCorners, 0},
    SpriteEntry{"heart_empty", 96, 96, paintHeartEmpty, kClearCorners, 0},
    SpriteEntry{"tick", 96, 96, paintTick, kClearCorners, 0},
    SpriteEntry{"tick_empty", 96, 96, paintTickEmpty, kClearCorners, 0},
    SpriteEntry{"star", 128, 128, paintStar, kClearCorners, 0},
    SpriteEntry{"star_empty", 128, 128, paintStarEmpty, kClearCorners, 0},
    SpriteEntry{"lock", 128, 128, paintLock, kClearCorners, 0},
    SpriteEntry{"level_overlay", 256, 256, paintLevelOverlay, kClearCorners, 0},
    SpriteEntry{"level_play", 256, 256, paintLevelPlay, kClearCorners, 0},
    SpriteEntry{"cell_frame", 256, 256, paintCellFrame, kClearCorners | kClearCentre, 0},
    // Markers on the pictures.
    SpriteEntry{"found", 160, 160, paintFound, kClearCorners | kClearCentre, kWorld},
    SpriteEntry{"wrong", 120, 120, paintWrong, kClearCorners, kWorld},
    SpriteEntry{"miss", 96, 96, paintMiss, kClearCorners | kClearCentre, kWorld},
    SpriteEntry{"hint", 200, 200, paintHint, kClearCorners | kClearCentre, kWorld},
    // The start screen.
    SpriteEntry{"title", 640, 200, paintTitle, kClearCorners, 0},
    SpriteEntry{"menu_bg", 720, 1400, paintMenuBackground, kTilesX, 0},
    // The view helpers' places: the tutorial's page dots, the menus' sky, the picture viewer.
    SpriteEntry{"page_dot", 28, 28, paintPageDot, kClearCorners, 0},
    SpriteEntry{"page_dot_on", 56, 28, paintPageDotOn, kClearCorners, 0},
    SpriteEntry{"sky_glow", 720, 160, paintSkyGlow, kClearCorners, 0},
    SpriteEntry{"cloud", 480, 160, paintCloud, kClearCorners, 160},
    SpriteEntry{"sparkle", 96, 96, paintSparkle, kClearCorners, kWorld},
    SpriteEntry{"balloon", 160, 220, paintBalloon, kClearCorners, kWorld},
    SpriteEntry{"icon_zoom", 128, 128, paintIconZoom, kIcon, 0},
    SpriteEntry{"viewer_backdrop", 32, 256, paintViewerBackdrop, kNone, 0},
    SpriteEntry{"start_bulb", 256, 256, paintStartBulb, kClearCorners, 0},
};

} // namespace

// The span points into a constant with static storage, so it stays valid for the whole run and the
// caller frees nothing. Rows come out in the order they are written above.
std::span<const SpriteEntry> sprites() {
    return kSprites;
}

} // namespace uiart
