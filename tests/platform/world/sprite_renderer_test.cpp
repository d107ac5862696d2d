// Sprite renderers: draw size, sprite and world bounds, visibility and the became-visible step.
#include "platform/world/sprite_renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backends/headless/headless_backend.h"
#include "platform/core/behaviour.h"
#include "platform/world/camera.h"

using namespace platform;

namespace {

// Checks, without drawing anything, how a renderer turns pixels, pivot, pixels per unit and scale
// into sizes and bounds, and when a camera counts it as seen. The geometry tests set a sprite and
// compare the answers at once, with no frame stepped. The visibility tests start from Viewed, a
// scene whose one object is in its camera's view, and change something in it. The callback tests
// step frames and then read what SeenCounter noted.
constexpr float kEps = 1e-4f;

// Fills in only what sizes and bounds depend on: 150 × 50 pixels at 100 pixels a unit are 1.5 ×
// 0.5 units. The pivot is a fraction of the size, (0, 0) being the lower-left corner and (1, 1)
// the upper-right.
Sprite makeSprite(int width, int height, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100) {
    auto data = std::make_shared<SpriteData>();
    data->pixelWidth = width;
    data->pixelHeight = height;
    data->pivot = pivot;
    data->pixelsPerUnit = pixelsPerUnit;
    return data;
}

// Leaves the centre's z unchecked; a test that cares about depth reads it itself.
void expectBounds(const Bounds& b, Vec2 center, Vec2 size) {
    EXPECT_NEAR(b.center.x, center.x, kEps);
    EXPECT_NEAR(b.center.y, center.y, kEps);
    EXPECT_NEAR(b.size().x, size.x, kEps);
    EXPECT_NEAR(b.size().y, size.y, kEps);
    EXPECT_FLOAT_EQ(b.extents.z, 0.0f);
}

TEST(SpriteRendererBounds, SpriteBoundsAreLocalAtScaleOneAroundThePivot) {
    HeadlessGame game;
    SceneObject& o = game.scene().createObject("s");
    o.setPosition({4, 5, 6});
    o.setLocalScale({3, 3, 1}); // Neither moves nor scales the sprite's own bounds.
    SpriteRenderer& r = o.add<SpriteRenderer>();
    struct Case {
        Sprite sprite;
        Vec2 center, size;
    };
    // The centre is (0.5 − pivot) × size: 200 × 100 pixels are 2 × 1 units, so pivot (0, 0) gives
    // (1, 0.5) and pivot (1, 1) gives (−1, −0.5). No sprite means empty bounds at the origin, not
    // an error.
    const Case cases[] = {
        {makeSprite(720, 1280), {0, 0}, {7.2f, 12.8f}},
        {makeSprite(200, 100, {0, 0}), {1, 0.5f}, {2, 1}},
        {makeSprite(200, 100, {1, 1}), {-1, -0.5f}, {2, 1}},
        {makeSprite(64, 32, {0.5f, 0.5f}, 32), {0, 0}, {2, 1}},
        {nullptr, {0, 0}, {0, 0}},
    };
    // One renderer takes all the sprites in turn, so bounds kept from the sprite before would fail
    // here.
    for (const Case& c : cases) {
        r.sprite = c.sprite;
        expectBounds(r.spriteBounds(), c.center, c.size);
    }
}

TEST(SpriteRendererBounds, WorldBoundsFollowPositionScaleAndPivot) {
    HeadlessGame game;
    SceneObject& parent = game.scene().createObject("parent");
    // The child's own scale is still one, so the parent alone turns the sprite's 1 × 2 units into
    // 2 × 1.
    parent.setLocalScale({2, 0.5f, 1});
    SceneObject& o = game.scene().createObject("s", &parent);
    o.setPosition({1, 1, 3});
    SpriteRenderer& r = o.add<SpriteRenderer>();
    r.sprite = makeSprite(100, 200, {0, 0}); // 1 × 2 units, pivot at the lower-left corner.
    expectBounds(r.bounds(), {1 + 1, 1 + 0.5f}, {2, 1});
    EXPECT_FLOAT_EQ(r.bounds().center.z, 3.0f);

    r.setSize({3, 4}); // The drawn rectangle, still around the pivot.
    expectBounds(r.bounds(), {1 + 3, 1 + 1}, {6, 2});

    // The combined x scale is now −2, so the rectangle runs left from the pivot at x = 1 to −5:
    // centre −2, width still 6.
    o.setLocalScale({-1, 1, 1}); // A mirrored object's bounds stay positive in size.
    expectBounds(r.bounds(), {1 - 3, 1 + 1}, {6, 2});
}

TEST(SpriteRendererSize, FollowsTheSpriteUntilSet) {
    HeadlessGame game;
    SpriteRenderer& r = game.scene().createObject("s").add<SpriteRenderer>();
    EXPECT_EQ(r.size(), (Vec2{0, 0}));
    r.sprite = makeSprite(150, 50);
    EXPECT_EQ(r.size(), (Vec2{1.5f, 0.5f}));
    // A set size outlasts a change of sprite; after resetSize() the current sprite decides again,
    // 10 pixels giving 0.1 units.
    r.setSize({2, 2});
    r.sprite = makeSprite(10, 10);
    EXPECT_EQ(r.size(), (Vec2{2, 2}));
    r.resetSize();
    EXPECT_EQ(r.size(), (Vec2{0.1f, 0.1f}));
}

/// A main camera at (0, 0, −10), size 7, on a 720 × 1400 screen: it sees x ±3.6, y ±7.
struct Viewed {
    // The half-width follows from the half-height: 7 × 720 / 1400 = 3.6. The sprite is one unit
    // square at the origin, so it starts in view.
    Viewed() {
        SceneObject& c = game.scene().createObject("Main Camera");
        c.setPosition({0, 0, -10});
        camera = &c.add<Camera>();
        camera->orthographicSize = 7;
        object = &game.scene().createObject("thing");
        renderer = &object->add<SpriteRenderer>();
        renderer->sprite = makeSprite(100, 100);
    }
    // Tests unpack these with structured bindings, which go by position and not by name, so a new
    // order here needs the same order there.
    HeadlessGame game;
    Camera* camera;
    SceneObject* object;
    SpriteRenderer* renderer;
};

TEST(SpriteRendererVisibility, VisibleOnlyToAnActiveCameraThatDrawsItsLayerAndSeesIt) {
    struct Case {
        const char* what;
        void (*change)(Viewed&);
        bool visible;
    };
    // No frame runs between a change and the question, so isVisible() must answer from the present
    // state. At x = 3.9 the sprite's left edge is 3.4, inside the view's 3.6; at x = 10 it is 9.5,
    // outside.
    const Case cases[] = {
        {"in view", [](Viewed&) {}, true},
        {"partly in view",
         [](Viewed& v) {
             v.object->setPosition({3.9f, 0, 0});
         },
         true},
        {"beside the view",
         [](Viewed& v) {
             v.object->setPosition({10, 0, 0});
         },
         false},
        {"behind the camera",
         [](Viewed& v) {
             v.object->setPosition({0, 0, -20});
         },
         false},
        {"on a layer the camera does not draw",
         [](Viewed& v) { v.camera->cullingMask = layerMaskWithout(kAllLayers, kDefaultLayer); },
         false},
        {"camera disabled", [](Viewed& v) { v.camera->setEnabled(false); }, false},
        {"camera's object inactive", [](Viewed& v) { v.camera->object().setActive(false); }, false},
        {"renderer disabled", [](Viewed& v) { v.renderer->setEnabled(false); }, false},
        {"object inactive", [](Viewed& v) { v.object->setActive(false); }, false},
        {"no sprite", [](Viewed& v) { v.renderer->sprite = nullptr; }, false},
        {"nearly transparent", [](Viewed& v) { v.renderer->color.a = 0.001f; }, true},
        {"seen by a second camera",
         [](Viewed& v) {
             // The first camera now draws nothing, so only the second can make the object visible.
             v.camera->cullingMask = kNoLayers;
             SceneObject& other = v.game.scene().createObject("Camera2");
             other.setPosition({0, 0, -10});
             other.add<Camera>().cullingMask = layerBit(kDefaultLayer);
         },
         true},
    };
    for (const Case& c : cases) {
        Viewed v;
        c.change(v);
        EXPECT_EQ(v.renderer->isVisible(), c.visible) << c.what;
    }
}

/// Counts its became-visible steps; may destroy another object when it is seen.
class SeenCounter : public Behaviour {
public:
    int seen = 0;
    // Shared between counters, so a test can still read it when one of them has been destroyed.
    int* total = nullptr;
    SceneObject* victim = nullptr;
    void onBecameVisible() override {
        ++seen;
        if (total)
            ++*total;
        if (victim)
            destroy(*victim);
    }
};

TEST(SpriteRendererVisibility, BecameVisibleOnceEachTimeItComesIntoView) {
    Viewed v;
    auto& [game, camera, object, renderer] = v;
    SeenCounter& counter = object->add<SeenCounter>();
    game.step();
    EXPECT_EQ(counter.seen, 1) << "its first frame in view counts";
    game.step(3);
    EXPECT_EQ(counter.seen, 1);

    // The frame spent at x = 10 is what makes the return a new appearance; the second frame after
    // the return adds no further call.
    object->setPosition({10, 0, 0});
    game.step();
    object->setPosition({0, 0, 0});
    game.step(2);
    EXPECT_EQ(counter.seen, 2);

    // Being switched off for a frame counts as being out of view, though the object never moves.
    renderer->setEnabled(false);
    game.step();
    renderer->setEnabled(true);
    game.step();
    EXPECT_EQ(counter.seen, 3);
}

TEST(SpriteRendererVisibility, NeverSeenMeansNoCallback) {
    Viewed v;
    auto& [game, camera, object, renderer] = v;
    object->setPosition({10, 0, 0});
    SeenCounter& counter = object->add<SeenCounter>();
    // This one sits at the origin, inside the view, so only its layer keeps it unseen; the first
    // object is unseen by position alone.
    SceneObject& masked = game.scene().createObject("masked");
    masked.setLayer(kMask2Layer);
    masked.add<SpriteRenderer>().sprite = makeSprite(100, 100);
    SeenCounter& maskedCounter = masked.add<SeenCounter>();
    camera->cullingMask = layerMaskWithout(kAllLayers, kMask2Layer);
    game.step(3);
    EXPECT_EQ(counter.seen, 0);
    EXPECT_EQ(maskedCounter.seen, 0);
}

TEST(SpriteRendererVisibility, CallbackMayDestroyAnotherObjectSeenInTheSameFrame) {
    Viewed v;
    auto& [game, camera, object, renderer] = v;
    SceneObject& other = game.scene().createObject("other");
    other.add<SpriteRenderer>().sprite = makeSprite(100, 100);
    int total = 0;
    SeenCounter& a = object->add<SeenCounter>();
    SeenCounter& b = other.add<SeenCounter>();
    // Each names the other as its victim, so the test holds whichever is called first. One counter
    // is gone afterwards, so only the shared total is read.
    a.total = b.total = &total;
    a.victim = &other;
    b.victim = object;
    game.step();
    EXPECT_EQ(total, 1) << "the destroyed one is not called";
    game.step();
    EXPECT_EQ(worldOf(game.engine())->renderers().size(), 1u);
}

} // namespace
