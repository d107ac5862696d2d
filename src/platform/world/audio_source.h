// Audio sources: the model that the audio backend plays. The game starts, restarts, stops and
// mutes a source; the backend watches playSerial() and isPlaying() and plays the clip.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/type_registry_fwd.h"
#include "platform/world/world_system.h"

namespace platform {

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    /// A clone copies the settings; it is not playing.
    AudioSource(const AudioSource& other);

    std::string clip;         // Asset path of the sound file ("sounds/click.wav"); empty: silent.
    bool loop = false;        // Starts again at the end instead of stopping.
    bool mute = false;        // Silences the source without stopping it.
    float volume = 1.0f;      // = 1 // 0 (silent) to 1 (full).
    bool playOnAwake = false; // Starts when its object first becomes active.

    /// Plays the clip from the beginning; a clip that is playing starts again.
    void play();
    void stop();
    /// From play() until stop(), until the source is disabled or its object deactivated, or,
    /// for a clip that does not loop and whose length is known, until that many seconds of
    /// real time have passed.
    bool isPlaying() const;
    /// Counts play() calls: the backend restarts the clip whenever this changes.
    std::uint32_t playSerial() const { return playSerial_; }
    /// The volume the backend applies: 0 while muted, else the volume clamped to 0..1.
    float effectiveVolume() const;

    /// Set by the backend once it has loaded the clip; unknown, a non-looping clip plays until
    /// stopped.
    std::optional<float> clipSeconds;

    void awake() override;
    void onDisable() override;

    static void describe(TypeBuilder<AudioSource>& t);

protected:
    void onAttached() override;
    void onDetached() override;

private:
    WorldSlot slot_;
    std::uint32_t playSerial_ = 0;
    bool playing_ = false;
    double startedAt_ = 0; // Real time of the last play(), seconds.
};

} // namespace platform
