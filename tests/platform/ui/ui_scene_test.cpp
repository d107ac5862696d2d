// The interface types in scene files: every field they register reads into the component, a
// scene-bound click reaches its handler, and malformed interface values are refused by name.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/backends/headless/headless_backend.h"
#include "platform/core/scene_file.h"
#include "platform/ui/animation.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/widgets.h"

using namespace platform;

namespace {

// Target of the click handlers in the scene below. describe() registers the methods under the
// names that the file's "method" entries use; Pick takes an argument, so both forms of handler are
// covered.
class Counter : public Behaviour {
public:
    int pings = 0;
    std::int32_t last = 0;
    void Ping() { ++pings; }
    void Pick(std::int32_t n) { last = n; }
    static void describe(TypeBuilder<Counter>& t) {
        t.method("Ping", &Counter::Ping).method("Pick", &Counter::Pick);
    }
};

// One scene that holds the interface components with values mostly unlike zero, so that a field
// which was not read shows up. The scroll view names its content by path, and that object is
// defined further down as its own child, so the reference can only be resolved once the child is
// known. Sides left out of a padding, and fields left out of a component, are there to show that
// the defaults stand.
constexpr const char* kScene = R"({
  "objects": [
    {"name": "Counter", "components": [{"type": "Counter"}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 2}], "children": [
      {"name": "label", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
         "anchoredPosition": [0, -10], "sizeDelta": [0, 80]},
        {"type": "Text", "text": "LEVEL : 1", "fontSize": 40, "color": "#ff8000",
         "alignment": "bottom-right", "bold": true}]},
      {"name": "play", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100]},
        {"type": "Image", "color": [1, 1, 1, 0.5], "raycastTarget": true, "preserveAspect": true},
        {"type": "Button", "interactable": true, "onClick": [
          {"target": "/Counter", "component": "Counter", "method": "Ping"},
          {"target": "/Counter", "component": "Counter", "method": "Pick", "arg": 3}]},
        {"type": "Animation", "clips": [{"name": "ButtonClick", "duration": 0.5,
          "tracks": [{"path": "", "property": "scale", "keys": [[0, 1], [0.25, 1.2], [0.5, 1]]}]}]}]},
      {"name": "world", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
         "sizeDelta": [0, 600]},
        {"type": "RectMask"},
        {"type": "ScrollRect", "content": "/Canvas/world/bunch", "horizontal": false,
         "vertical": true, "inertia": false, "decelerationRate": 0.2}], "children": [
        {"name": "bunch", "components": [
          {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1]},
          {"type": "VerticalLayoutGroup", "spacing": 10, "padding": {"top": 20},
           "childAlignment": "top-center", "fitHeight": true}]},
        {"name": "grid", "components": [
          {"type": "RectTransform"},
          {"type": "GridLayoutGroup", "cellSize": [200, 180], "spacing": [30, 0],
           "constraintCount": 3, "padding": {"left": 5, "bottom": 2}, "childAlignment": "center",
           "fitWidth": true, "fitHeight": false}]}]},
      {"name": "star", "components": [
        {"type": "RectTransform"},
        {"type": "Animator", "clip": {"tracks": [
          {"property": "alpha", "keys": [[0, 0], [1, 1]]}]}}]}]}
  ]
})";

struct InterfaceSceneFile : ::testing::Test {
    HeadlessGame game;
    void SetUp() override { game.engine().types().add<Counter>("Counter"); }
    Result<SceneBuilder> parse(const std::string& text) {
        return parseScene(text, "ui.json", game.engine().types(), game.engine().assets());
    }
    template <class T>
    T& at(const char* path) {
        SceneObject* o = game.scene().findIncludingInactive(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->get<T>();
    }
};

TEST_F(InterfaceSceneFile, EveryInterfaceFieldReadsFromTheSceneFile) {
    auto builder = parse(kScene);
    ASSERT_TRUE(builder) << builder.error();
    game.engine().setBuildScenes({*builder});
    game.engine().loadScene(0);

    EXPECT_EQ(at<Canvas>("/Canvas").sortingOrder, 2);
    const auto& labelRect = at<RectTransform>("/Canvas/label");
    EXPECT_EQ(labelRect.anchorMin, (Vec2{0, 1}));
    EXPECT_EQ(labelRect.anchorMax, (Vec2{1, 1}));
    EXPECT_EQ(labelRect.pivot, (Vec2{0.5f, 1}));
    EXPECT_EQ(labelRect.anchoredPosition, (Vec2{0, -10}));
    EXPECT_EQ(labelRect.sizeDelta, (Vec2{0, 80}));
    const auto& text = at<Text>("/Canvas/label");
    EXPECT_EQ(text.text, "LEVEL : 1");
    EXPECT_FLOAT_EQ(text.fontSize, 40);
    EXPECT_FLOAT_EQ(text.color.g, 128.0f / 255.0f);
    EXPECT_EQ(text.alignment,
              (Alignment{Alignment::Horizontal::Right, Alignment::Vertical::Bottom}));
    EXPECT_TRUE(text.bold);

    const auto& image = at<Image>("/Canvas/play");
    EXPECT_FLOAT_EQ(image.color.a, 0.5f);
    EXPECT_TRUE(image.preserveAspect);
    auto& animation = at<Animation>("/Canvas/play");
    ASSERT_EQ(animation.clips.size(), 1u);
    EXPECT_EQ(animation.clips[0]->name, "ButtonClick");
    EXPECT_FLOAT_EQ(animation.clips[0]->duration, 0.5f);

    const auto& scroll = at<ScrollRect>("/Canvas/world");
    EXPECT_EQ(scroll.content.get(), &at<RectTransform>("/Canvas/world/bunch"));
    EXPECT_FALSE(scroll.horizontal);
    EXPECT_FALSE(scroll.inertia);
    EXPECT_FLOAT_EQ(scroll.decelerationRate, 0.2f);
    const auto& column = at<VerticalLayoutGroup>("/Canvas/world/bunch");
    EXPECT_FLOAT_EQ(column.spacing, 10);
    EXPECT_EQ(column.padding, (Padding{0, 0, 20, 0}));
    EXPECT_TRUE(column.fitHeight);
    const auto& grid = at<GridLayoutGroup>("/Canvas/world/grid");
    EXPECT_EQ(grid.cellSize, (Vec2{200, 180}));
    EXPECT_EQ(grid.spacing, (Vec2{30, 0}));
    EXPECT_EQ(grid.constraintCount, 3);
    EXPECT_EQ(grid.padding, (Padding{5, 0, 0, 2}));
    EXPECT_EQ(grid.childAlignment,
              (Alignment{Alignment::Horizontal::Center, Alignment::Vertical::Middle}));
    EXPECT_TRUE(grid.fitWidth);
    EXPECT_TRUE(at<Animator>("/Canvas/star").playing()) << "enabled at load, so it plays";

    // The play button sits in the middle of the 720 × 1400 screen.
    game.tap({360, 700});
    const auto& counter = at<Counter>("/Counter");
    EXPECT_EQ(counter.pings, 1);
    EXPECT_EQ(counter.last, 3);
}

TEST_F(InterfaceSceneFile, MalformedInterfaceValuesAreRefusedNamingTheValue) {
    struct Case {
        const char* component;
        const char* fragment;
    } cases[] = {
        {R"({"type": "Text", "alignment": "upper-left"})", "\"upper-left\""},
        {R"({"type": "Text", "alignment": "top-bottom"})", "\"top-bottom\""},
        {R"({"type": "Text", "alignment": 3})", "alignment such as"},
        {R"({"type": "GridLayoutGroup", "padding": {"inside": 3}})", "unknown side 'inside'"},
        {R"({"type": "VerticalLayoutGroup", "padding": [1, 2]})", "expected padding"},
        {R"({"type": "Animator", "clip": {"tracks": [{"property": "size", "keys": [[0, 1]]}]}})",
         "unknown property 'size'"},
        {R"({"type": "Animation", "clips": [{"name": "A", "tracks": []},
                                            {"name": "A", "tracks": []}]})",
         "two clips are named 'A'"},
        {R"({"type": "Button", "onClick": {"target": "/x"}})", "an array"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(R"({"objects": [{"name": "Canvas", "children": [
            {"name": "widget", "components": [{"type": "RectTransform"}, )") +
                                 c.component + "]}]}]}";
        const auto parsed = parse(text);
        EXPECT_FALSE(parsed) << c.component;
        const std::string& error = parsed.error();
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.component << " gave: " << error;
        EXPECT_NE(error.find("/Canvas/widget"), std::string::npos) << error;
    }
}

} // namespace
