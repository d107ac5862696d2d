// Pictures as textures: one texture per picture file, shared by every sprite that shows it.
//
// A picture is decoded only when something draws it: the first request queues it for a decoder
// thread (the file is read, its PNG chunks checked, and SDL_image decodes it into a surface), a
// later frame makes the texture on the main thread and frees the surface. Until then the sprite is
// simply not drawn, so frames never wait for decoding.
//
// The cache counts the bytes of decoded pixels it holds (surfaces waiting for upload and
// textures, 4 bytes a pixel) and keeps them small:
// - a sprite is drawn from the smallest of its variants (SpriteData::variants) that is at least
//   as large as the sprite on screen on both axes, never from one smaller: a picture is never
//   stretched up from a smaller copy, and sprites drawn at the same scale use copies of the
//   same resolution. A copy less than 1.25 times the drawn size (other than exactly it) gives
//   way to the next larger one: linear filtering blurs a picture shrunk only a little;
// - a texture not drawn for Limits::idleSeconds is dropped;
// - above Limits::softBytes, textures not drawn in the current frame go, least recently drawn
//   first;
// - a decode that would take the total above Limits::hardBytes waits until drawing needs less;
// - once Limits::releaseBytes have been dropped, free memory goes back to the system a little
//   later (the GL driver frees a texture's pixels after the frames that used it).
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/draw/draw_list.h"
#include "platform/services/assets.h"
#include "platform/services/diagnostics.h"

namespace platform::sdl {

/// What the cache holds, for `--stats` and the automation socket.
struct TextureStats {
    std::size_t textureBytes = 0; // Pixels held as textures.
    std::size_t surfaceBytes = 0; // Decoded pixels waiting to become textures.
    std::size_t peakBytes = 0;    // Most of both at once since the start.
    std::size_t textures = 0;
    std::size_t pendingDecodes = 0; // Queued or being decoded.
    std::uint64_t decodes = 0;      // Pictures decoded so far.
    std::uint64_t evictions = 0;    // Textures dropped so far.
    std::uint64_t failures = 0;     // Pictures that could not be decoded.

    std::size_t decodedBytes() const { return textureBytes + surfaceBytes; }
};

class TextureCache {
public:
    struct Limits {
        std::size_t softBytes = std::size_t{32} << 20;
        std::size_t hardBytes = std::size_t{56} << 20;
        double idleSeconds = 5.0; // Seconds of real time without being drawn.
        int decoderThreads = 2;
        double uploadSecondsPerFrame = 0.004; // Texture making per frame beyond the first one.
        std::size_t releaseBytes = std::size_t{8} << 20; // Dropped before memory goes back.
        double releaseDelaySeconds = 1.0;                // From the drop that reached releaseBytes.
        double fitAfterSeconds = 0.2; // Seconds of real time a size holds before it is made.
    };

    TextureCache(SDL_Renderer* renderer, Diagnostics& diagnostics, Limits limits);
    TextureCache(SDL_Renderer* renderer, Diagnostics& diagnostics)
        : TextureCache(renderer, diagnostics, Limits{}) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Starts a frame at `now` seconds of real time.
    void beginFrame(double now);
    /// The texture that draws `sprite` at `drawnWidth` × `drawnHeight` drawable pixels in this
    /// frame; null while it is being decoded or when it cannot be. The pointer is valid until
    /// endFrame().
    SDL_Texture* texture(const SpriteData& sprite, float drawnWidth, float drawnHeight);
    /// The texture that draws `sprite` at exactly `width` × `height` drawable pixels, on whole
    /// pixels: once that size has held for Limits::fitAfterSeconds, the full picture scaled
    /// to that size with an area filter (shrink.h), drawn pixel for pixel; until then, and
    /// whenever the sprite is not drawn smaller than its picture, the same as texture().
    SDL_Texture* fitted(const SpriteData& sprite, int width, int height);
    /// After drawing: makes textures of decoded pictures and drops what is not needed.
    void endFrame();

    /// Every texture asked for in the current frame was there.
    bool frameComplete() const { return frameComplete_; }
    TextureStats stats() const;
    /// Textures made since the start (a new texture may reuse a dropped one's address).
    std::uint64_t texturesMade() const { return made_; }
    /// The picture file a texture of this cache was made from; empty for another texture.
    std::string fileOf(const SDL_Texture* texture) const;
    /// The part of a texture of this cache whose pixels are all opaque (found when it was
    /// decoded); empty for another texture.
    OpaqueArea opaqueArea(const SDL_Texture* texture) const;
    /// Blocks until no decode is queued or running and every result has been taken in; for
    /// tests and benchmarks.
    void waitForDecodes();

    /// The variant (an index into SpriteData::variants) that draws `sprite` at this size, or -1
    /// for the full picture (chooseVariant, draw/sprite_variants.h).
    static int variantFor(const SpriteData& sprite, float drawnWidth, float drawnHeight);

private:
    enum class State { Queued, Decoded, Ready, Failed };
    struct Entry {
        std::string file; // The key: the picture file, or it and the size made (fitted()).
        State state = State::Queued;
        SDL_Surface* surface = nullptr;
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;    // Held now.
        std::size_t estimate = 0; // Expected from the PNG header, while queued.
        OpaqueArea opaque;        // Of the decoded pixels.
        double lastUsed = 0;
        std::uint64_t lastFrame = 0;
    };
    struct Job {
        std::string key;           // The entry's: the file, or the file and the size it is made at.
        std::string file;          // The picture file to decode.
        int width = 0, height = 0; // Pixels to make it; 0: its own size.
    };
    struct Decoded {
        std::string key;
        std::string file;
        bool decoded = false;           // The file was decoded (a failure came after, if any).
        SDL_Surface* surface = nullptr; // Null when decoding failed.
        OpaqueArea opaque;
        std::string error;
    };

    Entry* find(const std::string& file);
    /// Since when a sprite has been asked for at one size, frame after frame (fitted()).
    struct Steady {
        double since = 0;
        std::uint64_t lastFrame = 0;
        bool waits = false; // Nothing showed the sprite when the size came: no copy meanwhile.
    };
    /// The picture file or one of the sprite's variants is a texture now.
    bool anyCopyReady(const SpriteData& sprite);
    /// The texture made last for the picture file at some size, if it is still at hand.
    Entry* readyFit(const std::string& file);
    bool isFailed(const std::string& key);

    /// Queues a decode of `file` (at `width` × `height`, or its own size) as the entry `key`
    /// when the budget allows; false when it must wait.
    bool request(const std::string& key, std::size_t estimate, const std::string& file,
                 int width = 0, int height = 0);
    SDL_Texture* use(Entry& entry);
    void collectResults();
    void upload(Entry& entry);
    void drop(Entry& entry);
    /// Drops least recently drawn textures not drawn in this frame until `total` fits `limit`.
    void evictDownTo(std::size_t limit, std::size_t extra);
    std::size_t heldBytes() const { return textureBytes_ + surfaceBytes_; }
    std::size_t queuedEstimate() const;
    void notePeak();
    void decoderLoop();
    /// Reads and decodes a picture file (on a decoder thread), then shrinks it to `width` ×
    /// `height` when they are not 0.
    static void decode(Decoded& result, int width, int height);

    SDL_Renderer* renderer_;
    Diagnostics* diagnostics_;
    Limits limits_;
    int maxTextureWidth_ = 0, maxTextureHeight_ = 0; // 0: no limit.

    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, Steady> steady_;            // By fitted entry key.
    std::unordered_map<std::string, std::string> lastFitted_;   // Picture file: its last fit.
    std::unordered_map<const SDL_Texture*, OpaqueArea> opaque_; // Of each texture held.
    std::unordered_set<std::string> reportedFiles_;             // Pictures reported as undecodable.
    std::size_t textureBytes_ = 0, surfaceBytes_ = 0, peakBytes_ = 0;
    std::uint64_t decodes_ = 0, evictions_ = 0, failures_ = 0, made_ = 0;
    std::size_t droppedSinceRelease_ = 0; // Bytes of pixels freed since memory went back.
    double releaseAt_ = -1;               // When it goes back next; negative: not due.
    std::uint64_t frame_ = 0;
    double now_ = 0;
    bool frameComplete_ = true;
    bool reportedBudget_ = false;

    // Shared with the decoder threads.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    std::vector<Decoded> results_;
    int busy_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> decoders_;
};

} // namespace platform::sdl
