// The real main scene, driven through the menus as a player does: taps on the widgets' screen
// rects, the back key, reloads of the main scene.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "menu/home.h"
#include "platform/ui/animation.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "platform/world/audio_source.h"
#include "support/game_fixture.h"
#include "support/png_fixture.h"

namespace menu_test {

using namespace platform;

class MenuFixture {
public:
    /// `levels` level pictures, one difference sprite each (enough for a level to start).
    explicit MenuFixture(int levels = 3) : fx(test_support::LevelArt{levels, 1}) {}

    test_support::GameFixture fx;

    SettingsStore& store() { return fx.store(); }
    HeadlessGame& game() { return fx.game(); }

    /// Marks levels `from` to `to` as completed, the way the level-complete sequence does.
    void solve(int from, int to, int stars = 3) {
        for (int n = from; n <= to; ++n) {
            store().setString("LevelFinish" + std::to_string(n), "Finish");
            store().setString("LevelUnlock" + std::to_string(n + 1), "Unlock");
            store().setInt("LevelStart" + std::to_string(n), stars);
        }
    }
    /// The state of a player who has started the game before, with this level-list filter.
    void returningPlayer(int filter) {
        store().setInt("once", 1);
        store().setInt("GameButton", filter);
    }

    /// Loads the main scene; its first frame runs every start step.
    void load() { fx.load(); }
    /// Reloads the main scene as a button does, and runs the new scene's first frame.
    void reload() {
        fx.engine().requestSceneLoad(0);
        game().step(); // The load takes effect at the end of this frame.
        game().step();
    }

    Home& home() {
        auto* h = object("/Home").get<Home>();
        EXPECT_NE(h, nullptr);
        return *h;
    }
    SceneObject& object(std::string_view path) {
        SceneObject* o = fx.findAny(path);
        if (!o)
            throw std::runtime_error("no object " + std::string(path)); // Fails the test.
        return *o;
    }
    bool shown(std::string_view path) { return object(path).activeInHierarchy(); }
    std::string text(std::string_view path) { return object(path).get<Text>()->text; }

    /// A tap in the middle of the widget, as a finger would give it.
    void click(std::string_view path) {
        SceneObject& o = object(path);
        ASSERT_TRUE(o.activeInHierarchy()) << path << " is hidden";
        fx.tap(o.get<RectTransform>()->screenRect().center());
    }
    /// Times the "ClickSounds" player was started.
    std::uint32_t clicks() { return object("/ClickSounds").get<AudioSource>()->playSerial(); }

    /// Writes a picture into the asset folder before the scene loads.
    void addSprite(const std::string& path, int w = 64, int h = 64) {
        test_support::writePngHeader(fx.assets() / (path + ".png"), static_cast<std::uint32_t>(w),
                                     static_cast<std::uint32_t>(h));
    }
    void writeConfig(const std::string& json) {
        test_support::writeText(fx.assets() / "config.json", json);
    }
};

} // namespace menu_test
