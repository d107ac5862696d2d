// Every control a player can press measures at least 9 mm on its shorter side, on every shape
// of the table: phones upright and on their side, a small phone, tablets and the desktop
// window, each at its own density (96 dpi per CSS pixel times the device scale); the house
// adverts over the game too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "game/controller.h"
#include "keys/store_keys.h"
#include "menu/home.h"
#include "menu/my_pictures.h"
#include "menu_fixture.h"
#include "platform/backends/house_ads/house_ads.h"
#include "platform/core/ads_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"
#include "support/screen_shapes.h"
#include "view/picture_viewer.h"
#include "view/pinch_zoom.h"

namespace menu_test {
namespace {

constexpr float kMinTargetMm = 9.0f;
constexpr const char* kUnit = "pub-1/0123456789"; // Any advert unit of the right form.

using test_support::ScreenShape;
const std::vector<ScreenShape>& kShapes = test_support::kScreenShapes;

// Text as small as 11 CSS pixels, the least that reads: its line in millimetres. The same font
// throughout, so a line at least this tall has a cap height at least that of 11-pixel text.
constexpr float kMinTextMm = 11.0f * 25.4f / 96.0f;

struct Control {
    std::string path;
    float shorterMm;
};

struct Label {
    std::string path;
    float lineMm;
};

/// Where a walk over the screen starts: the screen on top (a dialog covers what lies under it,
/// which takes no press), or every root.
std::vector<SceneObject*> under(MenuFixture& m, SceneObject* top) {
    if (top)
        return {top};
    std::vector<SceneObject*> roots;
    for (const auto& root : m.fx.engine().scene().roots())
        roots.push_back(root.get());
    return roots;
}

/// Calls `visit` with every object shown on the screen now (active in the hierarchy).
template <class Visit>
void eachShown(MenuFixture& m, SceneObject* top, Visit visit) {
    std::vector<SceneObject*> stack = under(m, top);
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy())
            continue;
        for (int k = 0; k < o->childCount(); ++k)
            stack.push_back(o->child(k));
        visit(*o);
    }
}

/// Every text shown on the screen now, with its line height in millimetres.
std::vector<Label> labels(MenuFixture& m, float pixelsPerMm, SceneObject* top) {
    std::vector<Label> out;
    eachShown(m, top, [&](SceneObject& o) {
        const Text* text = o.get<Text>();
        const RectTransform* rect = o.get<RectTransform>();
        if (!text || !text->enabled() || text->text.empty() || !rect || rect->rect().height <= 0)
            return;
        const float pixelsPerUnit = rect->screenRect().height / rect->rect().height;
        out.push_back({o.path(), text->fontSize * pixelsPerUnit / pixelsPerMm});
    });
    return out;
}

/// Every button shown and pressable on the screen now, with its shorter side in millimetres.
std::vector<Control> controls(MenuFixture& m, float pixelsPerMm, SceneObject* top) {
    std::vector<Control> out;
    eachShown(m, top, [&](SceneObject& o) {
        const Button* button = o.get<Button>();
        const RectTransform* rect = o.get<RectTransform>();
        if (!button || !button->enabled() || !rect)
            return;
        const Rect r = rect->screenRect();
        out.push_back({o.path(), std::min(r.width, r.height) / pixelsPerMm});
    });
    return out;
}

/// The shown buttons under `top` (and with `images` the shown images too) that reach past the
/// screen's edges; what a scroll view's mask clips is left out, since it scrolls into view.
std::vector<std::string> pastTheEdges(MenuFixture& m, SceneObject* top, bool images) {
    const ScreenSize screen = m.fx.engine().device().screenSize();
    const float width = static_cast<float>(screen.width),
                height = static_cast<float>(screen.height);
    std::vector<std::string> out;
    eachShown(m, top, [&](SceneObject& o) {
        const RectTransform* rect = o.get<RectTransform>();
        if (!rect || !(o.get<Button>() || (images && o.get<Image>())))
            return;
        for (const SceneObject* up = o.parent(); up; up = up->parent())
            if (up->get<RectMask>())
                return;
        constexpr float kSlack = 0.5f; // Screen pixels of rounding.
        const Rect r = rect->screenRect();
        if (r.x < -kSlack || r.y < -kSlack || r.x + r.width > width + kSlack ||
            r.y + r.height > height + kSlack)
            out.push_back(o.path());
    });
    return out;
}

/// Whether two screen rectangles share no pixel.
bool apart(const Rect& a, const Rect& b) {
    return b.x + b.width <= a.x || a.x + a.width <= b.x || b.y + b.height <= a.y ||
           a.y + a.height <= b.y;
}

/// Where a world sprite is drawn by the main camera, in screen pixels.
Rect onScreen(MenuFixture& m, const SceneObject& o) {
    const Bounds b = o.get<SpriteRenderer>()->bounds();
    const Camera& camera = *mainCamera(m.fx.engine());
    const Vec3 low = camera.worldToScreenPoint(b.min()), high = camera.worldToScreenPoint(b.max());
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

TEST(TargetAndTextSize, EveryControlIs9MillimetresAndEveryTextReadsAt11CssPixels) {
    for (const ScreenShape& shape : kShapes) {
        MenuFixture m;
        const float ppmm = static_cast<float>(shape.scale) * 96.0f / 25.4f;
        m.fx.resize(shape.cssWidth * shape.scale, shape.cssHeight * shape.scale);
        m.fx.engine().device().setPixelsPerMillimetre(ppmm);
        m.solve(1, 2); // Solved cells carry their viewer button.
        m.load();
        std::vector<std::pair<std::string, std::vector<Control>>> seen;
        std::vector<std::pair<std::string, std::vector<Label>>> read;
        const auto look = [&](const char* screen, SceneObject* top = nullptr) {
            m.game().step();
            seen.emplace_back(screen, controls(m, ppmm, top));
            read.emplace_back(screen, labels(m, ppmm, top));
            // On the game screen the lives and the ticks as well as the buttons.
            const bool game = std::string_view(screen) == "game";
            EXPECT_EQ(pastTheEdges(m, top, game), std::vector<std::string>{})
                << shape.name << ", " << screen << ": past the screen's edges";
            EXPECT_FALSE(seen.back().second.empty()) << shape.name << ", " << screen;
            EXPECT_FALSE(read.back().second.empty()) << shape.name << ", " << screen;
        };
        look("start screen");
        m.object("/HomeMain/ExitScreen").setActive(true); // As the back key opens it.
        look("exit dialog", &m.object("/HomeMain/ExitScreen"));
        m.object("/HomeMain/ExitScreen").setActive(false);
        m.click("menu");
        look("menu panel", &m.object("/HomeMain/worldList"));
        m.click("worldList/Panel/Settings");
        look("settings", &m.object("/HomeMain/SettingScreen"));
        m.click("SettingScreen/Panel/Back"); // Reloads the scene with the menu panel shown.
        m.game().step();
        m.game().step();
        m.click("worldList/Panel/Close");
        m.game().step();
        m.click("levels");
        m.game().step();
        ASSERT_TRUE(m.shown("/HomeMain/HomeScreen")) << shape.name;
        look("level list", &m.object("/HomeMain/HomeScreen"));
        {
            // A solved level's magnifier opens the viewer; its bar lies over the picture.
            m.click("HomeScreen/world/bunch/1/Cell0/View");
            m.game().step();
            ASSERT_TRUE(m.shown("/HomeMain/ViewerScreen")) << shape.name;
            look("picture viewer", &m.object("/HomeMain/ViewerScreen"));
            const Rect bar =
                m.object("/HomeMain/ViewerScreen/Bar").get<RectTransform>()->screenRect();
            const Rect caption = m.object("/HomeMain/Viewer/CaptionCam").get<Camera>()->pixelRect();
            const auto& viewer = *m.object("/HomeMain/PictureViewer").get<PictureViewer>();
            const Rect picture = onScreen(m, viewer.picture->object());
            for (const auto& [name, r] : {std::pair{"bar", bar}, std::pair{"caption", caption}})
                EXPECT_TRUE(apart(picture, r)) << shape.name << ": the picture under the " << name;
            m.click("ViewerScreen/Bar/Close");
            m.game().step();
        }
        m.click("HomeScreen/Help");
        m.game().step();
        ASSERT_TRUE(m.shown("/HomeMain/HelpScreen")) << shape.name;
        look("tutorial", &m.object("/HomeMain/HelpScreen"));
        {
            // MY PICTURES is laid out for every shape. The tutorial lies over the list here:
            // it is opened as its button does.
            m.object("/MyPictures").get<MyPictures>()->OpenButton(keys::kFromLevelList);
            const char* own = "/HomeMain/MyPicturesScreen";
            look("my pictures", &m.object(own));
            m.object(std::string(own) + "/Choose/Panel/Empty").setActive(true);
            for (const char* screen : {"Choose", "Making", "Made"}) {
                SceneObject& s = m.object(std::string(own) + "/" + screen);
                s.setActive(true);
                look(screen, &s);
                s.setActive(false);
            }
        }
        m.fx.startLevel(1);
        look("game");
        // The pictures leave the bars, or the rails, whole: no control lies over them.
        for (const char* name : {"Camera1", "Camera2"}) {
            const Rect picture = m.object(name).get<Camera>()->pixelRect();
            for (const char* bar : {"GameCanvas/Header", "GameCanvas/Footer"}) {
                const Rect b = m.object(bar).get<RectTransform>()->screenRect();
                EXPECT_TRUE(apart(picture, b)) << shape.name << ": " << name << " under " << bar;
            }
        }
        auto& controller = *m.object("/GameScreen/Controller").get<Controller>();
        controller.PauseButton();
        look("pause dialog", &m.object("/GameScreen/GameCanvas/PauseScreen"));
        controller.ResumeButton();
        for (const char* dialog : {"AdPopUpScreen", "NotLoaded", "LevelCompleted", "GameOver"}) {
            SceneObject& d = m.object(std::string("/GameScreen/GameCanvas/") + dialog);
            d.setActive(true);
            look(dialog, &d);
            d.setActive(false);
        }
        // The house adverts over the game: each full-screen advert with the buttons it offers,
        // the close of an interstitial after its delay, a rewarded interstitial's skip in its
        // introduction and its close after the reward, a rewarded video's close.
        Ads& ads = adsOf(m.fx.engine());
        HouseAdSettings house;
        house.latencySeconds = 0;
        ads.setProvider(std::make_unique<HouseAds>(m.fx.engine(), house));
        const auto advert = [&](const char* what) {
            SceneObject* shown = m.fx.find("/HouseAds/FullScreen");
            ASSERT_NE(shown, nullptr) << shape.name << ", " << what;
            look(what, shown);
        };
        const auto close = [&] {
            m.game().backKey();
            m.game().step(2);
            ASSERT_FALSE(ads.coversScreen());
        };
        auto interstitial = ads.createInterstitial(kUnit);
        interstitial->load({});
        m.game().step(2);
        interstitial->show();
        m.game().run(house.closeDelaySeconds + 0.1f);
        advert("interstitial");
        close();
        std::shared_ptr<RewardedInterstitialAd> rewarded;
        ads.loadRewardedInterstitial(kUnit, {}, [&](auto a, auto) { rewarded = a; });
        m.game().step(2);
        ASSERT_NE(rewarded, nullptr);
        rewarded->show([](const AdReward&) {});
        m.game().step(2);
        advert("rewarded interstitial's introduction");
        m.game().run(house.introSeconds + house.videoSeconds + 0.1f);
        advert("rewarded interstitial's reward");
        close();
        auto video = ads.createRewarded(kUnit);
        video->load({});
        m.game().step(2);
        video->show();
        m.game().step(2);
        advert("rewarded video");
        close();

        for (const auto& [screen, found] : seen)
            for (const Control& c : found)
                EXPECT_GE(c.shorterMm, kMinTargetMm)
                    << shape.name << ", " << screen << ": " << c.path;
        for (const auto& [screen, found] : read)
            for (const Label& l : found)
                EXPECT_GE(l.lineMm, kMinTextMm) << shape.name << ", " << screen << ": " << l.path;
    }
}

} // namespace
} // namespace menu_test
