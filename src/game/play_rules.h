// PlayRules: what standard and relaxed play judge differently. The controller asks it at a few
// points of a level (a release, a miss, the clock, the stars); standard play answers as the
// game always has, so a controller with the default rules plays exactly as before.
//
// Relaxed play, chosen on the settings screen ("Relaxed" = "On") and read when a level starts:
//   - no time limit: the clock counts the time played up and the level is never lost on time;
//   - no lives: a miss costs nothing, but the pictures then take no taps for kCooldownSeconds;
//   - forgiving taps: a release on a difference already found does nothing, a second release
//     within kSameTapSeconds and kSameTapMillimetres of the last judged one is the same tap,
//     and a release within kNearMillimetres of a difference not yet found finds it;
//   - stars: five, less one per hint;
//   - the compare lens is free; in standard play each use counts as a hint.
#pragma once

#include <limits>
#include <optional>
#include <span>

#include "platform/base/math.h"
#include "platform/core/object_ref.h"

namespace platform {
class Camera;
class SettingsStore;
} // namespace platform

class PlayRules {
public:
    static constexpr float kCooldownSeconds = 0.6f;    // Game seconds after a relaxed miss.
    static constexpr float kSameTapSeconds = 0.35f;    // Two releases closer in time are one tap...
    static constexpr float kSameTapMillimetres = 3.0f; // ...when also this close on the screen.
    static constexpr float kNearMillimetres = 2.0f;    // A release this near a difference finds it.

    /// Standard play.
    PlayRules() = default;
    explicit PlayRules(bool relaxed) : relaxed_(relaxed) {}
    /// The rules the store chooses: relaxed only while "Relaxed" holds exactly "On".
    static PlayRules fromStore(const platform::SettingsStore& store);

    bool relaxed() const { return relaxed_; }
    /// The level is lost when the time runs out; relaxed play has no limit.
    bool timeLimited() const { return !relaxed_; }
    /// A miss on a picture costs a life; in relaxed play it starts the cooldown instead.
    bool missCostsLife() const { return !relaxed_; }
    /// The seconds the clock shows: those left in standard play, those played in relaxed play.
    float clockSeconds(float totalSeconds, float playedSeconds) const;
    /// A use of the compare lens counts as a hint (and so costs a star); relaxed play's is free.
    bool compareCountsAsHint() const { return !relaxed_; }
    /// The stars of a won level.
    int stars(int hintsUsed, int livesLost, float secondsPlayed) const;

    /// Whether a release over a picture at screen point `p` (pixels), at game time `now`
    /// (seconds), is judged at all. In relaxed play it is not during the cooldown, nor when it
    /// repeats the release judged last; a judged release becomes the one later ones are
    /// compared with. Standard play judges every release.
    bool admits(platform::Vec2 p, double now, float pixelsPerMillimetre);
    /// A miss was judged at `now`: in relaxed play the cooldown starts.
    void missed(double now);
    /// Game seconds of cooldown left at `now`; 0 when none runs.
    float cooldownLeft(double now) const;

    /// In relaxed play, whether screen point `p` lies on a difference of `differences` already
    /// found, as `camera` shows it. Always false in standard play, where such a release
    /// reaches the picture beneath.
    bool onFoundDifference(std::span<const platform::ObjectRef> differences,
                           const platform::Camera& camera, platform::Vec2 p) const;
    /// In relaxed play, the entry of `differences` not yet found that `camera` draws within
    /// kNearMillimetres of screen point `p`, the nearest if several are. Empty in standard
    /// play, which finds only what the ray hits.
    std::optional<int> unfoundNear(std::span<const platform::ObjectRef> differences,
                                   const platform::Camera& camera, platform::Vec2 p,
                                   float pixelsPerMillimetre) const;

private:
    bool relaxed_ = false;
    double cooldownUntil_ = -std::numeric_limits<double>::infinity();
    std::optional<platform::Vec2> lastRelease_; // Screen pixels of the last judged release.
    double lastReleaseAt_ = 0.0;

    /// The nearest entry within `reach` screen pixels of `p` whose collider is off (`found`)
    /// or on.
    static std::optional<int> nearest(std::span<const platform::ObjectRef> differences,
                                      const platform::Camera& camera, platform::Vec2 p, float reach,
                                      bool found);
};
