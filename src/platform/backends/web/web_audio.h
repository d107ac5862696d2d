// Sound in the browser: each playing audio source is one voice of the page's Web Audio player
// (web_library.js), which fetches and decodes the clip on its first use.
//
// - A new play() of a source (its playSerial changes) starts its clip again from the start; a
//   source that stops playing, or goes, stops its voice.
// - mute and volume change the voice's volume only, so muted music keeps its place in the tune.
// - The page starts sound at the first touch, click or key (browsers allow no sound before).
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/core/object_ref.h"

namespace platform {
class AudioSource;
class Engine;
} // namespace platform

namespace platform::web {

class WebAudio {
public:
    /// Brings the voices in line with the engine's audio sources; once per frame.
    void update(Engine& engine);
    /// The page reported the length of a voice's clip, seconds.
    void clipLength(int voice, float seconds);
    std::uint64_t started() const { return started_; }

private:
    struct Voice {
        ObjectRef owner; // The source's object, to tell a new source at the same address.
        AudioSource* source = nullptr;
        int id = 0;
        std::uint32_t serial = 0; // The playSerial last acted on.
        bool playing = false;
        float volume = -1; // Last sent.
        bool seen = false;
    };

    void stop(Voice& v);

    std::unordered_map<const AudioSource*, Voice> voices_;
    int nextId_ = 1;
    std::uint64_t started_ = 0;
};

} // namespace platform::web
