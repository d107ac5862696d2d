#include "support/draw_scene.h"

#include <utility>

#include "platform/core/layer_mask.h"
#include "platform/ui/rect_transform.h"

using namespace platform;

namespace test_support {

HeadlessOptions drawScreen() {
    HeadlessOptions o;
    o.screenWidth = kDrawScreenW;
    o.screenHeight = kDrawScreenH;
    return o;
}

Camera& DrawScene::camera(const char* name, Rect viewport, Vec3 at, int layer, float depth) {
    SceneObject& o = scene_.createObject(name);
    o.setPosition(at);
    auto& c = o.add<Camera>();
    c.rect = viewport;
    c.orthographicSize = 1.0f;
    c.cullingMask = layerBit(layer);
    c.depth = depth;
    return c;
}

SpriteRenderer& DrawScene::sprite(const char* name, Vec3 at, int layer, Sprite sprite, Vec2 size,
                                  Color color) {
    SceneObject& o = scene_.createObject(name);
    o.setPosition(at);
    o.setLayer(layer);
    auto& r = o.add<SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.setSize(size);
    r.color = color;
    return r;
}

SceneObject& DrawScene::widget(const char* name, Vec2 position, Vec2 size) {
    if (!canvas_) {
        canvas_ = &scene_.createObject("UI");
        canvas_->add<Canvas>();
        canvas_->add<RectTransform>();
    }
    SceneObject& o = scene_.createObject(name, canvas_);
    auto& rect = o.add<RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return o;
}

} // namespace test_support
