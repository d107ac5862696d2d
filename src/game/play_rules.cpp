#include "game/play_rules.h"

#include <algorithm>
#include <cmath>

#include "game/controller.h"
#include "keys/store_keys.h"
#include "platform/core/layer_mask.h"
#include "platform/core/scene_object.h"
#include "platform/services/settings_store.h"
#include "platform/world/camera.h"
#include "platform/world/physics.h"

using namespace platform;

PlayRules PlayRules::fromStore(const SettingsStore& store) {
    return PlayRules(store.getString(keys::kRelaxed) == keys::kOn);
}

float PlayRules::clockSeconds(float totalSeconds, float playedSeconds) const {
    return relaxed_ ? playedSeconds : totalSeconds - playedSeconds;
}

int PlayRules::stars(int hintsUsed, int livesLost, float secondsPlayed) const {
    if (relaxed_)
        return std::max(1, 5 - hintsUsed);
    return Controller::starCount(hintsUsed, livesLost, secondsPlayed);
}

bool PlayRules::admits(Vec2 p, double now, float pixelsPerMillimetre) {
    if (!relaxed_)
        return true;
    if (now < cooldownUntil_)
        return false;
    if (lastRelease_ && now - lastReleaseAt_ < kSameTapSeconds &&
        (p - *lastRelease_).length() <= kSameTapMillimetres * pixelsPerMillimetre)
        return false;
    lastRelease_ = p;
    lastReleaseAt_ = now;
    return true;
}

void PlayRules::missed(double now) {
    if (relaxed_)
        cooldownUntil_ = now + kCooldownSeconds;
}

float PlayRules::cooldownLeft(double now) const {
    return static_cast<float>(std::max(0.0, cooldownUntil_ - now));
}

bool PlayRules::onFoundDifference(std::span<const ObjectRef> differences, const Camera& camera,
                                  Vec2 p) const {
    return relaxed_ && nearest(differences, camera, p, 0.0f, true).has_value();
}

std::optional<int> PlayRules::unfoundNear(std::span<const ObjectRef> differences,
                                          const Camera& camera, Vec2 p,
                                          float pixelsPerMillimetre) const {
    if (!relaxed_)
        return std::nullopt;
    return nearest(differences, camera, p, kNearMillimetres * pixelsPerMillimetre, false);
}

std::optional<int> PlayRules::nearest(std::span<const ObjectRef> differences, const Camera& camera,
                                      Vec2 p, float reach, bool found) {
    std::optional<int> best;
    float bestDistance = 0.0f;
    for (std::size_t g = 0; g < differences.size(); ++g) {
        const SceneObject& o = *differences[g];
        const BoxCollider2D* collider = o.get<BoxCollider2D>();
        if (!o.activeInHierarchy() || !collider || collider->enabled() == found ||
            !maskHasLayer(camera.cullingMask, o.layer()))
            continue;
        // The collider's box as this camera shows it, zoomed or not.
        const Bounds box = collider->bounds();
        const Vec3 a = camera.worldToScreenPoint(box.min());
        const Vec3 b = camera.worldToScreenPoint(box.max());
        const float dx = std::max({std::min(a.x, b.x) - p.x, 0.0f, p.x - std::max(a.x, b.x)});
        const float dy = std::max({std::min(a.y, b.y) - p.y, 0.0f, p.y - std::max(a.y, b.y)});
        const float distance = std::hypot(dx, dy);
        if (distance <= reach && (!best || distance < bestDistance)) {
            best = static_cast<int>(g);
            bestDistance = distance;
        }
    }
    return best;
}
