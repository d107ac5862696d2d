// Keyframed animation of local scale, position, colour, alpha and the active flag, in game time
// (at game clock speed 0 every clip holds where it is).
//
// A clip in scene data:
//     {"name": "ButtonClick", "duration": 0.5, "loop": false,
//      "tracks": [{"path": "", "property": "scale", "keys": [[0, 1], [0.25, 1.2], [0.5, 1]]}]}
// - "path": "" animates the animator's own object, "a/b" a descendant of it.
// - "property" and the values after each key's time (seconds from the clip's start):
//     "scale"    1 value (all axes), 2 (x, y) or 3 (x, y, z): local scale;
//     "position" 2 or 3 values: anchoredPosition (x, y) on an object with a RectTransform,
//                else local position (z only with 3 values);
//     "color"    3 (r, g, b) or 4 (r, g, b, a) values, "alpha" 1 value: the colour of the
//                object's Image, else its Text, else its SpriteRenderer;
//     "active"   1 value, non-zero for active.
// - Keys are in time order; values between keys are linear, "active" holds each key's value
//   until the next. Before the first key the first applies, after the last the last.
// - "duration" (= the last key's time) ends the clip, or starts it over with "loop": true.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry_fwd.h"

namespace platform {

struct AnimationTrack {
    enum class Property { Scale, Position, Color, Alpha, Active };
    std::string path;
    Property property = Property::Scale;
    int width = 1;             // Values per key.
    std::vector<float> times;  // Seconds, not decreasing.
    std::vector<float> values; // `width` per key.

    /// The values at time `t`, into `out` (room for `width` floats).
    void sample(float t, float* out) const;
};

struct AnimationClip {
    std::string name;
    float duration = 0; // Seconds of game time.
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

/// Clips are shared, unchanged, by every clone of the object that holds them.
using ClipHandle = std::shared_ptr<const AnimationClip>;

/// Parses one clip; false with `error` set when its shape is wrong.
bool parseAnimationClip(const nlohmann::json& j, AnimationClip& out, std::string& error);
bool readField(const nlohmann::json& j, ClipHandle& out, LoadContext&, std::string& error);

class Engine;

/// The player's wish for less motion, as the game sets it from its settings; off until set.
/// While it is on, clips move and scale nothing: their scale and position tracks hold their
/// last key (the clip's rest pose) while colour, alpha and the active flag play as written, so
/// an entrance or a burst is left with its fade and a beat or a pulse rests. An entrance that
/// only grows (a scale track from half its last key or less, and no colour or alpha track for
/// the same object) fades its object and what lies below it in over that track's time
/// instead, so that it does not appear at once. Behaviours that move things themselves read
/// it to rest, or to jump where they would glide.
void setReducedMotion(Engine& engine, bool reduced);
bool reducedMotion(const Engine& engine);

/// Plays one clip on the objects below a root object.
class ClipPlayer {
public:
    /// Scale and position tracks hold their last key (reduced motion).
    void setStill(bool still) { still_ = still; }
    /// Starts `clip` from its beginning and shows its first frame at once.
    void start(const ClipHandle& clip, SceneObject& root);
    /// Moves on by `seconds` (not in the frame the clip started) and shows the result.
    void advance(float seconds, std::int64_t frame);
    /// Stops where the clip is; a fade in that stands for a growth is finished at once.
    void stop();
    /// Stops and shows the first frame of the clip that played last, if any.
    void rewind();
    bool playing() const { return playing_; }
    float time() const { return time_; }
    const ClipHandle& clip() const { return clip_; }

private:
    /// An object that fades in for a growth it does not show, and its opacity at rest.
    struct Fade {
        ObjectRef object;
        float rest = 1;
        float seconds = 0; // The growth's time.
    };

    void apply();
    void fadeInstead(const AnimationTrack& growth, SceneObject& target);
    void finishFades();

    ClipHandle clip_;
    std::vector<ObjectRef> targets_; // Per track; empty where the path found nothing.
    std::vector<Fade> fades_;
    float time_ = 0;
    std::int64_t startFrame_ = -1;
    bool playing_ = false;
    bool still_ = false;
};

/// Plays its clip from the start every time it is enabled.
class Animator : public Behaviour {
public:
    Animator() = default;
    /// A clone takes the clip, not the playing state.
    Animator(const Animator& other) : Behaviour(other), clip(other.clip) {}

    ClipHandle clip; // = none

    bool playing() const { return player_.playing(); }
    /// Seconds of game time since the clip started (held at its duration once it ended).
    float elapsed() const { return player_.time(); }

    void onEnable() override;
    void onDisable() override { player_.stop(); }
    void update() override;

    static void describe(TypeBuilder<Animator>& t);

private:
    ClipPlayer player_;
};

/// Holds clips by name and plays the one asked for.
class Animation : public Behaviour {
public:
    Animation() = default;
    /// A clone takes the clips, not the playing state.
    Animation(const Animation& other) : Behaviour(other), clips(other.clips) {}

    std::vector<ClipHandle> clips; // The first is the default clip.

    /// Starts the default clip from its start; false when there is none.
    bool play();
    /// Starts the clip of that name from its start, also when it is already playing; false
    /// (and a diagnostic line) when there is no such clip or the object is inactive.
    bool play(std::string_view name);
    void stop() { player_.stop(); }
    /// Stops and puts back what the last clip played changed, as its first frame shows it.
    void rewind() { player_.rewind(); }
    bool isPlaying() const { return player_.playing(); }
    bool isPlaying(std::string_view name) const;

    void update() override;
    void onDisable() override { player_.stop(); }

    static void describe(TypeBuilder<Animation>& t);

private:
    bool playClip(const ClipHandle& clip, std::string_view name);

    ClipPlayer player_;
};

} // namespace platform
