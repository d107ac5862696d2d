// Colliders and ray casts: sizing from sprites, which collider a 2D cast reports, masks, what
// takes no rays, and the 3D cast with its range.
#include "platform/world/physics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/backends/headless/headless_backend.h"
#include "platform/core/scene_file.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"
#include "support/png_fixture.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Places box colliders in a headless scene and checks how they get their size and which one a ray
// reports. A 2D collider takes its size from the object's sprite when it is added, so helpers set
// up the renderer first. A 2D cast with zero direction tests a point and ranks the boxes there by
// z, sorting order and scene order; with a direction, distance along the ray decides. The 3D cast
// takes the nearest box within its range. Layer masks, disabled components and inactive objects
// remove candidates from both. Distances are compared within this tolerance.
constexpr float kEps = 1e-4f;

/// An asset folder of its own, removed afterwards. Sprites are PNG headers only: the engine
/// reads nothing else.
class TempAssets {
public:
    const fs::path& root() const { return folder_.path(); }
    // Appends ".png", so a test passes the same name here as to loadSprite.
    void png(const std::string& path, std::uint32_t width, std::uint32_t height) {
        test_support::writePngHeader(root() / (path + ".png"), width, height);
    }
    // Takes the full file name with its extension, unlike png(), as it also writes the
    // ".sprite.json" files that sit beside a picture.
    void write(const std::string& path, const std::string& bytes) {
        test_support::writeBytes(root() / path, bytes);
    }

private:
    // The folder lives as long as this object. Tests declare it before the game, so it is
    // destroyed after the game that reads from it.
    test_support::TempFolder folder_{"twinsight-world"};
};

HeadlessOptions withAssets(const fs::path& root) {
    HeadlessOptions options;
    options.assets = root;
    return options;
}

// Gives the object its sprite before the caller adds a collider, because the collider is sized at
// that moment. A null sprite is allowed and leaves a renderer without a picture.
SceneObject& spriteObject(Scene& scene, const std::string& name, Sprite sprite,
                          SceneObject* parent = nullptr) {
    SceneObject& o = scene.createObject(name, parent);
    o.add<SpriteRenderer>().sprite = std::move(sprite);
    return o;
}

// --- sizing --------------------------------------------------------------------------------

TEST(ColliderSizing, AddedAtRunTimeTakesTheSpritesOwnBounds) {
    TempAssets assets;
    assets.png("obj/1/a", 30, 50);
    assets.png("obj/1/b", 200, 100);
    // This pivot sits in the picture's corner instead of its middle, so the box must be shifted by
    // half its size, (1, 0.5), to cover the picture.
    assets.write("obj/1/b.sprite.json", R"({"pivot": [0, 0]})");
    assets.png("obj/1/c", 40, 40);
    HeadlessGame game(withAssets(assets.root()));
    Scene& scene = game.scene();

    struct Case {
        const char* sprite;
        Vec3 parentScale, scale;
        Vec2 size, offset; // Local units.
        Vec2 worldSize;    // Of the bounds.
        Vec2 worldCenter;  // Of the bounds; the object sits at (1, 2).
    };
    // A sprite has 100 pixels to the unit, so 30 × 50 becomes 0.3 × 0.5. Size and offset stay in
    // local units whatever the scale; the bounds apply it: 0.4 wide under parent scale 2 gives
    // 0.8, and 0.4 high under 2 × 0.5 stays 0.4. In the mirrored row the offset of 1 points left,
    // so the centre moves from x 1 to 0 while the size stays positive.
    const Case cases[] = {
        {"obj/1/a", {1, 1, 1}, {1, 1, 1}, {0.3f, 0.5f}, {0, 0}, {0.3f, 0.5f}, {1, 2}},
        {"obj/1/b", {1, 1, 1}, {1, 1, 1}, {2, 1}, {1, 0.5f}, {2, 1}, {2, 2.5f}},
        {"obj/1/c", {2, 2, 1}, {1, 0.5f, 1}, {0.4f, 0.4f}, {0, 0}, {0.8f, 0.4f}, {1, 2}},
        {"obj/1/b", {-1, 1, 1}, {1, 1, 1}, {2, 1}, {1, 0.5f}, {2, 1}, {0, 2.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        // Objects from earlier rows stay in the scene. That does no harm, since the checks read
        // the collider directly and cast no ray.
        SceneObject& parent = scene.createObject("parent");
        parent.setLocalScale(c.parentScale);
        SceneObject& o =
            spriteObject(scene, "diff", game.engine().assets().loadSprite(c.sprite), &parent);
        o.setLocalScale(c.scale);
        // Set after both scales and in world units, so the object is at (1, 2) in the mirrored row
        // too.
        o.setPosition({1, 2, 0});
        BoxCollider2D& collider = o.add<BoxCollider2D>();
        EXPECT_NEAR(collider.size.x, c.size.x, kEps);
        EXPECT_NEAR(collider.size.y, c.size.y, kEps);
        EXPECT_NEAR(collider.offset.x, c.offset.x, kEps);
        EXPECT_NEAR(collider.offset.y, c.offset.y, kEps);
        const Bounds b = collider.bounds();
        EXPECT_NEAR(b.size().x, c.worldSize.x, kEps);
        EXPECT_NEAR(b.size().y, c.worldSize.y, kEps);
        EXPECT_NEAR(b.center.x, c.worldCenter.x, kEps);
        EXPECT_NEAR(b.center.y, c.worldCenter.y, kEps);
        // A 2D collider's bounds have no depth.
        EXPECT_FLOAT_EQ(b.extents.z, 0.0f);
    }
    // Loading the pictures, with and without a sidecar file, must not have reported anything.
    EXPECT_TRUE(game.diagnostics().lines.empty());
}

TEST(ColliderSizing, WithoutASpriteIsOneByOne) {
    HeadlessGame game;
    BoxCollider2D& bare = game.scene().createObject("bare").add<BoxCollider2D>();
    BoxCollider2D& empty = spriteObject(game.scene(), "empty", nullptr).add<BoxCollider2D>();
    // No renderer and a renderer without a sprite must lead to the same default, with no null
    // sprite being read.
    for (const BoxCollider2D* c : {&bare, &empty}) {
        EXPECT_EQ(c->size, (Vec2{1, 1}));
        EXPECT_EQ(c->offset, (Vec2{0, 0}));
    }
}

TEST(ColliderSizing, CloneKeepsASizeChangedAtRunTime) {
    HeadlessGame game;
    auto sprite = std::make_shared<SpriteData>();
    sprite->pixelWidth = 30;
    sprite->pixelHeight = 20;
    SceneObject& o = spriteObject(game.scene(), "diff", sprite);
    BoxCollider2D& c = o.add<BoxCollider2D>();
    c.size = {0.4f, 0.4f}; // Widened the way level setup widens small colliders.
    SceneObject& copy = game.scene().instantiate(o, {5, 0, 0});
    EXPECT_EQ(copy.get<BoxCollider2D>()->size, (Vec2{0.4f, 0.4f}));
    // The sprite is 0.2 high, so a clone sized from it again would end at y 0.1. With the copied
    // 0.4 it reaches 0.2, and the cast at 0.19 hits. The original is at x 0 and cannot take this
    // ray.
    EXPECT_TRUE(raycast2D(game.engine(), {5, 0.19f}, {}));
}

TEST(ColliderSizing, SceneFileSizeIsKeptAndAMissingOneFollowsTheSprite) {
    TempAssets assets;
    assets.png("bg/1", 720, 700);
    HeadlessGame game(withAssets(assets.root()));
    const std::string text = R"({"objects": [
        {"name": "BG1", "components": [
            {"type": "SpriteRenderer", "sprite": "bg/1"},
            {"type": "BoxCollider2D", "size": [2, 3], "offset": [0.5, 0]}]},
        {"name": "BG2", "components": [
            {"type": "SpriteRenderer", "sprite": "bg/1"},
            {"type": "BoxCollider2D"}]}]})";
    auto build = parseScene(text, "bg.json", game.engine().types(), game.engine().assets());
    ASSERT_TRUE(build) << build.error();
    game.engine().setBuildScenes({*build});
    game.engine().loadScene(0);
    const BoxCollider2D* given = game.scene().find("BG1")->get<BoxCollider2D>();
    const BoxCollider2D* fitted = game.scene().find("BG2")->get<BoxCollider2D>();
    EXPECT_EQ(given->size, (Vec2{2, 3}));
    EXPECT_EQ(given->offset, (Vec2{0.5f, 0}));
    EXPECT_NEAR(fitted->size.x, 7.2f, kEps);
    EXPECT_NEAR(fitted->size.y, 7.0f, kEps);
}

// --- which collider a 2D cast reports --------------------------------------------------------

/// One collider of a stacked fixture: every box is 1 × 1 and centred on the origin.
struct Box {
    // The defaults let a row name just what matters to it: {"bare"} is a root at z 0 with no
    // renderer on the default layer.
    Box(const char* name, int parent = -1, float z = 0, std::optional<int> sortingOrder = {},
        int layer = kDefaultLayer)
        : name(name), parent(parent), z(z), sortingOrder(sortingOrder), layer(layer) {}
    const char* name;
    int parent; // Index of an earlier Box, or -1 for a root.
    float z;
    std::optional<int> sortingOrder; // A sprite renderer with this order; none: no renderer.
    int layer;
};

// Creates the objects in list order, which is also their order among siblings. A parent index must
// point to an earlier entry, since it is looked up in the objects made so far. The returned
// pointers follow the list's order and belong to the scene.
std::vector<SceneObject*> build(Scene& scene, const std::vector<Box>& boxes) {
    std::vector<SceneObject*> made;
    for (const Box& b : boxes) {
        SceneObject& o = scene.createObject(b.name, b.parent < 0 ? nullptr : made[b.parent]);
        o.setPosition({0, 0, b.z});
        o.setLayer(b.layer);
        // The renderer gets a sorting order but no sprite, so the collider added next keeps its 1
        // × 1 default.
        if (b.sortingOrder)
            o.add<SpriteRenderer>().sortingOrder = *b.sortingOrder;
        o.add<BoxCollider2D>();
        made.push_back(&o);
    }
    return made;
}

// An empty hit has no object to ask for a name, so it is tested first and given a text that the
// tables can expect.
std::string hitName(const RaycastHit2D& hit) {
    return hit ? hit.object->name() : "(none)";
}

TEST(Raycast2DOrder, NearestTheCameraThenDrawnOnTopThenLaterInTheScene) {
    struct Case {
        const char* what;
        std::vector<Box> boxes;
        const char* expected;
    };
    // A rule counts when the ones before it tie: z, then sorting order, then scene order. Scene
    // order goes through a root and its children before the next root, so in the root1, child1,
    // root2 row root2 is last and wins, although child1 is deeper in the tree.
    const std::vector<Case> cases = {
        {"smaller z is nearer the camera, whatever the sorting order",
         {{"far", -1, 0, 5}, {"near", -1, -1, 0}, {"farther", -1, 2, 9}},
         "near"},
        {"same z: higher sorting order", {{"top", -1, 0, 1}, {"under", -1, 0, 0}}, "top"},
        {"same z, no renderer counts as order 0", {{"bare"}, {"below", -1, 0, -1}}, "bare"},
        {"same z and order: the later sibling",
         {{"first", -1, 0, 0}, {"second", -1, 0, 0}},
         "second"},
        {"a child over its parent", {{"parent", -1, 0, 0}, {"child", 0, 0, 0}}, "child"},
        {"a later root over an earlier root's child",
         {{"root1"}, {"child1", 0}, {"root2"}},
         "root2"},
        {"a root's child over that root and the roots before it",
         {{"root1"}, {"root2"}, {"child2", 1}},
         "child2"},
    };
    for (const Case& c : cases) {
        HeadlessGame game;
        build(game.scene(), c.boxes);
        // The boxes all cover the origin, so this point cast has every one of them as a candidate
        // and the ranking alone decides.
        EXPECT_EQ(hitName(raycast2D(game.engine(), {0, 0}, {0, 0})), c.expected) << c.what;
    }
}

TEST(Raycast2DOrder, SiblingOrderFollowsReparenting) {
    HeadlessGame game;
    auto made = build(game.scene(), {{"holder"}, {"a"}, {"b"}});
    made[1]->setParent(made[0]);
    made[2]->setParent(made[0]);
    EXPECT_EQ(hitName(raycast2D(game.engine(), {0, 0}, {})), "b");
    // Leaving the parent and coming back puts "a" behind "b" in the child list. The cast must
    // follow the current order, not the order in which the objects were created.
    made[1]->setParent(nullptr);
    made[1]->setParent(made[0]); // Now the last child.
    EXPECT_EQ(hitName(raycast2D(game.engine(), {0, 0}, {})), "a");
}

TEST(Raycast2DMasks, OnlyLayersInTheMaskTakeTheRay) {
    HeadlessGame game;
    // The boxes are stacked with one layer at each z. Whichever is nearest the camera among the
    // allowed layers must be reported, so each narrower mask uncovers a box further back.
    build(game.scene(), {{"ignored", -1, -3, {}, kIgnoreRaycastLayer},
                         {"lower", -1, -2, {}, kMask2Layer},
                         {"upper", -1, -1, {}, kMask1Layer},
                         {"plain", -1, 0, {}, kDefaultLayer}});
    const std::uint32_t camera1 = layerBit(kDefaultLayer) | layerBit(kMask1Layer);
    struct Case {
        std::uint32_t mask;
        const char* expected;
    };
    // kAllLayers still includes the ignore layer; kDefaultRaycastLayers leaves it out, which
    // uncovers "lower". The mask of Default and Mask1 also skips "lower" on Mask2 and reaches
    // "upper".
    const Case cases[] = {
        {kAllLayers, "ignored"},
        {kDefaultRaycastLayers, "lower"},
        {layerMaskWithout(camera1, kIgnoreRaycastLayer), "upper"},
        {layerBit(kDefaultLayer), "plain"},
        {kNoLayers, "(none)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hitName(raycast2D(game.engine(), {0, 0}, {}, kUnlimited, c.mask)), c.expected)
            << std::hex << c.mask;
}

TEST(Raycast2DMasks, LayerNumbersOutsideTheMaskRangeAreNeverHit) {
    HeadlessGame game;
    // A mask has 32 bits, and C++ leaves a shift by a negative count or by 32 or more undefined.
    // Such layers therefore get no bit at all: they match no mask, and taking layer 40 out of one
    // changes nothing.
    build(game.scene(), {{"odd", -1, 0, {}, 40}, {"negative", -1, 0, {}, -1}});
    EXPECT_FALSE(raycast2D(game.engine(), {0, 0}, {}));
    EXPECT_EQ(layerBit(32), 0u);
    EXPECT_EQ(layerMaskWithout(kAllLayers, 40), kAllLayers);
}

// The two pictures overlap by one world unit. A tap near the bottom of the upper picture, cast
// against every layer, reports an invisible copy that belongs to the lower picture; cast with
// the tapped camera's own layers it reports what that camera shows.
TEST(Raycast2DMasks, TapThroughACameraReportsOnlyWhatThatCameraDraws) {
    HeadlessGame game; // 720 × 1400.
    Scene& scene = game.scene();
    // Each camera is 7 units high and fills half the screen, 700 pixels, so a unit is 100 pixels.
    // Camera1 at y 3.5 shows world y 0 to 7 and Camera2 at −2.5 shows −6 to 1; the strip from 0 to
    // 1 is in both.
    auto camera = [&](const char* name, float y, Rect rect, int layer) -> Camera& {
        SceneObject& o = scene.createObject(name);
        o.setPosition({0, y, -10});
        Camera& c = o.add<Camera>();
        c.orthographicSize = 3.5f;
        c.rect = rect;
        c.cullingMask = layerBit(kDefaultLayer) | layerBit(layer);
        return c;
    };
    Camera& camera1 = camera("Camera1", 3.5f, {0, 0.5f, 1, 0.5f}, kMask1Layer);
    camera("Camera2", -2.5f, {0, 0, 1, 0.5f}, kMask2Layer);
    auto picture = [&](const char* name, float y, int layer) {
        SceneObject& o = scene.createObject(name);
        o.setPosition({0, y, 0});
        o.setLayer(layer);
        BoxCollider2D& c = o.add<BoxCollider2D>();
        c.size = {7.2f, 7};
    };
    picture("BG1", 3.5f, kMask1Layer);
    picture("BG2", -2.5f, kMask2Layer);
    SceneObject& copy = scene.createObject("diff-lower");
    // In the shared strip, and slightly nearer the camera than the pictures at z 0, so it wins any
    // cast whose mask admits its layer.
    copy.setPosition({0, 0.5f, -0.1f});
    copy.setLayer(kMask2Layer);
    copy.add<BoxCollider2D>().size = {0.4f, 0.4f};

    // Pixel y 750 is 50 pixels above the lower edge of Camera1's half, so the ray starts half a
    // unit above world y 0.
    const Ray ray = camera1.screenPointToRay({360, 750});
    ASSERT_NEAR(ray.origin.y, 0.5f, 1e-3f);
    // The camera looks along z, so dropping z leaves a zero direction and the 2D cast becomes a
    // test of the tapped point.
    const Vec2 from = ray.origin.xy(), along = ray.direction.xy();
    EXPECT_EQ(hitName(raycast2D(game.engine(), from, along, kUnlimited, kDefaultRaycastLayers)),
              "diff-lower");
    // Camera1's mask lacks Mask2, which rules out both the copy and BG2 and leaves BG1.
    const std::uint32_t mask = layerMaskWithout(camera1.cullingMask, kIgnoreRaycastLayer);
    EXPECT_EQ(hitName(raycast2D(game.engine(), from, along, kUnlimited, mask)), "BG1");
}

TEST(Raycast2DTakesNoRay, DisabledCollidersInactiveAndDestroyedObjects) {
    struct Case {
        const char* what;
        // The lambdas in the table capture nothing, so they convert to this plain function
        // pointer.
        void (*change)(SceneObject& top, SceneObject& holder);
    };
    const Case cases[] = {
        {"collider disabled",
         [](SceneObject& top, SceneObject&) { top.get<BoxCollider2D>()->setEnabled(false); }},
        {"object inactive", [](SceneObject& top, SceneObject&) { top.setActive(false); }},
        {"parent inactive", [](SceneObject&, SceneObject& holder) { holder.setActive(false); }},
        {"object destroyed this frame",
         [](SceneObject& top, SceneObject&) { top.scene().destroy(top); }},
    };
    for (const Case& c : cases) {
        HeadlessGame game;
        // The holder is behind "below" at z 5, so that "below" is next in line once "top" is out,
        // whether or not the holder still takes rays.
        auto made = build(game.scene(), {{"below", -1, 0}, {"holder", -1, 5}, {"top", 1, -1}});
        // Confirms that "top" takes the ray at first; otherwise finding "below" later would prove
        // nothing about the change.
        ASSERT_EQ(hitName(raycast2D(game.engine(), {0, 0}, {})), "top");
        c.change(*made[2], *made[1]);
        EXPECT_EQ(hitName(raycast2D(game.engine(), {0, 0}, {})), "below") << c.what;
    }
}

TEST(Raycast2DTakesNoRay, ReenabledColliderTakesRaysAgain) {
    HeadlessGame game;
    auto made = build(game.scene(), {{"only"}});
    BoxCollider2D* c = made[0]->get<BoxCollider2D>();
    c->setEnabled(false);
    EXPECT_FALSE(raycast2D(game.engine(), {0, 0}, {}));
    c->setEnabled(true);
    // Switching the object off and on again must leave the collider registered, and after the
    // destroy and the step no stale entry may remain in the list.
    made[0]->setActive(false);
    made[0]->setActive(true);
    EXPECT_TRUE(raycast2D(game.engine(), {0, 0}, {}));
    game.scene().destroy(*made[0]);
    game.step();
    EXPECT_TRUE(worldOf(game.engine())->colliders2D().empty());
}

TEST(Raycast2DPoint, ZeroDirectionTestsThePointItself) {
    HeadlessGame game;
    SceneObject& o = *build(game.scene(), {{"box"}})[0];
    o.setPosition({2, 3, 0}); // The box spans 1.5..2.5 × 2.5..3.5.
    struct Case {
        Vec2 point;
        bool hit;
    };
    // Edges and corners belong to the box: (1.5, 2.5) and (2.5, 3.5) hit, while a hundredth of a
    // unit outside misses.
    const Case cases[] = {
        {{2, 3}, true},      {{1.5f, 2.5f}, true}, {{2.5f, 3.5f}, true},
        {{1.49f, 3}, false}, {{2, 3.51f}, false},
    };
    for (const Case& c : cases) {
        const RaycastHit2D hit = raycast2D(game.engine(), c.point, {0, 0});
        EXPECT_EQ(static_cast<bool>(hit), c.hit) << c.point.x << "," << c.point.y;
        if (hit) {
            EXPECT_EQ(hit.point, c.point);
            EXPECT_FLOAT_EQ(hit.distance, 0.0f);
            EXPECT_EQ(hit.collider, o.get<BoxCollider2D>());
        }
    }
}

TEST(Raycast2DAlongARay, NearestAlongTheRayWithinTheDistance) {
    HeadlessGame game;
    auto made = build(game.scene(), {{"a"}, {"b", -1, -5}});
    // Along a ray z plays no part: from the left "a" is reached first and reported, although "b"
    // is nearer the camera.
    made[0]->setPosition({0, 0, 0});  // Spans x −0.5..0.5.
    made[1]->setPosition({3, 0, -5}); // Nearer the camera, but further along the ray.
    struct Case {
        Vec2 origin, direction;
        float distance;
        const char* expected;
        float at;
    };
    // From x −10 to the face at −0.5 is 9.5. Direction (4, 0) gives the same, so distances are
    // world units and not multiples of the vector. A limit of 9.5 still hits and 9.4 does not; a
    // negative limit hits nothing. A ray that starts inside a box reports distance 0. The diagonal
    // from (−1, −1) enters at the corner (−0.5, −0.5), half of √2 away.
    const Case cases[] = {
        {{-10, 0}, {1, 0}, kUnlimited, "a", 9.5f},
        {{-10, 0}, {4, 0}, kUnlimited, "a", 9.5f},
        {{-10, 0}, {1, 0}, 9.5f, "a", 9.5f},
        {{-10, 0}, {1, 0}, 9.4f, "(none)", 0},
        {{10, 0}, {-1, 0}, kUnlimited, "b", 6.5f},
        {{3, 0}, {-1, 0}, kUnlimited, "b", 0},          // Starts inside b.
        {{-10, 0.6f}, {1, 0}, kUnlimited, "(none)", 0}, // Passes above both.
        {{-1, -1}, {1, 1}, kUnlimited, "a", 0.5f * 1.41421356f},
        {{-10, 0}, {1, 0}, -1.0f, "(none)", 0},
    };
    for (const Case& c : cases) {
        const RaycastHit2D hit = raycast2D(game.engine(), c.origin, c.direction, c.distance);
        SCOPED_TRACE(std::to_string(c.origin.x) + "," + std::to_string(c.origin.y) + " d " +
                     std::to_string(c.distance));
        EXPECT_EQ(hitName(hit), c.expected);
        if (hit) {
            EXPECT_NEAR(hit.distance, c.at, kEps);
            // Dividing by the length undoes an unnormalised direction: for (4, 0) the factor is
            // 9.5 / 4, which puts the point at x −0.5.
            const Vec2 expectedPoint = c.origin + c.direction * (c.at / c.direction.length());
            EXPECT_NEAR(hit.point.x, expectedPoint.x, kEps);
            EXPECT_NEAR(hit.point.y, expectedPoint.y, kEps);
        }
    }
}

// --- 3D ------------------------------------------------------------------------------------

TEST(Raycast3D, NearestBoxWithinTheRange) {
    HeadlessGame game;
    Scene& scene = game.scene();
    // A box collider added here is one unit deep by default, so its front face is half a unit
    // before the given z.
    auto box = [&](const char* name, Vec3 at, int layer = kDefaultLayer) -> SceneObject& {
        SceneObject& o = scene.createObject(name);
        o.setPosition(at);
        o.setLayer(layer);
        o.add<BoxCollider>();
        return o;
    };
    box("far", {0, 0, 20});
    box("near", {0, 0, 5});
    box("ignored", {0, 0, 0}, kIgnoreRaycastLayer);
    box("edge", {5, 0, 90}); // Its front face is 99.5 from x 5's ray origin.
    SceneObject& offset = box("offset", {-5, 0, 0});
    offset.get<BoxCollider>()->center = {0, 2, 0};
    // The scale stretches the collider's centre offset as well as its height: 2 × 2 = 4 up, with
    // the box now covering y 3 to 5. A ray at the object's own y 0 therefore passes beneath it.
    offset.setLocalScale({1, 2, 1}); // The centre lies 4 units up.

    struct Case {
        Vec3 origin, direction;
        float range;
        std::uint32_t mask;
        const char* expected;
        float at;
    };
    // "near" at z 5 has its face at 4.5, which is 14.5 from −10, so a range of 14 falls short. A
    // zero direction hits nothing here, unlike in 2D where it tests the point. Direction (0, 0,
    // −2) from z 30 meets the face of "far" at 20.5 and reports 9.5, so the length of the vector
    // does not count.
    const Case cases[] = {
        {{0, 0, -10}, {0, 0, 1}, 100, kAllLayers, "ignored", 9.5f},
        {{0, 0, -10}, {0, 0, 1}, 100, kDefaultRaycastLayers, "near", 14.5f},
        {{0, 0, -10}, {0, 0, 1}, 14, kDefaultRaycastLayers, "(none)", 0},
        {{5, 0, -10}, {0, 0, 1}, 100, kDefaultRaycastLayers, "edge", 99.5f},
        {{5, 0, -10}, {0, 0, 1}, 99, kDefaultRaycastLayers, "(none)", 0},
        {{-5, 4, -10}, {0, 0, 1}, 100, kAllLayers, "offset", 9.5f},
        {{-5, 0, -10}, {0, 0, 1}, 100, kAllLayers, "(none)", 0},
        {{0, 0, -10}, {0, 0, 0}, 100, kAllLayers, "(none)", 0},
        {{0, 0, 30}, {0, 0, -2}, 100, kAllLayers, "far", 9.5f},
    };
    for (const Case& c : cases) {
        const RaycastHit hit = raycast3D(game.engine(), c.origin, c.direction, c.range, c.mask);
        SCOPED_TRACE(std::to_string(c.origin.x) + "," + std::to_string(c.origin.y) + " range " +
                     std::to_string(c.range));
        EXPECT_EQ(hit ? hit.object->name() : "(none)", c.expected);
        if (hit) {
            EXPECT_NEAR(hit.distance, c.at, kEps);
        }
    }
}

TEST(Raycast3D, DisabledAndInactiveTakeNoRay) {
    HeadlessGame game;
    SceneObject& a = game.scene().createObject("a");
    SceneObject& b = game.scene().createObject("b");
    b.setPosition({0, 0, 3});
    a.add<BoxCollider>();
    b.add<BoxCollider>();
    // The same ray is cast after each change. "b" stands three units behind "a" and is reached
    // only when "a" takes no rays.
    const auto cast = [&] {
        const RaycastHit hit = raycast3D(game.engine(), {0, 0, -10}, {0, 0, 1}, 100);
        return hit ? hit.object->name() : std::string("(none)");
    };
    EXPECT_EQ(cast(), "a");
    a.get<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(cast(), "b");
    b.setActive(false);
    EXPECT_EQ(cast(), "(none)");
}

} // namespace
