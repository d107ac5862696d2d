// Cameras: conversions between screen, viewport and world points, the view volume and its box
// test, the main camera, drawing order and the scene-file fields.
#include "platform/world/camera.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backends/headless/headless_backend.h"
#include "platform/core/scene_file.h"
#include "platform/world/sprite_renderer.h"

using namespace platform;

namespace {

// Checks how an orthographic camera relates pixels, viewport fractions and world units, and what
// it then chooses to draw. Many tests build a Screen, whose camera sees 14 world units from bottom
// to top, so at 720 × 1400 one unit is 100 pixels and expected values can be worked out by hand.
// Conversions are checked in both directions, with z carried along as the distance in front of the
// camera. Later tests cover the view volume, the choice of main camera, the draw order, and camera
// fields read by parseScene, where a refusal must come with an error text. This tolerance absorbs
// float rounding in those sums.
constexpr float kEps = 1e-3f;

// Compares axis by axis, so a failure names the component that is off.
void expectNear(Vec3 actual, Vec3 expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Builds sprite data in memory, with no image file behind it. The path is just a label made from
// the size, such as "test/100x100", so two sprites of equal size share it.
Sprite makeSprite(int width, int height) {
    auto data = std::make_shared<SpriteData>();
    data->path = "test/" + std::to_string(width) + "x" + std::to_string(height);
    data->pixelWidth = width;
    data->pixelHeight = height;
    return data;
}

HeadlessOptions screen(int width, int height) {
    HeadlessOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    return options;
}

/// A game with the screen the game's main camera uses: at (0, 0, -10), size 7.
struct Screen {
    // The game is declared before the camera pointer and so exists when the body creates the
    // object. The scene owns the camera; the pointer is valid as long as that object lives.
    explicit Screen(int width, int height) : game(screen(width, height)) {
        SceneObject& o = game.scene().createObject("Main Camera");
        o.setPosition({0, 0, -10});
        camera = &o.add<Camera>();
        camera->orthographicSize = 7;
        camera->main = true;
    }
    HeadlessGame game;
    Camera* camera;
};

// Level 1's first difference (X 362, Y 657 of the 720 × 1400 reference frame) placed the way
// level setup does: screen x = (X × W) / 720, screen y = H + (Y × H) / −1400 (Y + 600 for the
// lower picture), then the world point 9 units in front of the main camera.
TEST(CameraConversions, ReferencePointsRoundTripThroughTheWorld) {
    struct Case {
        int width, height;
        int referenceY;
        Vec2 screen; // Where the world point must be seen again.
        Vec3 world;  // Pinned where the numbers are round.
        bool pinWorld;
    };
    // On the 720 × 1400 screen, pixel (362, 743) is 2 right of and 43 above the centre (360, 700),
    // which at 100 pixels a unit gives (0.02, 0.43). On 1080 × 1920 a unit is about 137.14 pixels,
    // so those rows check the round trip and leave the world point unpinned.
    const Case cases[] = {
        {720, 1400, 657, {362.0f, 743.0f}, {0.02f, 0.43f, -1.0f}, true},
        {720, 1400, 657 + 600, {362.0f, 143.0f}, {0.02f, -5.57f, -1.0f}, true},
        {1080, 1920, 657, {543.0f, 1920.0f - 657.0f * 1920.0f / 1400.0f}, {}, false},
        {1080, 1920, 657 + 600, {543.0f, 1920.0f - 1257.0f * 1920.0f / 1400.0f}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " Y " +
                     std::to_string(c.referenceY));
        Screen s(c.width, c.height);
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        const float x = (362.0f * w) / 720.0f;
        // The reference Y counts down from the top while screen y counts up from the bottom.
        // Dividing by the negative height flips it: 1400 + 657 × 1400 / −1400 = 743.
        const float y = h + (static_cast<float>(c.referenceY) * h) / -1400.0f;
        // The z of 9 is a distance from the camera at −10, which puts the point at world z −1. The
        // trip back must return that 9, not the world z.
        const Vec3 world = s.camera->screenToWorldPoint({x, y, 9.0f});
        EXPECT_FLOAT_EQ(world.z, -1.0f);
        if (c.pinWorld)
            expectNear(world, c.world);
        const Vec3 back = s.camera->worldToScreenPoint(world);
        EXPECT_NEAR(back.x, c.screen.x, kEps);
        EXPECT_NEAR(back.y, c.screen.y, kEps);
        EXPECT_NEAR(back.z, 9.0f, kEps);
    }
}

TEST(CameraConversions, ViewportRectangleMapsItsOwnPartOfTheScreen) {
    Screen s(720, 1400);
    s.camera->rect = {0, 0.5f, 1, 0.5f}; // The top half: 720 × 700 pixels.
    EXPECT_EQ(s.camera->pixelRect(), (Rect{0, 700, 720, 700}));
    EXPECT_FLOAT_EQ(s.camera->aspect(), 720.0f / 700.0f);
    // The height still covers 14 units but now fills 700 pixels, so the aspect is 720 / 700 and
    // the half width grows to 7.2.
    const float halfWidth = 7.0f * 720.0f / 700.0f;
    struct Case {
        Vec3 screen, viewport, world;
    };
    // Points outside the viewport are extended, not clamped. Screen y 350 is 350 pixels below the
    // viewport's lower edge at 700, giving −350 / 700 = −0.5; that is one full viewport height
    // below the centre, so world y is −14.
    const Case cases[] = {
        {{360, 1050, 0}, {0.5f, 0.5f, 0}, {0, 0, -10}},
        {{0, 700, 10}, {0, 0, 10}, {-halfWidth, -7, 0}},
        {{720, 1400, 1}, {1, 1, 1}, {halfWidth, 7, -9}},
        // The bottom half of the screen lies below this camera's viewport.
        {{360, 350, 0}, {0.5f, -0.5f, 0}, {0, -14, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "," + std::to_string(c.screen.y));
        expectNear(s.camera->screenToViewportPoint(c.screen), c.viewport);
        expectNear(s.camera->viewportToWorldPoint(c.viewport), c.world);
        expectNear(s.camera->screenToWorldPoint(c.screen), c.world);
        expectNear(s.camera->worldToViewportPoint(c.world), c.viewport);
        expectNear(s.camera->worldToScreenPoint(c.world), c.screen);
    }
}

TEST(CameraConversions, FollowTheCameraAndItsSize) {
    Screen s(720, 1400);
    s.camera->object().setPosition({2, -3, -10});
    // Half the size doubles the scale to 200 pixels a unit: the top right corner, 360 and 700
    // pixels from the centre, lies 1.8 and 3.5 units from the camera's own position.
    s.camera->orthographicSize = 3.5f;
    expectNear(s.camera->screenToWorldPoint({360, 700, 0}), {2, -3, -10});
    expectNear(s.camera->screenToWorldPoint({720, 1400, 0}), {2 + 1.8f, -3 + 3.5f, -10});
}

TEST(CameraConversions, RayStartsAtTheNearPlaneAndLooksAlongZ) {
    Screen s(720, 1400);
    const Ray ray = s.camera->screenPointToRay({362, 743});
    // The origin is the world point under the pixel, moved 0.3 units forward from the camera to
    // the near plane, so z is −9.7.
    expectNear(ray.origin, {0.02f, 0.43f, -10.0f + 0.3f});
    EXPECT_EQ(ray.direction, (Vec3{0, 0, 1}));
}

TEST(CameraConversions, EmptyViewportGivesFiniteNumbers) {
    Screen s(720, 1400);
    // A viewport without width or height would mean dividing by zero. The conversion answers 0 for
    // x and y and passes z through, and the aspect falls back to 1.
    s.camera->rect = {0, 0, 0, 0};
    const Vec3 v = s.camera->screenToViewportPoint({100, 100, 1});
    EXPECT_EQ(v, (Vec3{0, 0, 1}));
    EXPECT_FLOAT_EQ(s.camera->aspect(), 1.0f);
}

TEST(CameraViewVolume, IsTheOrthographicBoxFromNearToFar) {
    Screen s(720, 1400);
    const Bounds v = s.camera->viewVolume();
    // The half width is 7 × 720 / 1400 = 3.6. Depth runs from −10 + 0.3 to −10 + 1000, the near
    // and far distances added to the camera's z.
    expectNear(v.min(), {-3.6f, -7, -9.7f});
    expectNear(v.max(), {3.6f, 7, 990});

    struct Case {
        const char* what;
        Bounds box;
        bool seen;
    };
    // Boxes are given as centre and half size. The box at x −3.65 reaches −3.6, exactly the left
    // edge, and counts as seen; the one at −3.7 ends at −3.65 and does not. The z rows use flat
    // boxes, so their centre alone decides.
    const Case cases[] = {
        {"inside", {{1, 1, 0}, {0.5f, 0.5f, 0}}, true},
        {"covering the whole view", {{0, 0, 0}, {50, 50, 0}}, true},
        {"touching the left edge", {{-3.65f, 0, 0}, {0.05f, 0.5f, 0}}, true},
        {"just left of the view", {{-3.7f, 0, 0}, {0.05f, 0.5f, 0}}, false},
        {"just above the view", {{0, 7.2f, 0}, {1, 0.1f, 0}}, false},
        {"between the camera and the near plane", {{0, 0, -9.8f}, {1, 1, 0}}, false},
        {"behind the camera", {{0, 0, -20}, {1, 1, 0}}, false},
        {"beyond the far plane", {{0, 0, 1000}, {1, 1, 0}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.camera->testBox(c.box), c.seen) << c.what;
}

TEST(CameraViewVolume, UsesTheViewportsAspect) {
    Screen s(720, 1400);
    s.camera->rect = {0, 0.5f, 1, 0.5f};
    const Bounds v = s.camera->viewVolume();
    EXPECT_NEAR(v.extents.x, 7.0f * 720.0f / 700.0f, kEps);
    // The box spans x 7.05 to 7.15. It is inside the 7.2 half width of this viewport and would be
    // far outside the 3.6 that the full screen gives.
    EXPECT_TRUE(s.camera->testBox({{7.1f, 0, 0}, {0.05f, 0.05f, 0}}));
}

TEST(MainCamera, FlaggedCameraFirstThenTheObjectNamedMainCamera) {
    HeadlessGame game;
    Engine& engine = game.engine();
    EXPECT_EQ(mainCamera(engine), nullptr);

    SceneObject& named = game.scene().createObject("Main Camera");
    Camera& byName = named.add<Camera>();
    // This camera carries no flag and is found by its object's name alone.
    EXPECT_EQ(mainCamera(engine), &byName);

    SceneObject& first = game.scene().createObject("Camera1");
    SceneObject& second = game.scene().createObject("Camera2");
    Camera& c1 = first.add<Camera>();
    Camera& c2 = second.add<Camera>();
    c2.main = true;
    // A flagged camera wins over the named one, although the named one was created first.
    EXPECT_EQ(mainCamera(engine), &c2);
    c1.main = true;
    EXPECT_EQ(mainCamera(engine), &c1) << "the first in scene order";

    // Cameras drop out one at a time: a disabled component, then an inactive object, each passing
    // the role to the next candidate. With no flagged camera left the name decides again, and with
    // that one disabled too the answer is null.
    c1.setEnabled(false);
    EXPECT_EQ(mainCamera(engine), &c2);
    second.setActive(false);
    EXPECT_EQ(mainCamera(engine), &byName);
    byName.setEnabled(false);
    EXPECT_EQ(mainCamera(engine), nullptr);
}

TEST(MainCamera, DestroyedCameraLeavesTheRegistry) {
    HeadlessGame game;
    SceneObject& o = game.scene().createObject("Cam");
    o.add<Camera>().main = true;
    ASSERT_NE(mainCamera(game.engine()), nullptr);
    // The lookup must skip a destroyed camera at once, before the next step; the registry itself
    // is checked for emptiness after the step.
    game.scene().destroy(o);
    EXPECT_EQ(mainCamera(game.engine()), nullptr);
    game.step();
    EXPECT_TRUE(worldOf(game.engine())->cameras().empty());
}

TEST(CameraDrawing, CamerasInDepthOrder) {
    HeadlessGame game;
    Camera& a = game.scene().createObject("a").add<Camera>();
    Camera& b = game.scene().createObject("b").add<Camera>();
    Camera& c = game.scene().createObject("c").add<Camera>();
    a.depth = 1;
    b.depth = -1;
    c.depth = 1;
    // Lower depth is drawn first, so b leads. a and c share depth 1 and keep their scene order.
    EXPECT_EQ(camerasInDrawOrder(game.engine()), (std::vector<Camera*>{&b, &a, &c}));
}

TEST(CameraDrawing, DrawListIsSortingOrderThenDepthThenSceneOrder) {
    Screen s(720, 1400);
    Scene& scene = s.game.scene();
    const Sprite sprite = makeSprite(100, 100);
    // Makes one sprite renderer per call and returns a pointer the scene keeps alive. All share
    // one 100 × 100 picture, so sorting order, z and place in the scene are what tell them apart.
    auto renderer = [&](const char* name, int order, float z, SceneObject* parent = nullptr) {
        SceneObject& o = scene.createObject(name, parent);
        o.setPosition({0, 0, z});
        SpriteRenderer& r = o.add<SpriteRenderer>();
        r.sprite = sprite;
        r.sortingOrder = order;
        return &r;
    };
    SpriteRenderer* front = renderer("front", 2, 0);
    SpriteRenderer* farther = renderer("farther", 0, 5);
    SpriteRenderer* parent = renderer("parent", 0, 0);
    SpriteRenderer* child = renderer("child", 0, 0, &parent->object());
    SpriteRenderer* laterSibling = renderer("later", 0, 0);
    SpriteRenderer* back = renderer("back", -1, -5);
    SpriteRenderer* offScreen = renderer("off", 0, 0);
    // The picture is one unit wide, so at x 20 it lies well past the view's right edge at 3.6 and
    // must be missing from the list.
    offScreen->object().setPosition({20, 0, 0});
    SpriteRenderer* otherLayer = renderer("masked", 0, 0);
    otherLayer->object().setLayer(kMask2Layer);
    // Removing this one layer hides "masked", which stands in full view otherwise.
    s.camera->cullingMask = layerMaskWithout(kAllLayers, kMask2Layer);

    // The list runs from first drawn to last, so later entries cover earlier ones. back leads by
    // its order of −1 although its z of −5 is nearest the camera; among order 0, farther at z 5
    // comes first, then the three at z 0 in scene order; front has the highest order and ends the
    // list.
    EXPECT_EQ(s.camera->drawList(),
              (std::vector<SpriteRenderer*>{back, farther, parent, child, laterSibling, front}));
}

// The scene-file fields, through the real loader.
struct CameraSceneFile : ::testing::Test {
    HeadlessGame game;
    Result<SceneBuilder> parse(const std::string& cameraFields) {
        const std::string text =
            R"({"objects": [{"name": "Camera1", "components": [{"type": "Camera", )" +
            cameraFields + "}]}]}";
        return parseScene(text, "cam.json", game.engine().types(), game.engine().assets());
    }
};

TEST_F(CameraSceneFile, ReadsEveryField) {
    auto build = parse(R"("orthographicSize": 3.5, "rect": [0, 0.5, 1, 0.5],
                          "cullingMask": ["Default", "Mask1"], "depth": 2, "main": true)");
    ASSERT_TRUE(build) << build.error();
    game.engine().setBuildScenes({*build});
    game.engine().loadScene(0);
    Camera* c = game.scene().find("Camera1")->get<Camera>();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->orthographicSize, 3.5f);
    EXPECT_EQ(c->rect, (Rect{0, 0.5f, 1, 0.5f}));
    EXPECT_EQ(c->cullingMask, layerBit(kDefaultLayer) | layerBit(kMask1Layer));
    EXPECT_FLOAT_EQ(c->depth, 2.0f);
    EXPECT_EQ(mainCamera(game.engine()), c);
}

TEST_F(CameraSceneFile, RefusesBadValuesWithTheReason) {
    struct Case {
        const char* fields;
        const char* message;
    };
    const Case cases[] = {
        {R"("cullingMask": ["Default", "Mask3"])", "unknown layer 'Mask3'"},
        {R"("cullingMask": "Default")", "array of layer names"},
        {R"("cullingMask": [8])", "array of layer names"},
        {R"("rect": [0, 0, 1])", "four numbers"},
        {R"("rect": [0, 0, "1", 1])", "four numbers"},
        {R"("rect": [0, 0, -1, 1])", "negative width or height"},
    };
    for (const Case& c : cases) {
        const auto parsed = parse(c.fields);
        EXPECT_FALSE(parsed) << c.fields;
        const std::string& error = parsed.error();
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find("Camera1"), std::string::npos) << error;
    }
}

TEST_F(CameraSceneFile, EmptyMaskDrawsNothing) {
    auto build = parse(R"("cullingMask": [])");
    ASSERT_TRUE(build) << build.error();
    game.engine().setBuildScenes({*build});
    game.engine().loadScene(0);
    EXPECT_EQ(game.scene().find("Camera1")->get<Camera>()->cullingMask, kNoLayers);
}

} // namespace
