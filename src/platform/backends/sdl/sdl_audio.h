// Sound with SDL2_mixer: plays what the engine's audio sources ask for.
//
// - A looping source plays on the one music stream (streamed from its file) while the stream is
//   free; a second looping source at the same time loops on an effect channel instead.
// - Other sources play their clip on an effect channel; a new play() of a source (its
//   playSerial changes) starts its clip again from the beginning.
// - mute and volume change the volume only, so muted music keeps its place in the tune.
// - Without an audio device the game runs silent; one line on standard error says so.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backends/common/audio_voices.h"

namespace platform {
class Diagnostics;
} // namespace platform

namespace platform::sdl {

constexpr int kEffectChannels = 16;

struct SdlVoice : VoiceBase {
    int channel = -1;   // Effect channel, or -1.
    bool music = false; // Owns the music stream.
};

class SdlAudio final : private AudioVoices<SdlVoice> {
public:
    /// Opens the audio device; on failure the object stays silent.
    explicit SdlAudio(Diagnostics& diagnostics);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool available() const { return open_; }
    /// Clips started so far (music and effects).
    std::uint64_t started() const { return started_; }
    /// Brings the mixer in line with the engine's audio sources; once per frame.
    void update(Engine& engine);
    /// Pauses everything while the window is in the background, and resumes.
    void setPaused(bool paused);

private:
    struct Clip {
        std::optional<std::string> file; // Resolved path; empty when missing.
        Mix_Chunk* chunk = nullptr;
        bool chunkFailed = false;
        std::optional<float> seconds;
    };

    Clip& clip(Engine& engine, const std::string& assetPath);
    Mix_Chunk* chunk(Clip& c);
    void restart(Engine& engine, AudioSource& source, SdlVoice& p) override;
    void stop(SdlVoice& p) override;
    void refresh(AudioSource& source, SdlVoice& p) override;
    bool ownsChannel(const SdlVoice& p) const;

    Diagnostics* diagnostics_;
    bool open_ = false;
    int frequency_ = 0, channels_ = 0;
    Uint16 format_ = 0;
    std::unordered_map<std::string, Clip> clips_;
    std::vector<const AudioSource*> channelOwner_;
    Mix_Music* music_ = nullptr;
    const AudioSource* musicOwner_ = nullptr;
    std::string musicFile_;
    std::uint64_t started_ = 0;
};

} // namespace platform::sdl
