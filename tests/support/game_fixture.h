// The real main scene on the headless backend, with a throwaway asset folder: level pictures
// and difference sprites of known sizes (headers only: nothing is ever decoded headless).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/backends/headless/headless_backend.h"
#include "support/temp_folder.h"

namespace test_support {

struct LevelArt {
    int levels = 3;         // bg/1 ... bg/N
    int sprites = 5;        // obj/N/1 ... for every level
    int spriteWidth = 120;  // Pixels of a difference sprite; 200 pixels a world unit.
    int spriteHeight = 120; // Pixels.
};

class GameFixture {
public:
    explicit GameFixture(const LevelArt& art = {}, int screenWidth = 720, int screenHeight = 1400);
    ~GameFixture();

    platform::HeadlessGame& game() { return *game_; }
    platform::Engine& engine() { return game_->engine(); }
    platform::SettingsStore& store() { return game_->store(); }
    const std::filesystem::path& assets() const { return assets_; }

    /// Loads the main scene (its objects wake) and steps one frame.
    void load();
    /// Shows the game screen as a level start does, steps a frame so the level sets up, then
    /// plays past the level's opening 0.3 s (presses in it are not judged) with the clock put
    /// back to zero. Level 1's first-start coach is taken as seen unless `firstStart`: with it
    /// up, the clock would wait.
    void startLevel(int level, bool firstStart = false);

    /// Where the picture camera "Camera1" (picture 1, the upper one) or "Camera2" (picture 2)
    /// shows reference point (x, y) of its picture's artwork (x from the left edge and y down
    /// from the top of the 720 × 700 picture), from the picture's drawn rectangle: the screen
    /// point a player taps.
    platform::Vec2 screenOfPicturePoint(int picture, float x, float y);
    /// Gives the screen a new size, as a window resize does; the next frame lays out on it.
    void resize(int screenWidth, int screenHeight);
    /// A press in one frame and the release in the next.
    void tap(platform::Vec2 screen) { game_->tap(screen); }

    platform::SceneObject* find(std::string_view path) { return engine().scene().find(path); }
    platform::SceneObject* findAny(std::string_view path) {
        return engine().scene().findIncludingInactive(path);
    }

private:
    TempFolder folder_{"twinsight-game"};
    std::filesystem::path assets_;
    std::unique_ptr<platform::HeadlessGame> game_;
};

} // namespace test_support
