#include "platform/ui/animation.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "platform/world/sprite_renderer.h"

namespace platform {

namespace {

/// Where an engine keeps the reduced-motion wish: a system that joins no step of the frame.
class MotionPreference : public EngineSystem {
public:
    bool reduced = false;
};

} // namespace

void setReducedMotion(Engine& engine, bool reduced) {
    auto* preference = engine.system<MotionPreference>();
    if (!preference) {
        auto added = std::make_unique<MotionPreference>();
        preference = added.get();
        engine.addSystem(std::move(added));
    }
    preference->reduced = reduced;
}

bool reducedMotion(const Engine& engine) {
    const auto* preference = engine.system<MotionPreference>();
    return preference && preference->reduced;
}

namespace {

using nlohmann::json;
using Property = AnimationTrack::Property;

// Ties a property name in the data to its enum value and to the number of values a key may hold,
// not counting the time in front of them.
struct PropertyShape {
    const char* name;
    Property property;
    int minWidth, maxWidth;
};

// parseTrack accepts the widths given here, and ClipPlayer::apply must cope with each of them: a
// width above 4 would overrun its sample buffer.
constexpr PropertyShape kProperties[] = {
    {"scale", Property::Scale, 1, 3},   {"position", Property::Position, 2, 3},
    {"color", Property::Color, 3, 4},   {"alpha", Property::Alpha, 1, 1},
    {"active", Property::Active, 1, 1},
};

// Makes a misspelt key an error instead of a setting that silently keeps its default. It does not
// ask for any key to be present; callers check the required ones themselves.
bool onlyKeys(const json& j, std::initializer_list<const char*> allowed, const char* what,
              std::string& error) {
    for (const auto& item : j.items()) {
        // A named copy: clang 14 cannot capture a structured binding in a lambda.
        const std::string& key = item.key();
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; })) {
            error = "unknown key '" + key + "' in " + what;
            return false;
        }
    }
    return true;
}

// The finite test comes after the narrowing to float, so a number that fits a double but turns
// infinite as a float is refused too. `out` may already be overwritten when this returns false.
bool finiteNumber(const json& j, float& out) {
    if (!j.is_number())
        return false;
    out = static_cast<float>(j.get<double>());
    return std::isfinite(out);
}

// On failure `track` may be half filled, so the caller has to drop it. The message names the track
// or key only; parseAnimationClip puts the clip's label in front.
bool parseTrack(const json& j, AnimationTrack& track, std::string& error) {
    if (!j.is_object()) {
        error = "expected a track {\"path\", \"property\", \"keys\"}, got " + j.dump();
        return false;
    }
    if (!onlyKeys(j, {"path", "property", "keys"}, "a track", error))
        return false;
    if (auto it = j.find("path"); it != j.end()) {
        if (!it->is_string()) {
            error = "a track's 'path' is a string (\"\" for the animated object itself)";
            return false;
        }
        track.path = it->get<std::string>();
    }
    const auto property = j.find("property");
    if (property == j.end() || !property->is_string()) {
        error = "a track needs a 'property': scale, position, color, alpha or active";
        return false;
    }
    const std::string name = property->get<std::string>();
    const auto shape = std::find_if(std::begin(kProperties), std::end(kProperties),
                                    [&](const PropertyShape& p) { return name == p.name; });
    if (shape == std::end(kProperties)) {
        error = "unknown property '" + name + "' (scale, position, color, alpha or active)";
        return false;
    }
    track.property = shape->property;
    const auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array() || keys->empty()) {
        error = "the '" + name + "' track needs 'keys': [[time, value...], ...]";
        return false;
    }
    // From here on, values holds exactly `width` floats for each entry of times, which is what
    // sample's indexing counts on.
    track.times.clear();
    track.values.clear();
    for (std::size_t k = 0; k < keys->size(); ++k) {
        const json& key = (*keys)[k];
        const std::string where = "key " + std::to_string(k) + " of the '" + name + "' track";
        // The first element is the time, so [0.25, 1.2] has width 1. Anything but an array gives
        // -1, below every minWidth, so the one range test refuses it as well.
        const int width = key.is_array() ? static_cast<int>(key.size()) - 1 : -1;
        if (width < shape->minWidth || width > shape->maxWidth) {
            error =
                where + ": expected [time, " + std::to_string(shape->minWidth) +
                (shape->minWidth == shape->maxWidth ? ""
                                                    : " to " + std::to_string(shape->maxWidth)) +
                " values], got " + key.dump();
            return false;
        }
        // The first key sets the width for the track. A [0, 1] followed by [0.5, 1, 2] would shift
        // the values of all later keys, because sample finds key k at k * width.
        if (k > 0 && width != track.width) {
            error = where + ": every key of a track has the same number of values";
            return false;
        }
        track.width = width;
        float time = 0;
        // Equal times are allowed and make a jump: with keys [0, 0], [0.5, 1], [0.5, 3], [1, 3]
        // the value climbs to 1 and is 3 from 0.5 on.
        if (!finiteNumber(key[0], time) || time < 0 ||
            (!track.times.empty() && time < track.times.back())) {
            error = where + ": the time is a number of seconds from 0, not before the last key's";
            return false;
        }
        track.times.push_back(time);
        for (int v = 1; v <= width; ++v) {
            float value = 0;
            if (!finiteNumber(key[static_cast<std::size_t>(v)], value)) {
                error = where + ": expected numbers, got " + key.dump();
                return false;
            }
            track.values.push_back(value);
        }
    }
    return true;
}

/// The colour an animation changes on `o`: its Image's, else its Text's, else its sprite's.
Color* colorOf(SceneObject& o) {
    // The pointer returned leads into the component itself, so the caller changes the live colour
    // through it. An object with both an Image and a Text has only its Image coloured.
    if (auto* image = o.get<Image>())
        return &image->color;
    if (auto* text = o.get<Text>())
        return &text->color;
    if (auto* sprite = o.get<SpriteRenderer>())
        return &sprite->color;
    return nullptr;
}

/// A scale track that grows its object from half its rest size or less: an entrance.
bool grows(const AnimationTrack& track) {
    if (track.property != Property::Scale || track.times.size() < 2)
        return false;
    const auto w = static_cast<std::size_t>(track.width);
    const std::size_t last = (track.times.size() - 1) * w;
    for (std::size_t v = 0; v < w; ++v)
        if (!(track.values[v] <= 0.5f * track.values[last + v]))
            return false;
    return true;
}

/// Whether `clip` changes the colour or opacity of the object at `path` itself.
bool fades(const AnimationClip& clip, const std::string& path) {
    return std::any_of(clip.tracks.begin(), clip.tracks.end(), [&](const AnimationTrack& t) {
        return t.path == path && (t.property == Property::Alpha || t.property == Property::Color);
    });
}

} // namespace

// --- clips -------------------------------------------------------------------------------------

void AnimationTrack::sample(float t, float* out) const {
    const auto w = static_cast<std::size_t>(width);
    // Needs at least one key, or the subtraction wraps around; parseTrack refuses an empty list.
    const std::size_t last = times.size() - 1;
    // Values lie flat, key after key: with width 3, key 2 starts at index 6.
    const auto copyKey = [&](std::size_t k) { std::copy_n(values.begin() + k * w, w, out); };
    // The two end tests also leave t strictly between the first and the last time, so key k + 1
    // exists further down.
    if (t <= times.front()) {
        copyKey(0);
        return;
    }
    if (t >= times.back()) {
        copyKey(last);
        return;
    }
    // The key at or before t; the next key lies strictly after it.
    const std::size_t k =
        static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin()) -
        1;
    // A flag must not be blended: going from 1 to 0 would give fractions, which apply reads as
    // active, and the step at each key would be lost.
    if (property == Property::Active) {
        copyKey(k);
        return;
    }
    // The divisor is above 0 even with equal key times, since times[k] <= t < times[k + 1]. For
    // keys 1.2 at 0.25 and 1 at 0.5, t = 0.375 gives f = 0.5 and the value 1.1.
    const float f = (t - times[k]) / (times[k + 1] - times[k]);
    for (std::size_t v = 0; v < w; ++v) {
        const float a = values[k * w + v];
        const float b = values[(k + 1) * w + v];
        out[v] = a + (b - a) * f;
    }
}

// Builds a local clip and moves it out only at the end, so a failed parse leaves `out` as it was.
bool parseAnimationClip(const json& j, AnimationClip& out, std::string& error) {
    if (!j.is_object()) {
        error = "expected an animation clip {\"name\", \"duration\", \"loop\", \"tracks\"}, got " +
                j.dump();
        return false;
    }
    if (!onlyKeys(j, {"name", "duration", "loop", "tracks"}, "an animation clip", error))
        return false;
    AnimationClip clip;
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string()) {
            error = "a clip's 'name' is a string";
            return false;
        }
        clip.name = it->get<std::string>();
    }
    // The name is read before the other fields so that their messages can say which clip is wrong.
    const std::string label = clip.name.empty() ? "a clip" : "clip '" + clip.name + "'";
    if (auto it = j.find("loop"); it != j.end()) {
        if (!it->is_boolean()) {
            error = label + ": 'loop' is true or false";
            return false;
        }
        clip.loop = it->get<bool>();
    }
    const auto tracks = j.find("tracks");
    if (tracks == j.end() || !tracks->is_array()) {
        error = label + " needs 'tracks': [...]";
        return false;
    }
    // Becomes the latest key time over all tracks. Each track's last key is its latest, and an
    // empty track list leaves 0.
    float lastKey = 0;
    for (const json& t : *tracks) {
        AnimationTrack track;
        if (!parseTrack(t, track, error)) {
            error = label + ": " + error;
            return false;
        }
        lastKey = std::max(lastKey, track.times.back());
        clip.tracks.push_back(std::move(track));
    }
    // The default, replaced when the data gives a duration. That one may differ from the last key:
    // a shorter one cuts the later keys off, a longer one holds the last values until the end.
    clip.duration = lastKey;
    if (auto it = j.find("duration"); it != j.end())
        if (!finiteNumber(*it, clip.duration) || clip.duration < 0) {
            error = label + ": 'duration' is a number of seconds, 0 or more";
            return false;
        }
    // advance wraps the time with fmod by the duration, and a divisor of 0 would make the time
    // NaN.
    if (clip.loop && clip.duration <= 0) {
        error = label + ": a looping clip needs a duration above 0";
        return false;
    }
    out = std::move(clip);
    return true;
}

// The clip can be changed only while it is parsed here; the handle then points to const, since
// clones share it.
bool readField(const json& j, ClipHandle& out, LoadContext&, std::string& error) {
    auto clip = std::make_shared<AnimationClip>();
    if (!parseAnimationClip(j, *clip, error))
        return false;
    out = std::move(clip);
    return true;
}

// --- ClipPlayer --------------------------------------------------------------------------------

void ClipPlayer::start(const ClipHandle& clip, SceneObject& root) {
    finishFades(); // A restart begins from the rest opacity, not from the middle of a fade.
    clip_ = clip;
    time_ = 0;
    startFrame_ = root.engine().time().frameCount;
    targets_.clear();
    playing_ = clip_ != nullptr;
    if (!clip_)
        return;
    for (const AnimationTrack& track : clip_->tracks) {
        SceneObject* target = track.path.empty() ? &root : root.findChild(track.path);
        if (!target)
            root.engine().diagnoseOnce("the animation '" + clip_->name + "' of '" + root.path() +
                                       "' animates '" + track.path + "', which is not below it");
        targets_.push_back(target ? target->ref() : ObjectRef());
        if (target && still_ && grows(track) && !fades(*clip_, track.path))
            fadeInstead(track, *target);
    }
    apply();
    if (!clip_->loop && clip_->duration <= 0)
        playing_ = false;
}

void ClipPlayer::advance(float seconds, std::int64_t frame) {
    if (!playing_ || frame == startFrame_)
        return;
    time_ += seconds;
    // The remainder is kept, so a loop does not drift: with duration 0.5, a step of 0.1 from 0.45
    // gives 0.55 and continues at 0.05.
    if (clip_->loop) {
        time_ = std::fmod(time_, clip_->duration);
    } else if (time_ >= clip_->duration) {
        // A step that overshoots still lands exactly on the end, and apply below shows that pose
        // once before later calls return early.
        time_ = clip_->duration;
        playing_ = false;
    }
    apply();
}

void ClipPlayer::stop() {
    playing_ = false;
    finishFades();
}

void ClipPlayer::fadeInstead(const AnimationTrack& growth, SceneObject& target) {
    std::vector<SceneObject*> below{&target};
    while (!below.empty()) {
        SceneObject* o = below.back();
        below.pop_back();
        for (int k = 0; k < o->childCount(); ++k)
            below.push_back(o->child(k));
        if (const Color* c = colorOf(*o))
            fades_.push_back({o->ref(), c->a, growth.times.back()});
    }
}

void ClipPlayer::finishFades() {
    for (const Fade& f : fades_)
        if (SceneObject* o = f.object.get())
            if (Color* c = colorOf(*o))
                c->a = f.rest;
    fades_.clear();
}

void ClipPlayer::rewind() {
    finishFades();
    playing_ = false;
    if (!clip_)
        return;
    time_ = 0;
    apply();
}

void ClipPlayer::apply() {
    // Tracks may switch objects off, clip included; the clip is held while they run.
    const ClipHandle clip = clip_;
    float v[4] = {};
    for (std::size_t k = 0; k < clip->tracks.size() && k < targets_.size(); ++k) {
        SceneObject* target = targets_[k].get();
        if (!target)
            continue;
        const AnimationTrack& track = clip->tracks[k];
        const bool moves =
            track.property == Property::Scale || track.property == Property::Position;
        track.sample(still_ && moves && !track.times.empty() ? track.times.back() : time_, v);
        switch (track.property) {
        case Property::Scale: {
            const Vec3 s = target->localScale();
            target->setLocalScale(track.width == 1   ? Vec3{v[0], v[0], v[0]}
                                  : track.width == 2 ? Vec3{v[0], v[1], s.z}
                                                     : Vec3{v[0], v[1], v[2]});
            break;
        }
        case Property::Position:
            if (RectTransform* rect = rectOf(*target)) {
                rect->anchoredPosition = {v[0], v[1]};
            } else {
                const Vec3 p = target->localPosition();
                target->setLocalPosition({v[0], v[1], track.width == 3 ? v[2] : p.z});
            }
            break;
        case Property::Color:
        case Property::Alpha: {
            Color* c = colorOf(*target);
            if (!c) {
                target->engine().diagnoseOnce("the animation '" + clip->name +
                                              "' changes the colour of '" + target->path() +
                                              "', which has no Image, Text or SpriteRenderer");
                break;
            }
            if (track.property == Property::Alpha) {
                c->a = v[0];
            } else {
                c->r = v[0];
                c->g = v[1];
                c->b = v[2];
                if (track.width == 4)
                    c->a = v[3];
            }
            break;
        }
        case Property::Active:
            target->setActive(v[0] != 0.0f);
            break;
        }
    }
    for (const Fade& f : fades_)
        if (SceneObject* o = f.object.get())
            if (Color* c = colorOf(*o))
                c->a = f.rest * (f.seconds > 0 ? std::clamp(time_ / f.seconds, 0.0f, 1.0f) : 1.0f);
    if (!playing_)
        finishFades();
}

// --- Animator ----------------------------------------------------------------------------------

void Animator::onEnable() {
    player_.setStill(reducedMotion(engine()));
    if (clip)
        player_.start(clip, object());
}

void Animator::update() {
    player_.setStill(reducedMotion(engine()));
    player_.advance(time().deltaTime, time().frameCount);
}

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("clip", &Animator::clip);
}

// --- Animation ---------------------------------------------------------------------------------

bool Animation::play() {
    // A null first entry counts as no clip; later entries are not tried in its place.
    if (clips.empty() || !clips.front()) {
        engine().diagnoseOnce("the Animation of '" + object().path() + "' has no clip to play");
        return false;
    }
    return playClip(clips.front(), clips.front()->name);
}

bool Animation::play(std::string_view name) {
    // The first match wins. Names are unique when the list comes from scene data, but code can
    // fill the public list as it likes.
    for (const ClipHandle& c : clips)
        if (c && c->name == name)
            return playClip(c, name);
    engine().diagnoseOnce("the Animation of '" + object().path() + "' has no clip named '" +
                          std::string(name) + "'");
    return false;
}

bool Animation::playClip(const ClipHandle& clip, std::string_view name) {
    if (!isActiveAndEnabled()) {
        engine().diagnoseOnce("the Animation of '" + object().path() + "' cannot play '" +
                              std::string(name) + "' while it is inactive or disabled");
        return false;
    }
    player_.setStill(reducedMotion(engine()));
    player_.start(clip, object());
    return true;
}

bool Animation::isPlaying(std::string_view name) const {
    // The player keeps its clip after the end, so the name alone would also match a finished clip.
    return player_.playing() && player_.clip() && player_.clip()->name == name;
}

void Animation::update() {
    player_.setStill(reducedMotion(engine()));
    player_.advance(time().deltaTime, time().frameCount);
}

void Animation::describe(TypeBuilder<Animation>& t) {
    // Uses a reader of its own because names must be checked across the whole list: play by name
    // would never reach the second of two equal ones. It fills a local list, so an error leaves
    // the component's clips unchanged.
    t.field("clips", std::function<bool(Animation&, const json&, LoadContext&, std::string&)>(
                         [](Animation& a, const json& j, LoadContext& ctx, std::string& error) {
                             std::vector<ClipHandle> clips;
                             if (!readField(j, clips, ctx, error))
                                 return false;
                             // Compares each pair once. Two clips without a name clash as well.
                             for (std::size_t x = 0; x < clips.size(); ++x)
                                 for (std::size_t y = 0; y < x; ++y)
                                     if (clips[x]->name == clips[y]->name) {
                                         error = "two clips are named '" + clips[x]->name + "'";
                                         return false;
                                     }
                             a.clips = std::move(clips);
                             return true;
                         }));
}

} // namespace platform
