// Animation: an animator replays its clip whenever it is enabled, in game time (so it holds at
// clock speed 0); an animation plays named clips from their start; the tracks of every property;
// and what a clip in scene data may not look like.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ui/animation.h"
#include "platform/world/sprite_renderer.h"
#include "ui_fixture.h"

using namespace platform;
using platform::testing::InterfaceScene;

namespace {

// Builds a new clip from JSON text. A clip that the parser refuses fails the test through
// EXPECT_TRUE, but the helper still returns the object and the test runs on. Text that is not JSON
// at all throws from nlohmann's parse instead.
ClipHandle clip(const char* json) {
    auto c = std::make_shared<AnimationClip>();
    std::string error;
    EXPECT_TRUE(parseAnimationClip(nlohmann::json::parse(json), *c, error)) << error;
    return c;
}

/// The entrance of a result button: local scale 0 to 1 in half a second.
constexpr const char* kEntrance =
    R"({"tracks": [{"path": "", "property": "scale", "keys": [[0, 0], [0.5, 1]]}]})";

// One object whose animator holds the entrance clip but has not started it, so each test chooses
// the moment of playback by enabling it.
struct AnimatorTest : ::testing::Test {
    InterfaceScene ui;
    SceneObject* box = nullptr;
    Animator* animator = nullptr;
    void SetUp() override {
        box = &ui.rect("home", nullptr, {0, 0, 100, 100});
        animator = &box->add<Animator>();
        // Disabled before the clip is assigned and before the first frame runs; otherwise playback
        // could begin inside SetUp and the frame counts in the tests would be off.
        animator->setEnabled(false);
        animator->clip = clip(kEntrance);
        ui.game.step();
    }
    float scale() const { return box->localScale().x; }
};

TEST_F(AnimatorTest, EnablingPlaysTheClipFromItsStartAndItKeepsTheLastKey) {
    animator->setEnabled(true);
    EXPECT_FLOAT_EQ(scale(), 0) << "the first key shows at once";
    // A frame is 1/60 s, so 15 frames are 0.25 s, half of the 0.5 s clip, and the scale is halfway
    // from 0 to 1.
    ui.game.step(15);
    EXPECT_NEAR(scale(), 0.5f, 1e-4);
    EXPECT_NEAR(box->localScale().z, 0.5f, 1e-4) << "one value scales every axis";
    EXPECT_TRUE(animator->playing());
    ui.game.step(15);
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_FALSE(animator->playing());
    // Half a second past the end: a clip that restarted or reset the object would show here.
    ui.game.step(30);
    EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(AnimatorTest, AtClockSpeedZeroTheClipHoldsAndGoesOnWhenTheClockRuns) {
    animator->setEnabled(true);
    ui.game.step(12); // 0.2 s: scale 0.4.
    ui.game.engine().time().timeScale = 0;
    // 120 frames would be two seconds of game time, four times the clip's length, if the animator
    // did not follow the scaled clock.
    ui.game.step(120);
    EXPECT_NEAR(scale(), 0.4f, 1e-4);
    EXPECT_TRUE(animator->playing());
    ui.game.engine().time().timeScale = 1;
    // 12 + 17 frames are 29/60 s, a scale of about 0.967. The next frame makes 30/60 s, exactly
    // the last key, so the hold neither lost nor added a frame.
    ui.game.step(17);
    EXPECT_LT(scale(), 1) << "0.2 + 17/60 s is short of the end";
    ui.game.step(1);
    EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(AnimatorTest, EveryEnableStartsOverAlsoAfterGameCodeChangedTheScale) {
    animator->setEnabled(true);
    ui.game.step(15);
    animator->setEnabled(false);
    ui.game.step(5);
    EXPECT_NEAR(scale(), 0.5f, 1e-4) << "a disabled animator leaves the object as it was";
    // Moves the scale away from the 0.5 left by the clip, so the 0 read after enabling can only
    // come from the first key being applied again.
    box->setLocalScale({1, 1, 1});
    animator->setEnabled(true);
    EXPECT_FLOAT_EQ(scale(), 0);
    ui.game.step(30);
    EXPECT_FLOAT_EQ(scale(), 1);

    // The animator's own enabled flag stays true here; switching the object off and on is enough
    // to start the clip over.
    box->setActive(false);
    box->setActive(true); // Enabled again through its object.
    EXPECT_FLOAT_EQ(scale(), 0);
}

TEST(InterfaceAnimation, WithReducedMotionAnEntranceThatOnlyGrowsFadesInInstead) {
    // Half a second of clip, stepped a sixtieth at a time: the opacity of the animated object
    // (at rest 0.8) and of the text below it (at rest 1) a quarter of a second in and at the end.
    struct Case {
        const char* name;
        const char* tracks;
        bool reduced;
        float quarter, end; // The object's opacity; the text's follows its own rest.
        bool textFades;
    };
    const Case cases[] = {
        {"a growth, reduced",
         R"([{"path": "", "property": "scale", "keys": [[0, 0], [0.35, 1.15], [0.5, 1]]}])", true,
         0.4f, 0.8f, true},
        {"a growth, full motion",
         R"([{"path": "", "property": "scale", "keys": [[0, 0], [0.5, 1]]}])", false, 0.8f, 0.8f,
         false},
        {"a growth with its own fade, reduced",
         R"([{"path": "", "property": "scale", "keys": [[0, 0], [0.5, 1]]},
             {"path": "", "property": "alpha", "keys": [[0, 0.2], [0.5, 0.6]]}])",
         true, 0.4f, 0.6f, false},
        {"a beat, reduced",
         R"([{"path": "", "property": "scale", "keys": [[0, 1], [0.25, 1.2], [0.5, 1]]}])", true,
         0.8f, 0.8f, false},
    };
    for (const Case& c : cases) {
        InterfaceScene ui;
        SceneObject& button = ui.rect("button", nullptr, {0, 0, 100, 100});
        button.add<Image>().color.a = 0.8f;
        Text& label = ui.rect("label", &button, {0, 0, 100, 40}).add<Text>();
        auto& animator = button.add<Animator>();
        animator.setEnabled(false);
        animator.clip = clip(("{\"tracks\": " + std::string(c.tracks) + "}").c_str());
        setReducedMotion(ui.game.engine(), c.reduced);
        ui.game.step();
        const Color& face = button.get<Image>()->color;
        animator.setEnabled(true);
        if (c.reduced) {
            EXPECT_FLOAT_EQ(button.localScale().x, 1.0f) << c.name << ": no growth";
        }
        ui.game.step(15);
        EXPECT_NEAR(face.a, c.quarter, 1e-3) << c.name;
        EXPECT_NEAR(label.color.a, c.textFades ? 0.5f : 1.0f, 1e-3) << c.name;
        ui.game.step(20);
        EXPECT_NEAR(face.a, c.end, 1e-4) << c.name;
        EXPECT_FLOAT_EQ(label.color.a, 1.0f) << c.name;
    }
}

TEST(InterfaceAnimation, AFadeForAGrowthCutShortLeavesTheRestOpacity) {
    InterfaceScene ui;
    SceneObject& star = ui.rect("star", nullptr, {0, 0, 100, 100});
    Image& image = star.add<Image>();
    auto& animator = star.add<Animator>();
    animator.setEnabled(false);
    animator.clip = clip(kEntrance);
    setReducedMotion(ui.game.engine(), true);
    ui.game.step();
    animator.setEnabled(true);
    ui.game.step(6);
    ASSERT_LT(image.color.a, 0.5f);
    animator.setEnabled(false); // Hidden in the middle of its fade.
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);
    animator.setEnabled(true); // Shown again: from nothing to the rest opacity, not to less.
    EXPECT_FLOAT_EQ(image.color.a, 0.0f);
    ui.game.step(40);
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);
}

TEST(InterfaceAnimation, PlayStartsTheNamedClipOverEvenWhileItPlays) {
    InterfaceScene ui;
    SceneObject& cell = ui.rect("cell", nullptr, {0, 0, 100, 100});
    auto& animation = cell.add<Animation>();
    // The order matters: play() without a name takes the first entry. ButtonClick peaks at 1.2
    // after 0.25 s and returns to 1 at 0.5 s, so the scale tells how far it has run.
    animation.clips = {
        clip(R"({"name": "ButtonClick", "tracks": [{"property": "scale",
                 "keys": [[0, 1], [0.25, 1.2], [0.5, 1]]}]})"),
        clip(R"({"name": "Pulse", "tracks": [{"property": "scale", "keys": [[0, 2], [1, 2]]}]})"),
    };
    ui.game.step();
    EXPECT_FALSE(animation.isPlaying()) << "nothing plays until asked";

    ASSERT_TRUE(animation.play("ButtonClick"));
    ui.game.step(15);
    EXPECT_NEAR(cell.localScale().x, 1.2f, 1e-4);
    EXPECT_TRUE(animation.isPlaying("ButtonClick"));
    // Played again at its peak. The scale must drop to the first key's 1 within the call, before
    // another frame runs.
    ASSERT_TRUE(animation.play("ButtonClick"));
    EXPECT_FLOAT_EQ(cell.localScale().x, 1);
    ui.game.step(15);
    EXPECT_NEAR(cell.localScale().x, 1.2f, 1e-4) << "a quarter second after the restart";
    // 30 frames since the restart reach the clip's 0.5 s end. Counted from the first play it would
    // be 45 frames, so the restart really set the time back.
    ui.game.step(15);
    EXPECT_FALSE(animation.isPlaying());

    EXPECT_FALSE(animation.play("Missing"));
    EXPECT_TRUE(ui.game.diagnostics().contains("has no clip named 'Missing'"));
    ASSERT_TRUE(animation.play()) << "the first clip is the default";
    EXPECT_TRUE(animation.isPlaying("ButtonClick"));
    EXPECT_FALSE(animation.isPlaying("Pulse"));
}

TEST(InterfaceAnimation, ALoopingClipStartsOverAtItsDuration) {
    InterfaceScene ui;
    SceneObject& o = ui.rect("spinner", nullptr, {});
    auto& animation = o.add<Animation>();
    animation.clips = {clip(R"({"name": "spin", "loop": true, "duration": 1,
        "tracks": [{"property": "scale", "keys": [[0, 0], [1, 1]]}]})")};
    ui.game.step();
    animation.play("spin");
    // 75 frames are 1.25 s. With a duration of 1 s the clip is 0.25 s into its second round, where
    // the scale is 0.25.
    ui.game.step(75);
    EXPECT_NEAR(o.localScale().x, 0.25f, 1e-3);
    EXPECT_TRUE(animation.isPlaying());
}

TEST(InterfaceAnimation, TracksMoveScaleColourAndSwitchObjectsBelowTheAnimatedOne) {
    InterfaceScene ui;
    SceneObject& root = ui.rect("GameStar", nullptr, {});
    ui.rect("panel", &root, {}).add<Image>();
    ui.rect("caption", &root, {}).add<Text>();
    SceneObject& mark = ui.scene().createObject("mark", &root);
    mark.add<SpriteRenderer>();
    // A z other than 0, so that a two-value position track which overwrote it would be noticed.
    mark.setLocalPosition({0, 0, -1.1f});
    SceneObject& glow = ui.scene().createObject("glow", &root);
    glow.setActive(false);
    auto& animator = root.add<Animator>();
    animator.setEnabled(false);
    // A key is its time in seconds followed by its values. The tracks differ in target: the panel
    // moves by its RectTransform's anchored position, while the mark, a sprite, moves by its local
    // position. The last path names no object on purpose.
    animator.clip = clip(R"({"name": "reveal", "tracks": [
        {"path": "panel", "property": "position", "keys": [[0, 0, 0], [1, 100, -50]]},
        {"path": "panel", "property": "color", "keys": [[0, 0, 0, 0, 0], [1, 1, 0.5, 0, 1]]},
        {"path": "caption", "property": "alpha", "keys": [[0, 1], [1, 0]]},
        {"path": "mark", "property": "position", "keys": [[0, 2, 4], [1, 4, 8]]},
        {"path": "mark", "property": "alpha", "keys": [[0, 0], [1, 1]]},
        {"path": "mark", "property": "scale", "keys": [[0, 1, 1], [1, 3, 2]]},
        {"path": "glow", "property": "active", "keys": [[0, 0], [0.6, 1]]},
        {"path": "gone", "property": "scale", "keys": [[0, 1]]}]})");
    ui.game.step();
    animator.setEnabled(true);
    // The unknown path is reported as soon as the animator is enabled, and the checks below show
    // that the other tracks play regardless.
    EXPECT_TRUE(ui.game.diagnostics().contains("animates 'gone', which is not below it"));
    // 30 frames are 0.5 s, the middle of the one-second tracks: the panel's x goes from 0 to 100
    // and reads 50, the mark's scale y goes from 1 to 2 and reads 1.5.
    ui.game.step(30);

    SceneObject& panel = *root.findChild("panel");
    EXPECT_NEAR(panel.get<RectTransform>()->anchoredPosition.x, 50, 1e-3);
    EXPECT_NEAR(panel.get<RectTransform>()->anchoredPosition.y, -25, 1e-3);
    const Color c = panel.get<Image>()->color;
    EXPECT_NEAR(c.r, 0.5f, 1e-4);
    EXPECT_NEAR(c.g, 0.25f, 1e-4);
    EXPECT_NEAR(c.a, 0.5f, 1e-4);
    EXPECT_NEAR(root.findChild("caption")->get<Text>()->color.a, 0.5f, 1e-4);
    EXPECT_NEAR(mark.localPosition().x, 3, 1e-4);
    EXPECT_NEAR(mark.localPosition().y, 6, 1e-4);
    EXPECT_FLOAT_EQ(mark.localPosition().z, -1.1f) << "two values leave z alone";
    EXPECT_NEAR(mark.get<SpriteRenderer>()->color.a, 0.5f, 1e-4);
    EXPECT_NEAR(mark.localScale().x, 2, 1e-4);
    EXPECT_NEAR(mark.localScale().y, 1.5f, 1e-4);
    EXPECT_FALSE(glow.activeSelf()) << "the active flag steps, it does not blend";
    // 40 frames in all are about 0.667 s, past the glow's key at 0.6 s.
    ui.game.step(10);
    EXPECT_TRUE(glow.activeSelf());
}

// The rows are well-formed JSON, so the refusal comes from parseAnimationClip and not from the
// JSON parser. Each row breaks one rule.
TEST(InterfaceAnimation, ClipsOfTheWrongShapeAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"tracks": [{"property": "rotation", "keys": [[0, 1]]}]})", "unknown property"},
        {R"({"tracks": [{"property": "scale", "keys": [[0.5, 1], [0.2, 2]]}]})",
         "not before the last key"},
        {R"({"tracks": [{"property": "color", "keys": [[0, 1, 1]]}]})", "3 to 4 values"},
        {R"({"tracks": [{"property": "scale", "keys": [[0, 1], [1, 1, 2]]}]})",
         "same number of values"},
        {R"({"tracks": [{"property": "alpha", "keys": []}]})", "needs 'keys'"},
        {R"({"tracks": [{"property": "alpha", "keys": [[-1, 0]]}]})", "seconds from 0"},
        {R"({"name": "spin", "loop": true, "tracks": []})", "needs a duration above 0"},
        {R"({"name": "x", "speed": 2, "tracks": []})", "unknown key 'speed'"},
        {R"({"tracks": [{"property": "scale", "keys": [[0, "big"]]}]})", "expected numbers"},
        {R"({"duration": -1, "tracks": []})", "0 or more"},
    };
    // The reason is looked up as a part of the message, so the surrounding wording may change but
    // these phrases may not. A fresh clip and error string per row keep one row's message from
    // satisfying the next.
    for (const Case& c : cases) {
        AnimationClip out;
        std::string error;
        EXPECT_FALSE(parseAnimationClip(nlohmann::json::parse(c.json), out, error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave: " << error;
    }
}

} // namespace
