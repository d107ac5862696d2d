// The floor of the desktop program's benchmark: a bare SDL program that opens the same window
// with the same renderer and draws the same textures as the benchmark scene (both level
// pictures, the difference, the thumbnail, the button, two labels and the plain fills), with
// no engine, no scene and no decoding thread. It prints one JSON line of timings in the
// program's own --stats names.
//
// usage: bare_sdl_bench ASSETS FRAMES
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

SDL_Texture* load(SDL_Renderer* r, const std::string& file) {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) {
        std::fprintf(stderr, "bare_sdl_bench: %s\n", IMG_GetError());
        std::exit(1);
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SDL_Texture* label(SDL_Renderer* r, TTF_Font* font, const char* text, int& w, int& h) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    return t;
}

void fill(SDL_Renderer* r, SDL_FRect rect, Uint8 v, Uint8 a = 255) {
    SDL_SetRenderDrawColor(r, v, v, v, a);
    SDL_RenderFillRectF(r, &rect);
}

} // namespace

int main(int argc, char** argv) {
    const auto started = Clock::now();
    if (argc != 3) {
        std::fprintf(stderr, "usage: bare_sdl_bench ASSETS FRAMES\n");
        return 2;
    }
    const std::string assets = argv[1];
    const int frames = std::max(2, std::atoi(argv[2]));

    SDL_Init(SDL_INIT_VIDEO);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 875,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!window || !r) {
        std::fprintf(stderr, "bare_sdl_bench: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* bg = load(r, assets + "/bg/1.png");
    SDL_Texture* thumb = load(r, assets + "/small/bg/1.png");
    SDL_Texture* obj = load(r, assets + "/obj/1.png");
    SDL_Texture* button = load(r, assets + "/ui/button.png");
    TTF_Font* title = TTF_OpenFont((assets + "/fonts/DejaVuSans.ttf").c_str(), 32);
    TTF_Font* small = TTF_OpenFont((assets + "/fonts/DejaVuSans.ttf").c_str(), 24);
    int tw = 0, th = 0, nw = 0, nh = 0;
    SDL_Texture* titleLabel = label(r, title, "Twinsight", tw, th);
    SDL_Texture* nextLabel = label(r, small, "Next", nw, nh);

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

        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        const SDL_FRect full{0, 0, 450, 875};
        SDL_SetTextureColorMod(obj, 128, 128, 128);
        SDL_SetTextureAlphaMod(obj, 255);
        SDL_RenderCopyF(r, obj, nullptr, &full);
        const SDL_Rect upper{0, 0, 450, 437}, lower{0, 437, 450, 438};
        const SDL_FRect upperPicture{0, 0, 450, 437.5f}, lowerPicture{0, 437.5f, 450, 437.5f};
        SDL_RenderSetClipRect(r, &upper);
        SDL_RenderCopyF(r, bg, nullptr, &upperPicture);
        const SDL_FRect difference{81.25f, 387.5f, 62.5f, 62.5f};
        SDL_SetTextureColorMod(obj, 255, 255, 0);
        SDL_SetTextureAlphaMod(obj, 128);
        SDL_RenderCopyF(r, obj, nullptr, &difference);
        SDL_RenderSetClipRect(r, &lower);
        SDL_RenderCopyF(r, bg, nullptr, &lowerPicture);
        SDL_RenderSetClipRect(r, nullptr);

        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        fill(r, {0, 0, 450, 62.5f}, 0x20);
        const SDL_FRect titleAt{225 - tw / 2.0f, 31 - th / 2.0f, float(tw), float(th)};
        SDL_RenderCopyF(r, titleLabel, nullptr, &titleAt);
        const SDL_FRect thumbAt{12.5f, 450, 90, 87.5f};
        SDL_RenderCopyF(r, thumb, nullptr, &thumbAt);
        fill(r, {312.5f, 500, 125, 250}, 0);
        fill(r, {312.5f, 500, 125, 250}, 255);
        fill(r, {0, 775, 450, 100}, 0x30);
        const SDL_FRect buttonAt{18.75f, 787.5f, 187.5f, 75};
        SDL_SetTextureColorMod(button, 51, 153, 255);
        SDL_RenderCopyF(r, button, nullptr, &buttonAt);
        SDL_SetTextureColorMod(nextLabel, 0, 0, 0);
        const SDL_FRect nextAt{112 - nw / 2.0f, 825 - nh / 2.0f, float(nw), float(nh)};
        SDL_RenderCopyF(r, nextLabel, nullptr, &nextAt);
        fill(r, {243.75f, 787.5f, 187.5f, 75}, 199, 128);
        SDL_RenderPresent(r);
        if (k == 0)
            firstFrameMs = msSince(started);
    }

    std::sort(frameMs.begin(), frameMs.end());
    double sum = 0;
    for (double f : frameMs)
        sum += f;
    std::printf("{\"firstFrameMs\":%.2f,\"firstCompleteFrameMs\":%.2f,\"frameMsMean\":%.3f,"
                "\"frameMsMedian\":%.3f,\"frameMsP95\":%.3f,\"frames\":%d}\n",
                firstFrameMs, firstFrameMs, sum / static_cast<double>(frameMs.size()),
                frameMs[frameMs.size() / 2], frameMs[frameMs.size() * 95 / 100], frames);
    TTF_CloseFont(title);
    TTF_CloseFont(small);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return 0;
}
