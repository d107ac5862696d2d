// A small interface scene built in code for the interface tests: one canvas and helpers that
// place widgets by their lower-left corner in the parent's rect.
#pragma once

#include <memory>
#include <string>

#include "platform/backends/headless/headless_backend.h"
#include "platform/core/behaviour.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace platform::testing {

/// Counts what the world sees of the primary pointer, as the game's tap judging reads it.
class WorldProbe : public Behaviour {
public:
    int downs = 0, helds = 0, ups = 0;
    void update() override {
        downs += input().getMouseButtonDown(0) ? 1 : 0;
        helds += input().getMouseButton(0) ? 1 : 0;
        ups += input().getMouseButtonUp(0) ? 1 : 0;
    }
};

inline HeadlessOptions screen(int width, int height) {
    HeadlessOptions o;
    o.screenWidth = width;
    o.screenHeight = height;
    return o;
}

struct InterfaceScene {
    explicit InterfaceScene(HeadlessOptions options = {})
        : game(options), canvasObject(game.scene().createObject("Canvas")),
          canvas(canvasObject.add<Canvas>()) {}

    HeadlessGame game;
    SceneObject& canvasObject;
    Canvas& canvas;

    Scene& scene() { return game.scene(); }
    EventSystem& events() { return *eventSystemOf(game.engine()); }

    /// An object with a RectTransform whose lower-left corner sits at (x, y) of the parent's
    /// rect, `width` × `height` interface units.
    SceneObject& rect(const std::string& name, SceneObject* parent, Rect at) {
        SceneObject& o = scene().createObject(name, parent ? parent : &canvasObject);
        auto& r = o.add<RectTransform>();
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        r.anchoredPosition = {at.x, at.y};
        r.sizeDelta = {at.width, at.height};
        return o;
    }
    SceneObject& image(const std::string& name, SceneObject* parent, Rect at) {
        SceneObject& o = rect(name, parent, at);
        o.add<Image>();
        return o;
    }
    /// An image with a button that counts its clicks in `clicks`.
    SceneObject& button(const std::string& name, SceneObject* parent, Rect at, int& clicks) {
        SceneObject& o = image(name, parent, at);
        o.add<Button>().addListener([&clicks] { ++clicks; });
        return o;
    }
    WorldProbe& worldProbe() { return scene().createObject("World").add<WorldProbe>(); }
};

} // namespace platform::testing
