// The floor of the desktop program's benchmark: a bare SDL program that opens the same window
// with the same renderer and draws exactly what one frame of the program drew, from the draw
// list the program wrote (TWINSIGHT_DRAW_LIST): the same pictures and labels, at the same
// rectangles, clips, colours and flips, in the same order, every frame, with no engine, no
// scene and no decoding thread. Everything is loaded before the first frame. It prints one
// JSON line of timings in the program's own --stats names.
//
// The list, one command a line (what SdlRenderer::describe writes):
//   size W H
//   picture CLIP(x y w h) DST(x y w h) R G B A FLIPX FLIPY FILE[@WxH]
//           (@WxH: the picture shrunk to W x H pixels with the game's own area filter)
//   label CLIP DST R G B A FLIPX FLIPY POINTS BOLD WRAP ALIGN TEXT   (\n and \\ escaped)
//   fill CLIP DST R G B A FLIPX FLIPY
//
// usage: bare_sdl_bench LIST FONT FRAMES
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/backends/sdl/shrink.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Command {
    enum class Kind { Texture, Fill } kind = Kind::Texture;
    SDL_Rect clip{};
    SDL_FRect dst{};
    int r = 255, g = 255, b = 255, a = 255;
    int flip = SDL_FLIP_NONE;
    SDL_Texture* texture = nullptr;
};

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "bare_sdl_bench: %s\n", why.c_str());
    std::exit(1);
}

SDL_Texture* finish(SDL_Renderer* r, SDL_Surface* s, const std::string& what) {
    if (!s)
        fail(what + ": " + SDL_GetError());
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    s = c;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (!t)
        fail(what + ": " + SDL_GetError());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

std::string unescape(const std::string& text) {
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '\\' && k + 1 < text.size()) {
            out += text[k + 1] == 'n' ? '\n' : text[k + 1];
            ++k;
        } else {
            out += text[k];
        }
    }
    return out;
}

// Reads the list, loading each picture and rendering each label once.
class ListReader {
public:
    ListReader(SDL_Renderer* renderer, std::string font) : r_(renderer), font_(std::move(font)) {}
    ~ListReader() {
        for (auto& [_, f] : fonts_)
            TTF_CloseFont(f);
    }

    std::vector<Command> read(const std::string& file) {
        std::ifstream in(file);
        if (!in)
            fail("cannot read " + file);
        std::vector<Command> commands;
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string kind;
            words >> kind;
            if (kind == "size" || kind.empty())
                continue;
            Command c;
            int flipX = 0, flipY = 0;
            words >> c.clip.x >> c.clip.y >> c.clip.w >> c.clip.h >> c.dst.x >> c.dst.y >>
                c.dst.w >> c.dst.h >> c.r >> c.g >> c.b >> c.a >> flipX >> flipY;
            c.flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
            if (kind == "fill") {
                c.kind = Command::Kind::Fill;
            } else if (kind == "picture") {
                std::string path;
                words >> path;
                c.texture = picture(path);
            } else if (kind == "label") {
                int points = 0, bold = 0, wrap = 0, align = 0;
                words >> points >> bold >> wrap >> align;
                std::string text;
                std::getline(words, text);
                c.texture = label(unescape(text.substr(text.empty() ? 0 : 1)), points, bold != 0,
                                  wrap, align);
            } else {
                fail("unknown command: " + line);
            }
            if (!words)
                fail("bad line: " + line);
            commands.push_back(c);
        }
        return commands;
    }

private:
    SDL_Texture* picture(const std::string& path) {
        auto& t = pictures_[path];
        if (t)
            return t;
        const std::size_t at = path.rfind('@');
        int w = 0, h = 0;
        const bool shrunk =
            at != std::string::npos && std::sscanf(path.c_str() + at + 1, "%dx%d", &w, &h) == 2;
        const std::string file = shrunk ? path.substr(0, at) : path;
        SDL_Surface* s = IMG_Load(file.c_str());
        SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(s);
        if (argb && shrunk) {
            SDL_Surface* small = platform::sdl::shrinkSurface(*argb, w, h);
            SDL_FreeSurface(argb);
            argb = small;
        }
        t = finish(r_, argb, path);
        return t;
    }
    SDL_Texture* label(const std::string& text, int points, bool bold, int wrap, int align) {
        auto& t = labels_[{text, points, bold, wrap, align}];
        if (t)
            return t;
        TTF_Font*& f = fonts_[{points, bold}];
        if (!f) {
            f = TTF_OpenFont(font_.c_str(), points);
            if (!f)
                fail(font_ + ": " + TTF_GetError());
            if (bold)
                TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        }
        TTF_SetFontWrappedAlign(f, align);
        t = finish(r_,
                   TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                  static_cast<Uint32>(wrap)),
                   "label " + text);
        return t;
    }

    SDL_Renderer* r_;
    std::string font_;
    std::map<std::string, SDL_Texture*> pictures_;
    std::map<std::tuple<std::string, int, bool, int, int>, SDL_Texture*> labels_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

void drawFrame(SDL_Renderer* r, const std::vector<Command>& commands) {
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_Rect clip{-1, -1, -1, -1};
    for (const Command& c : commands) {
        if (!SDL_RectEquals(&clip, &c.clip)) {
            clip = c.clip;
            SDL_RenderSetClipRect(r, &clip);
        }
        if (c.kind == Command::Kind::Fill) {
            SDL_SetRenderDrawColor(r, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                                   static_cast<Uint8>(c.b), static_cast<Uint8>(c.a));
            SDL_RenderFillRectF(r, &c.dst);
            continue;
        }
        SDL_SetTextureColorMod(c.texture, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                               static_cast<Uint8>(c.b));
        SDL_SetTextureAlphaMod(c.texture, static_cast<Uint8>(c.a));
        if (c.flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(r, c.texture, nullptr, &c.dst);
        else
            SDL_RenderCopyExF(r, c.texture, nullptr, &c.dst, 0.0, nullptr,
                              static_cast<SDL_RendererFlip>(c.flip));
    }
    SDL_RenderPresent(r);
}

} // namespace

int main(int argc, char** argv) {
    const auto started = Clock::now();
    if (argc != 4) {
        std::fprintf(stderr, "usage: bare_sdl_bench LIST FONT FRAMES\n");
        return 2;
    }
    const int frames = std::max(2, std::atoi(argv[3]));

    SDL_Init(SDL_INIT_VIDEO);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 875,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    if (!r)
        fail(SDL_GetError());
    std::vector<Command> commands;
    {
        ListReader reader(r, argv[2]);
        commands = reader.read(argv[1]);
    }

    std::vector<double> frameMs;
    double firstFrameMs = 0;
    auto last = Clock::now();
    for (int k = 0; k < frames; ++k) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        const auto start = Clock::now();
        if (k > 0)
            frameMs.push_back(std::chrono::duration<double, std::milli>(start - last).count());
        last = start;
        drawFrame(r, commands);
        if (k == 0)
            firstFrameMs =
                std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    }

    std::sort(frameMs.begin(), frameMs.end());
    double sum = 0;
    for (double f : frameMs)
        sum += f;
    std::printf("{\"firstFrameMs\":%.2f,\"firstCompleteFrameMs\":%.2f,\"frameMsMean\":%.3f,"
                "\"frameMsMedian\":%.3f,\"frameMsP95\":%.3f,\"frames\":%d,\"commands\":%zu}\n",
                firstFrameMs, firstFrameMs, sum / static_cast<double>(frameMs.size()),
                frameMs[frameMs.size() / 2], frameMs[frameMs.size() * 95 / 100], frames,
                commands.size());
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return 0;
}
