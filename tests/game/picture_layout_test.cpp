// The game screen on screens of every shape: the two pictures' places, the differences on their
// artwork, taps judged where the pictures are drawn, and a resize in the middle of a level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/controller.h"
#include "game/difference_table.h"
#include "game/picture_layout.h"
#include "platform/core/layers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "platform/world/camera.h"
#include "platform/world/physics.h"
#include "platform/world/sprite_renderer.h"
#include "support/game_fixture.h"

using namespace platform;
using test_support::GameFixture;
using test_support::LevelArt;

namespace {

// --- fitting two pictures into an area ---------------------------------------------------

TEST(FitPictures, TakesTheLargerOfAboveAndSideBySideCentredInWholePixels) {
    // Rects are x, y, width, height with y growing upward, so an upper picture above the lower one
    // has the greater y. The aspect is width over height.
    struct Case {
        const char* what;
        Rect area;
        float aspect, gap;
        Rect upper, lower;
        bool sideBySide;
    };
    // The sizes follow from the tighter side. In the tall area two pictures in 1000 px of height
    // get 500 each, against 360 side by side in 720, and (720 - 500) / 2 leaves 110 on the left.
    // In the fractions case a width of 101 allows a height of 67.3, cut to 67; 67 x 1.5 = 100.5 is
    // cut to 100, while the margins 0.5 and 83.5 come out as 1 and 84.
    const Case cases[] = {
        {"a tall area: one above the other, centred across",
         {0, 200, 720, 1000},
         1,
         0,
         {110, 700, 500, 500},
         {110, 200, 500, 500},
         false},
        {"a wide area: side by side, the upper one left",
         {0, 0, 1000, 500},
         1,
         0,
         {0, 0, 500, 500},
         {500, 0, 500, 500},
         true},
        {"a square area of square pictures: a tie stays one above the other",
         {0, 0, 1000, 1000},
         1,
         0,
         {250, 500, 500, 500},
         {250, 0, 500, 500},
         false},
        {"the gap lies between them and the pair is centred",
         {10, 0, 100, 230},
         1,
         10,
         {10, 120, 100, 100},
         {10, 10, 100, 100},
         false},
        {"fractions fall to whole pixels",
         {0, 0, 101, 301},
         1.5f,
         0,
         {1, 151, 100, 67},
         {1, 84, 100, 67},
         false},
        {"an empty area: one pixel each on its corner",
         {5, 5, 0, 0},
         1,
         4,
         {5, 10, 1, 1},
         {5, 5, 1, 1},
         false},
        {"a negative area is an empty one",
         {0, 0, -50, -10},
         1,
         0,
         {0, 1, 1, 1},
         {0, 0, 1, 1},
         false},
    };
    for (const Case& c : cases) {
        const PictureSlots s = fitPictures(c.area, c.aspect, c.gap);
        // The expected numbers are whole pixels, which a float holds exactly, so the comparison
        // needs no tolerance.
        EXPECT_EQ(s.upper, c.upper) << c.what << ": upper " << s.upper.x << "," << s.upper.y << " "
                                    << s.upper.width << "x" << s.upper.height;
        EXPECT_EQ(s.lower, c.lower) << c.what << ": lower " << s.lower.x << "," << s.lower.y << " "
                                    << s.lower.width << "x" << s.lower.height;
        EXPECT_EQ(s.sideBySide, c.sideBySide) << c.what;
    }
}

// --- every shape, every level -------------------------------------------------------------

struct Shape {
    int width, height;
    // The expected arrangement, stated by hand for each shape instead of worked out with the
    // layout's own rule.
    bool sideBySide;
};

/// The screen rectangle a camera draws a renderer in.
Rect drawnRect(const Camera& camera, const Bounds& b) {
    // Two opposite corners are enough only because the pictures stay upright on the screen; a
    // rotated camera would need all four. The lower corner maps to the lower left, since screen y
    // grows upward too.
    const Vec3 lo = camera.worldToScreenPoint(b.min());
    const Vec3 hi = camera.worldToScreenPoint(b.max());
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The slack is in pixels and is granted at each edge separately, so `inner` may be up to twice the
// slack larger than `outer` and still pass.
bool inside(const Rect& inner, const Rect& outer, float slack = 1e-2f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

/// One shape: plays every level by tapping its five table points, alternately on the upper
/// and the lower picture, and checks where everything lies on the way.
class EveryLevel : public ::testing::TestWithParam<Shape> {
protected:
    // The screen size goes in at construction, so the game starts in the tested shape and not
    // through a resize. GetParam() may be used here because googletest sets the parameter before
    // it builds the fixture.
    EveryLevel() : fx(LevelArt{kLevelCount, 5, 40, 40}, GetParam().width, GetParam().height) {}

    GameFixture fx;

    // Every number other than 1 gives the lower picture's camera. The lookup is dereferenced
    // unchecked, so the scene must be loaded first.
    Camera& camera(int picture) {
        return *fx.find(picture == 1 ? "Camera1" : "Camera2")->get<Camera>();
    }

    /// The screen as the player sees it: both pictures whole, equal, inside their viewports,
    /// the viewports on the screen, between the header and the footer, in the expected order.
    void expectLayout(const Shape& shape) {
        const Rect screen{0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)};
        Rect drawn[2];
        for (int p = 1; p <= 2; ++p) {
            const Camera& c = camera(p);
            const Rect view = c.pixelRect();
            // A fatal assertion in a helper ends only the helper: the calling test goes on to its
            // taps even when the layout has failed here.
            ASSERT_TRUE(inside(view, screen)) << "viewport of picture " << p;
            ASSERT_GE(view.width, 1.0f);
            ASSERT_GE(view.height, 1.0f);
            drawn[p - 1] =
                drawnRect(c, fx.find(p == 1 ? "BG1" : "BG2")->get<SpriteRenderer>()->bounds());
            ASSERT_TRUE(inside(drawn[p - 1], view, 0.6f)) << "picture " << p << " is cut off";
        }
        EXPECT_NEAR(drawn[0].width, drawn[1].width, 1e-2f);
        EXPECT_NEAR(drawn[0].height, drawn[1].height, 1e-2f);
        // 720 by 700 is the artwork's size in the reference units of the difference table. A
        // picture stretched in one direction would keep the two equal to each other but fail this
        // ratio.
        EXPECT_NEAR(drawn[0].width / drawn[0].height, 720.0f / 700.0f, 1e-2f);
        if (shape.sideBySide) {
            // Strictly less: pictures that merely touch fail as well, so some gap must stay
            // between them in both arrangements.
            EXPECT_LT(drawn[0].x + drawn[0].width, drawn[1].x) << "upper picture on the left";
            EXPECT_NEAR(drawn[0].y, drawn[1].y, 1e-2f);
        } else {
            EXPECT_LT(drawn[1].y + drawn[1].height, drawn[0].y) << "upper picture above";
            EXPECT_NEAR(drawn[0].x, drawn[1].x, 1e-2f);
        }
        const Rect header = fx.find("Header")->get<RectTransform>()->screenRect();
        const Rect footer = fx.find("Footer")->get<RectTransform>()->screenRect();
        EXPECT_NEAR(header.width, screen.width, 0.05f) << "the header spans the width";
        EXPECT_NEAR(footer.width, screen.width, 0.05f) << "the footer spans the width";
        for (const Rect& d : drawn) {
            EXPECT_LE(d.y + d.height, header.y + 1e-2f) << "under the header";
            EXPECT_GE(d.y, footer.y + footer.height - 1e-2f) << "over the footer";
        }
    }

    /// Checks that the difference object's centre lies on its table point of each picture's
    /// artwork, as the picture cameras draw them, within half a reference unit.
    void expectOnTheArtwork(const Controller& c, int i, int x, int y) {
        for (int p = 1; p <= 2; ++p) {
            const Camera& cam = camera(p);
            const Rect art =
                drawnRect(cam, fx.find(p == 1 ? "BG1" : "BG2")->get<SpriteRenderer>()->bounds());
            // The upper copies fill the first `totaObj` places of `obj` and the lower copies the
            // next ones. With five differences, difference 2 is at index 2 on the upper picture
            // and at 2 + 5 = 7 on the lower.
            const SceneObject& o = *c.obj[static_cast<std::size_t>(i + (p - 1) * c.totaObj)].get();
            const Vec3 centre = cam.worldToScreenPoint(o.get<SpriteRenderer>()->bounds().center);
            // Table points count from the artwork's top left corner with y downward, the reverse
            // of the screen, so refY is measured from the top edge. On artwork drawn 500 px high,
            // a centre 125 px below the top gives 125 / 500 x 700 = 175.
            const float refX = (centre.x - art.x) / art.width * 720.0f;
            const float refY = (art.y + art.height - centre.y) / art.height * 700.0f;
            EXPECT_NEAR(refX, static_cast<float>(x), 0.5f)
                << "level " << c.LevelNo << " difference " << i << " picture " << p;
            EXPECT_NEAR(refY, static_cast<float>(y), 0.5f)
                << "level " << c.LevelNo << " difference " << i << " picture " << p;
        }
    }

    /// What a release at `screen` would hit through the camera of the picture under it.
    std::string hitAt(Vec2 screen) {
        // A point outside both pictures and a ray that meets nothing both give the empty string,
        // so a comparison with an object's name fails in either case.
        Camera* cam = pictureCameraAt(fx.engine(), screen);
        if (!cam)
            return "";
        const Ray ray = cam->screenPointToRay(screen);
        // The mask is the camera's own, which leaves out what that camera does not show. Without
        // it, a copy belonging to the other picture could be hit where the two overlap in the
        // world.
        const RaycastHit2D hit =
            raycast2D(fx.engine(), ray.origin.xy(), ray.direction.xy(), kUnlimited,
                      layerMaskWithout(cam->cullingMask, kIgnoreRaycastLayer));
        return hit ? hit.object->name() : "";
    }
};

TEST_P(EveryLevel, EachDifferenceSitsOnItsTablePointOfBothPicturesAndATapThereFindsIt) {
    const Shape shape = GetParam();
    fx.load();
    for (int level = 1; level <= kLevelCount; ++level) {
        fx.startLevel(level);
        // Looked up anew in each level, because the scene reload at the end of the previous one
        // leaves the old controller pointer stale.
        auto* c = fx.find("Controller")->get<Controller>();
        ASSERT_NE(c, nullptr);
        // Fatal, since the loops and the twin's index below are written for exactly five
        // differences.
        ASSERT_EQ(c->totaObj, 5);
        if (level == 1)
            expectLayout(shape);
        const DifferenceRow& row = *differenceRow(level);
        for (int i = 0; i < 5; ++i) {
            const int x = row.x[static_cast<std::size_t>(i)];
            const int y = row.y[static_cast<std::size_t>(i)];
            expectOnTheArtwork(*c, i, x, y);
            // Tapped on one picture and, untouched, under the same point of the other.
            const int tapped = 1 + (level + i) % 2;
            // Swaps 1 and 2. In level 1, difference 0 is tapped on picture 1 + 1 % 2 = 2 and
            // probed on picture 1; difference 1 goes the other way round. The next level reverses
            // the pairing.
            const int other = 3 - tapped;
            // The probe has to come before the tap: a find disables the colliders of both copies,
            // and the ray would then miss the twin.
            const SceneObject& twin = *c->obj[static_cast<std::size_t>(i + (other - 1) * 5)].get();
            EXPECT_EQ(hitAt(fx.screenOfPicturePoint(other, x, y)), twin.name())
                << "level " << level << " difference " << i << " picture " << other;
            fx.tap(fx.screenOfPicturePoint(tapped, x, y));
            ASSERT_EQ(c->foundObj, i + 1)
                << "level " << level << " difference " << i << " picture " << tapped;
        }
        // All five lives are left, so none of the taps was taken for a wrong one on the way.
        EXPECT_EQ(c->live, 5) << "level " << level;
        EXPECT_TRUE(c->complete) << "level " << level;
        c->NextButton(); // Leaves the level: the main scene reloads at the end of the frame.
        fx.game().step();
    }
}

// The square 600x600 screen is expected side by side although a square area would stack its
// pictures: the header and footer take some of the height, and what remains is wider than tall.
INSTANTIATE_TEST_SUITE_P(Screens, EveryLevel,
                         ::testing::Values(Shape{720, 1400, false}, Shape{1080, 1920, false},
                                           Shape{1080, 2400, false}, Shape{1440, 3200, false},
                                           Shape{1536, 2048, false}, Shape{2048, 1536, true},
                                           Shape{1920, 1080, true}, Shape{600, 600, true}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             // googletest wants test names unique and made of letters, digits and
                             // underscores, so two shapes of the same size could not both be
                             // listed.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// --- one level through a change of shape ---------------------------------------------------

struct LevelOnAScreen : ::testing::Test {
    // The defaults make this a default constructor, which TEST_F needs, and start each test on a
    // tall screen with the pictures one above the other.
    explicit LevelOnAScreen(int w = 720, int h = 1400) : fx(LevelArt{3, 5, 40, 40}, w, h) {}

    GameFixture fx;
    // Set once in SetUp and good only until the scene reloads; a test that leaves the level must
    // look it up again.
    Controller* controller = nullptr;
    const DifferenceRow& row = *differenceRow(1);

    void SetUp() override {
        fx.load();
        fx.startLevel(1);
        controller = fx.find("Controller")->get<Controller>();
        ASSERT_NE(controller, nullptr);
    }
    PictureLayout& layout() { return *fx.find("Layout")->get<PictureLayout>(); }
    // Ask for the point right before tapping it. After a resize a frame must run first, so that
    // the cameras stand in their new places.
    Vec2 tablePoint(int picture, int i) {
        return fx.screenOfPicturePoint(picture, static_cast<float>(row.x[static_cast<size_t>(i)]),
                                       static_cast<float>(row.y[static_cast<size_t>(i)]));
    }
    /// Where the cameras show the markers cloned onto found differences, against where they
    /// show the differences: every marker on its difference.
    void expectMarkersOnTheirDifferences(int found) {
        // The comparison is made in world positions, so it holds for every screen shape; a resize
        // that moved a marker or a difference alone would break it.
        int markers = 0;
        for (const auto& root : fx.engine().scene().roots()) {
            if (root->name() != "correctFound" || root->destroyed())
                continue;
            ++markers;
            bool onOne = false;
            for (int g = 0; g < 2 * controller->totaObj; ++g) {
                const Vec3 at =
                    controller->obj[static_cast<size_t>(g)]->get<BoxCollider2D>()->bounds().center;
                // The layer counts as much as the place: a marker on the other picture's layer
                // would be drawn by the wrong camera even at the right position.
                onOne |= (at.xy() - root->position().xy()).length() < 1e-4f &&
                         root->layer() == controller->obj[static_cast<size_t>(g)]->layer();
            }
            EXPECT_TRUE(onOne) << "a marker off its difference";
        }
        // Each find leaves one marker per picture, so two finds make four. The count also catches
        // missing markers, which the loop alone would not notice.
        EXPECT_EQ(markers, 2 * found);
    }
};

TEST_F(LevelOnAScreen, TurningTheScreenMidLevelKeepsTheLevelAndItsMarkersInPlace) {
    EXPECT_FALSE(layout().slots().sideBySide);
    fx.tap(tablePoint(1, 0));
    fx.tap(tablePoint(2, 1));
    fx.tap(fx.screenOfPicturePoint(1, 700, 680)); // A plain corner of the picture: a life.
    ASSERT_EQ(controller->foundObj, 2);
    ASSERT_EQ(controller->live, 4);
    const float played = controller->timer;

    fx.resize(1920, 1080); // Landscape, as a window resize or a turned tablet does.
    // A single step, so a layout that reacted one frame late would fail the next check.
    fx.game().step();
    EXPECT_TRUE(layout().slots().sideBySide) << "laid out in the frame of the resize";
    EXPECT_EQ(controller->foundObj, 2);
    EXPECT_EQ(controller->live, 4);
    EXPECT_GT(controller->timer, played) << "the clock runs on";
    // Passes when the sprite is `yesTick`. Children count from 0, so this is the second tick,
    // matching the two differences found before the resize.
    EXPECT_FALSE(fx.find("FoundTick")->child(1)->get<Image>()->sprite != controller->yesTick);
    expectMarkersOnTheirDifferences(2);

    // The five finds are spread over three layouts: two before the first resize, this one side by
    // side, and two after the screen is tall again.
    fx.tap(tablePoint(2, 2));
    fx.resize(1080, 2400); // And back to a tall phone.
    fx.game().step();
    EXPECT_FALSE(layout().slots().sideBySide);
    fx.tap(tablePoint(1, 3));
    fx.tap(tablePoint(2, 4));
    EXPECT_EQ(controller->live, 4);
    EXPECT_TRUE(controller->complete);
    expectMarkersOnTheirDifferences(5);
}

TEST_F(LevelOnAScreen, SideBySideTheReleaseIsJudgedOnThePictureUnderIt) {
    fx.resize(1920, 1080);
    fx.game().step();
    // A plain point of the right-hand (lower) picture costs a life there, marked on its layer.
    fx.tap(fx.screenOfPicturePoint(2, 700, 680));
    EXPECT_EQ(controller->live, 4);
    int marks = 0;
    for (const auto& root : fx.engine().scene().roots())
        if (root->name() == "WrongTap" && !root->destroyed()) {
            ++marks;
            // The mark must be on the lower picture's layer, or the left-hand camera would be the
            // one to show it.
            EXPECT_EQ(root->layer(), kMask2Layer);
        }
    EXPECT_EQ(marks, 1);
    // Each picture's own view is its camera's; the gap between them and the rows above them
    // belong to neither, and a release there is not judged.
    Camera* leftCamera = fx.find("Camera1")->get<Camera>();
    Camera* rightCamera = fx.find("Camera2")->get<Camera>();
    const Rect left = leftCamera->pixelRect();
    const Rect right = rightCamera->pixelRect();
    const float y = left.y + left.height / 2;
    // One pixel inside the facing edges of the two views, to pin down where each picture's share
    // of the screen ends.
    EXPECT_EQ(pictureCameraAt(fx.engine(), {left.x + left.width - 1, y}), leftCamera);
    EXPECT_EQ(pictureCameraAt(fx.engine(), {right.x + 1, y}), rightCamera);
    const Vec2 gap{(left.x + left.width + right.x) / 2, y};
    EXPECT_EQ(pictureCameraAt(fx.engine(), gap), nullptr);
    fx.tap(gap);
    EXPECT_EQ(controller->live, 4);
    // A marker value that no tap here would produce: a press that was taken up would overwrite it,
    // so finding 123 again shows that the release was ignored from its start.
    controller->touchStart = {123, 456, 0};
    fx.tap({left.x + 10, left.y + left.height + 2}); // Above the pictures.
    EXPECT_EQ(controller->touchStart.x, 123);
    EXPECT_EQ(controller->live, 4);
}

// Where the width decides the size, the side margin is kept on both sides: the pictures are
// centred across, with at least the margin to each edge.
struct NarrowScreen : LevelOnAScreen {
    NarrowScreen() : LevelOnAScreen(400, 1400) {}
};

TEST_F(NarrowScreen, TheSideMarginsAreEqualAndAtLeastTheMargin) {
    const float unit = Canvas::scaleFactorFor(fx.engine().device().screenSize());
    const float margin = layout().margin * unit;
    for (const char* name : {"Camera1", "Camera2"}) {
        const Rect r = fx.find(name)->get<Camera>()->pixelRect();
        const float left = r.x, right = 400.0f - (r.x + r.width);
        EXPECT_NEAR(left, right, 1.0f) << name;
        EXPECT_GE(left, margin - 0.5f) << name;
    }
}

// With no gap the pictures touch; a release on the row they share belongs to Camera1, as
// pictureCameraAt promises, and the rows on either side to their own camera.
TEST_F(LevelOnAScreen, OnTheEdgeTwoTouchingPicturesShareTheUpperOneTakesIt) {
    layout().gap = 0;
    fx.game().step();
    Camera* upper = fx.find("Camera1")->get<Camera>();
    Camera* lower = fx.find("Camera2")->get<Camera>();
    const Rect u = upper->pixelRect();
    const Rect l = lower->pixelRect();
    ASSERT_FALSE(layout().slots().sideBySide);
    ASSERT_EQ(l.y + l.height, u.y) << "the pictures touch";
    const float x = u.x + u.width / 2;
    EXPECT_EQ(pictureCameraAt(fx.engine(), {x, u.y}), upper);
    EXPECT_EQ(pictureCameraAt(fx.engine(), {x, u.y + 0.5f}), upper);
    EXPECT_EQ(pictureCameraAt(fx.engine(), {x, u.y - 0.5f}), lower);
}

// --- bad shapes ------------------------------------------------------------------------------

TEST(OddScreens, TinyAndThinScreensStillShowBothPicturesAndJudgeTapsWhereTheyAreDrawn) {
    struct Case {
        int width, height;
    };
    // Very small squares and very long strips, where little room is left for the pictures; each
    // size gets a game of its own.
    for (Case c : {Case{120, 120}, Case{2000, 150}, Case{150, 2000}, Case{64, 64}}) {
        GameFixture fx(LevelArt{1, 5, 40, 40}, c.width, c.height);
        fx.load();
        fx.startLevel(1);
        // The fixture's own lines (no tutorial pictures, no advert slots) come before.
        const std::size_t linesBefore = fx.game().diagnostics().lines.size();
        auto* controller = fx.find("Controller")->get<Controller>();
        for (const char* name : {"Camera1", "Camera2"}) {
            const Rect v = fx.find(name)->get<Camera>()->pixelRect();
            EXPECT_GE(v.width, 1.0f) << c.width << "x" << c.height;
            EXPECT_GE(v.height, 1.0f) << c.width << "x" << c.height;
            EXPECT_GE(v.x, 0.0f);
            EXPECT_GE(v.y, 0.0f);
            // No slack here, unlike the checks on ordinary shapes: the viewport may not pass the
            // screen's edge by even a fraction of a pixel.
            EXPECT_LE(v.x + v.width, static_cast<float>(c.width));
            EXPECT_LE(v.y + v.height, static_cast<float>(c.height));
        }
        const DifferenceRow& row = *differenceRow(1);
        for (int i = 0; i < 5; ++i)
            fx.tap(fx.screenOfPicturePoint(1 + i % 2, static_cast<float>(row.x[i]),
                                           static_cast<float>(row.y[i])));
        // Five taps, alternating between the pictures, must give five finds with every life kept,
        // so each one hit its difference even at this size.
        EXPECT_EQ(controller->foundObj, 5) << c.width << "x" << c.height;
        EXPECT_EQ(controller->live, 5) << c.width << "x" << c.height;
        // The message, with its call to back(), is evaluated only when the check fails, so an
        // empty list does no harm on success.
        EXPECT_EQ(fx.game().diagnostics().lines.size(), linesBefore)
            << c.width << "x" << c.height << ": " << fx.game().diagnostics().lines.back();
    }
}

TEST(OddScreens, AnEmptyScreenLeavesTheLayoutAsItWasAndTheGameRuns) {
    GameFixture fx(LevelArt{1, 5, 40, 40});
    fx.load();
    fx.startLevel(1);
    // A copy taken before the resize, to compare with the camera's rect after ten frames on a
    // screen without any area.
    const Rect before = fx.find("Camera1")->get<Camera>()->rect;
    fx.resize(0, 0);
    fx.game().step(10);
    fx.game().tap({0, 0});
    EXPECT_EQ(fx.find("Camera1")->get<Camera>()->rect, before);
    EXPECT_EQ(fx.find("Controller")->get<Controller>()->live, 5);
}

} // namespace
