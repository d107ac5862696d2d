// Text labels as textures, with SDL2_ttf and DejaVu Sans. A label is rendered once in white
// for each text, size, weight, wrap width and alignment, and tinted when drawn; a texture not
// drawn for a few seconds is dropped. Its pixels count towards the decoded bytes.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "platform/services/diagnostics.h"
#include "platform/ui/rect_transform.h"

namespace platform::sdl {

class TextCache {
public:
    /// `font` is the TrueType file; when it cannot be opened, one diagnostic line says so and
    /// no text is drawn.
    TextCache(SDL_Renderer* renderer, std::filesystem::path font, Diagnostics& diagnostics);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Label {
        SDL_Texture* texture = nullptr; // Null when nothing can be drawn.
        int width = 0, height = 0;      // Pixels.
    };

    /// The label for `text` with lines `lineHeight` pixels apart, wrapped at `wrapWidth`
    /// pixels (0: only at line breaks), its lines aligned as `alignment` says. Valid until
    /// endFrame().
    Label label(const std::string& text, float lineHeight, bool bold, int wrapWidth,
                Alignment::Horizontal alignment);
    void beginFrame(double now) { now_ = now; }
    /// Drops labels not drawn for a while.
    void endFrame();

    std::size_t bytes() const { return bytes_; }
    std::size_t labels() const { return labels_.size(); }
    /// Textures made since the start (a new texture may reuse a dropped one's address).
    std::uint64_t texturesMade() const { return made_; }

    /// What a label's texture was rendered from (TTF_RenderUTF8_Blended_Wrapped in white).
    struct Source {
        std::string text;
        int pointSize = 0;
        bool bold = false;
        int wrapWidth = 0; // Pixels; 0: only at line breaks.
        Alignment::Horizontal alignment = Alignment::Horizontal::Left;
    };
    /// The source of a texture of this cache; nothing for another texture.
    std::optional<Source> sourceOf(const SDL_Texture* texture) const;

private:
    using Key = std::tuple<std::string, int, bool, int, int>;
    struct Entry {
        Label label;
        std::size_t bytes = 0;
        double lastUsed = 0;
    };
    TTF_Font* font(int pointSize, bool bold);

    SDL_Renderer* renderer_;
    std::filesystem::path file_;
    Diagnostics* diagnostics_;
    bool ready_ = false;
    bool reported_ = false;
    float lineSkipPerPoint_ = 1.0f; // The font's line height per point of size.
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<Key, Entry> labels_;
    std::size_t bytes_ = 0;
    std::uint64_t made_ = 0;
    double now_ = 0;
};

} // namespace platform::sdl
