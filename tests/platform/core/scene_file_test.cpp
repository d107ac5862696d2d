// Scene files: what is refused and how it is named, field values, references, sprites, click
// bindings, and building one parsed file many times.
#include "platform/core/scene_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "platform/backends/headless/headless_backend.h"
#include "platform/core/behaviour.h"
#include "platform/core/layers.h"
#include "support/png_fixture.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// A second component type for references and bindings to find or miss; its value tells one
// instance from another.
class Marker : public Component {
public:
    std::int32_t value = 0;
    static void describe(TypeBuilder<Marker>& t) { t.field("value", &Marker::value); }
};

/// Has a field of every kind a scene may set, and two click handlers.
class Probe : public Behaviour {
public:
    std::int32_t count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Vec2 size;
    Vec3 offset;
    Color tint;
    Sprite picture;
    // Named in the scene with an asset that does not exist, to show what a missing picture leaves
    // behind.
    Sprite spare;
    ObjectRef target;
    ObjectRef none;
    Ref<Marker> marker;
    Action onClick;
    Action onPing;
    std::vector<std::int32_t> steps;
    std::vector<ObjectRef> cells;

    // This and the two members below are left out of describe(), so a scene file cannot set them;
    // they record what happened during the test.
    SceneObject* targetAtAwake = nullptr;
    int pings = 0;
    std::vector<std::int32_t> picks;

    // Keeps what the reference held at this moment, so a test can tell whether it was resolved
    // before awake ran or after.
    void awake() override { targetAtAwake = target.get(); }
    void Ping() { ++pings; }
    void Pick(std::int32_t n) { picks.push_back(n); }

    // The strings are the keys a scene file uses, and the member types decide which JSON values
    // are accepted. Pick takes an integer, so a binding to it must carry "arg"; Ping takes
    // nothing, so there "arg" is refused.
    static void describe(TypeBuilder<Probe>& t) {
        t.field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("flag", &Probe::flag)
            .field("label", &Probe::label)
            .field("size", &Probe::size)
            .field("offset", &Probe::offset)
            .field("tint", &Probe::tint)
            .field("picture", &Probe::picture)
            .field("spare", &Probe::spare)
            .field("target", &Probe::target)
            .field("none", &Probe::none)
            .field("marker", &Probe::marker)
            .field("onClick", &Probe::onClick)
            .field("onPing", &Probe::onPing)
            .field("steps", &Probe::steps)
            .field("cells", &Probe::cells)
            .method("Ping", &Probe::Ping)
            .method("Pick", &Probe::Pick);
    }
};

// One scene for the tests that should succeed. A path starting with "/" names an object and one
// with "@" a template. Root refers to Other, which stands later in the file, and to deep under an
// inactive parent, so references cannot be resolved while the objects are still being read.
// Changing a value here means changing the expectations of several tests.
const char* const kGood = R"({
  "templates": [
    {"name": "Tick", "active": false,
     "children": [{"name": "mark", "components": [{"type": "Marker", "value": 3}]}]}
  ],
  "objects": [
    {"name": "Root", "layer": "Mask1", "position": [1, 2], "scale": [2, 3],
     "components": [{"type": "Probe",
        "count": -7, "speed": 2.5, "flag": true, "label": "hi",
        "size": [1, 2], "offset": [1, 2, 3], "tint": "#ff800080",
        "picture": "pics/a", "spare": "pics/none",
        "target": "/Root/Hidden/deep", "none": null, "marker": "@Tick/mark",
        "onClick": {"target": "/Other", "component": "Probe", "method": "Pick", "arg": 7},
        "onPing": {"target": "/Root", "component": "Probe", "method": "Ping"},
        "steps": [1, 2, 3], "cells": ["/Other", "@Tick"]}],
     "children": [
       {"name": "Hidden", "active": false,
        "children": [{"name": "deep", "components": [{"type": "Marker"}]}]}
     ]},
    {"name": "Other", "position": [4, 5, 6],
     "components": [{"type": "Probe", "enabled": false, "tint": [0.5, 0.25, 1]}]}
  ]
})";

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Written before the game is made. It is the one picture in the folder, so "pics/none" is
        // missing by design.
        test_support::writePngHeader(root() / "pics" / "a.png", 4, 2);
        HeadlessOptions options;
        options.assets = root();
        game_ = std::make_unique<HeadlessGame>(options);
        // The parser looks component names up in the engine's type registry, so both must be
        // registered before a scene is parsed; the strings are the ones used as "type" in the
        // JSON.
        engine().types().add<Marker>("Marker");
        engine().types().add<Probe>("Probe");
    }
    // The game goes first, while the asset folder it was pointed at still exists.
    void TearDown() override { game_.reset(); }

    Engine& engine() { return game_->engine(); }
    Scene& scene() { return game_->scene(); }

    Result<SceneBuilder> parse(std::string_view text) {
        return parseScene(text, "test.json", engine().types(), engine().assets());
    }
    void load(std::string_view text) {
        auto builder = parse(text);
        ASSERT_TRUE(builder) << builder.error();
        engine().setBuildScenes({*builder});
        engine().loadScene(0);
    }
    Probe& probe(std::string_view path) {
        SceneObject* o = scene().findIncludingInactive(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->get<Probe>();
    }

    const fs::path& root() const { return folder_.path(); }
    // Declared before the game, so it is also destroyed after it.
    test_support::TempFolder folder_{"twinsight-scene-file"};
    std::unique_ptr<HeadlessGame> game_;
};

TEST_F(SceneFileTest, ReadsEveryKindOfFieldAndObjectSetting) {
    load(kGood);
    SceneObject& root = *scene().find("/Root");
    EXPECT_EQ(root.layer(), kMask1Layer);
    // Two numbers are enough for a position or a scale: a missing z becomes 0 for the position and
    // 1 for the scale, which leaves depth unchanged.
    EXPECT_EQ(root.localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(root.localScale(), (Vec3{2, 3, 1}));
    EXPECT_EQ(scene().find("/Other")->localPosition(), (Vec3{4, 5, 6}));

    const Probe& p = probe("/Root");
    EXPECT_EQ(p.count, -7);
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.label, "hi");
    EXPECT_EQ(p.size, (Vec2{1, 2}));
    EXPECT_EQ(p.offset, (Vec3{1, 2, 3}));
    // Eight hex digits are red, green, blue and opacity: ff is 1, 80 is 128 / 255, 00 is 0 and the
    // last 80 is the opacity again at 128 / 255.
    EXPECT_EQ(p.tint, (Color{1, 128 / 255.0f, 0, 128 / 255.0f}));
    EXPECT_EQ(p.steps, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_TRUE(p.enabled());

    const Probe& other = probe("/Other");
    // The object itself is active; the component's own switch is enough to make isActiveAndEnabled
    // false.
    EXPECT_FALSE(other.enabled());
    EXPECT_FALSE(other.isActiveAndEnabled());
    // A colour given as three numbers gets full opacity.
    EXPECT_EQ(other.tint, (Color{0.5f, 0.25f, 1, 1}));
}

TEST_F(SceneFileTest, SpritesComeFromTheAssetFolderAndAMissingOneIsOnlyReported) {
    load(kGood);
    const Probe& p = probe("/Root");
    ASSERT_TRUE(p.picture);
    // The size comes from the header written in SetUp, which is all this picture consists of.
    EXPECT_EQ(p.picture->pixelWidth, 4);
    EXPECT_EQ(p.picture->pixelHeight, 2);
    // A missing picture leaves the field empty and the rest of the scene loads; load() would have
    // failed had the file been refused.
    EXPECT_FALSE(p.spare);
    EXPECT_TRUE(game_->diagnostics().contains("pics/none"));
}

TEST_F(SceneFileTest, ReferencesReachInactiveObjectsAndTemplatesBeforeAwake) {
    load(kGood);
    const Probe& p = probe("/Root");
    SceneObject* deep = scene().findIncludingInactive("/Root/Hidden/deep");
    ASSERT_NE(deep, nullptr);
    // deep is not switched off itself: its parent Hidden is, and that carries down.
    EXPECT_FALSE(deep->activeInHierarchy());
    EXPECT_EQ(p.target.get(), deep);
    // The same object as above, seen from within awake: references are filled in before the first
    // handler runs.
    EXPECT_EQ(p.targetAtAwake, deep);
    EXPECT_FALSE(p.none);

    // The template lookup takes the path without the "@" that scene files put in front.
    SceneObject* mark = scene().findTemplate("Tick/mark");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isTemplate());
    // A typed reference points at the component on the named object, where an ObjectRef points at
    // the object.
    EXPECT_EQ(p.marker.get(), mark->get<Marker>());
    EXPECT_EQ(p.marker->value, 3);

    ASSERT_EQ(p.cells.size(), 2u);
    EXPECT_EQ(p.cells[0].get(), scene().find("/Other"));
    // One list may mix scene objects and templates.
    EXPECT_EQ(p.cells[1].get(), scene().findTemplate("Tick"));
}

TEST_F(SceneFileTest, ClickBindingsCallTheirHandlerAndGoQuietWithTheTarget) {
    load(kGood);
    Probe& p = probe("/Root");
    Probe& other = probe("/Other");
    p.onClick();
    p.onClick();
    p.onPing();
    // The argument 7 is stored with the binding in the file, so each call passes the same value.
    EXPECT_EQ(other.picks, (std::vector<std::int32_t>{7, 7}));
    EXPECT_EQ(p.pings, 1);
    // The handler runs on the component named in the binding, not on the one that holds the
    // action.
    EXPECT_TRUE(p.picks.empty());

    // destroy() marks the object, and the step frees it. A binding has to stay quiet in both
    // states, so the click is tried before and after the step.
    scene().destroy(*scene().find("/Other"));
    p.onClick(); // Destroyed, not yet freed.
    game_->step();
    p.onClick(); // Freed.
    EXPECT_EQ(p.pings, 1);
}

TEST_F(SceneFileTest, EachBuildMakesItsOwnObjectsAndResolvesWithinThem) {
    auto builder = parse(kGood);
    ASSERT_TRUE(builder) << builder.error();
    EXPECT_EQ(scene().objectCount(), 0u) << "checking a file must not touch the live scene";

    scene().beginLoad();
    (*builder)(scene());
    (*builder)(scene());
    scene().endLoad();
    ASSERT_EQ(scene().roots().size(), 4u);
    SceneObject& root1 = *scene().roots()[0];
    SceneObject& root2 = *scene().roots()[2];
    SceneObject& other2 = *scene().roots()[3];
    Probe& p1 = *root1.get<Probe>();
    Probe& p2 = *root2.get<Probe>();
    EXPECT_EQ(p1.target.get(), root1.findChild("Hidden/deep"));
    EXPECT_EQ(p2.target.get(), root2.findChild("Hidden/deep"));
    EXPECT_NE(p1.marker.get(), p2.marker.get());
    EXPECT_EQ(p2.cells[0].get(), &other2);
    p2.onClick();
    EXPECT_EQ(other2.get<Probe>()->picks, (std::vector<std::int32_t>{7}));
    EXPECT_TRUE(scene().roots()[1]->get<Probe>()->picks.empty());
}

TEST_F(SceneFileTest, AReloadReplacesTheObjectsOfThePreviousBuild) {
    load(kGood);
    // Held as a reference, not a pointer, because it can be asked after the reload whether its
    // object still exists.
    const ObjectRef first = scene().find("/Root")->ref();
    engine().loadScene(0);
    EXPECT_FALSE(first);
    // Two roots, not four: the old objects are gone before the count is taken.
    EXPECT_EQ(scene().roots().size(), 2u);
    EXPECT_EQ(probe("/Root").target.get(), scene().findIncludingInactive("/Root/Hidden/deep"));
}

// One faulty child object and the pieces of text that must all appear in its error message.
struct Refusal {
    const char* what;
    std::string child; // The object at "/Root/Child".
    std::vector<std::string> names;
};

// The text is placed after the "type" key and a comma, so `fields` must not be empty: a trailing
// comma would be refused as broken JSON and hide the fault under test.
std::string probeWith(const std::string& fields) {
    return R"({"name": "Child", "components": [{"type": "Probe", )" + fields + "}]}";
}

TEST_F(SceneFileTest, RefusesFaultsNamingFileObjectPathAndOffendingName) {
    const std::vector<Refusal> cases = {
        {"unknown type",
         R"({"name": "Child", "components": [{"type": "Probee"}]})",
         {"unknown component type 'Probee'"}},
        {"unknown field",
         probeWith(R"("cuont": 1)"),
         {"unknown field 'cuont' of component 'Probe'"}},
        {"unknown object key",
         R"({"name": "Child", "postion": [1, 2]})",
         {"unknown key 'postion'"}},
        {"key holding a line break, shown escaped on the one line",
         R"({"name": "Child", "childr\n": []})",
         {"unknown key 'childr\\x0a'"}},
        {"unknown layer", R"({"name": "Child", "layer": "Mask3"})", {"unknown layer 'Mask3'"}},
        {"position shape", R"({"name": "Child", "position": [1]})", {"'position'"}},
        {"active not bool", R"({"name": "Child", "active": "no"})", {"'active'"}},
        {"enabled not bool", probeWith(R"("enabled": "yes")"), {"'enabled'", "'Probe'"}},
        {"int from string", probeWith(R"("count": "7")"), {"field 'count'", "an integer"}},
        {"int with fraction", probeWith(R"("count": 1.5)"), {"field 'count'", "an integer"}},
        {"int beyond 32 bits", probeWith(R"("count": 2147483648)"), {"field 'count'", "32 bits"}},
        {"float from string", probeWith(R"("speed": "fast")"), {"field 'speed'", "a number"}},
        {"float beyond range", probeWith(R"("speed": 1e39)"), {"field 'speed'", "too large"}},
        {"bool from number", probeWith(R"("flag": 1)"), {"field 'flag'", "true or false"}},
        {"string from number", probeWith(R"("label": 3)"), {"field 'label'", "a string"}},
        {"vec2 of one", probeWith(R"("size": [1])"), {"field 'size'", "1 values"}},
        {"vec3 of four", probeWith(R"("offset": [1, 2, 3, 4])"), {"field 'offset'", "4 values"}},
        {"vec3 of strings", probeWith(R"("offset": ["1", "2"])"), {"field 'offset'", "a number"}},
        {"hex colour too short", probeWith(R"("tint": "#12345")"), {"field 'tint'", "#12345"}},
        {"hex colour not hex", probeWith(R"("tint": "#12345g")"), {"field 'tint'", "#12345g"}},
        {"colour out of range", probeWith(R"("tint": [255, 0, 0])"), {"field 'tint'", "0 and 1"}},
        {"sprite from number", probeWith(R"("picture": 7)"), {"field 'picture'", "asset path"}},
        {"array element", probeWith(R"("steps": [1, "two"])"), {"field 'steps'", "an integer"}},
        {"not an array", probeWith(R"("steps": 1)"), {"field 'steps'", "an array"}},
        {"unknown object",
         probeWith(R"("target": "/Root/Nope")"),
         {"field 'target'", "'/Root/Nope'"}},
        {"unrooted path", probeWith(R"("target": "Root")"), {"field 'target'", "'Root'", "'/'"}},
        {"unknown template", probeWith(R"("target": "@Nope/x")"), {"field 'target'", "'@Nope/x'"}},
        {"path in list",
         probeWith(R"("cells": ["/Other", "/Gone"])"),
         {"field 'cells'", "'/Gone'"}},
        {"ref lacking component", probeWith(R"("marker": "/Root")"), {"field 'marker'", "'/Root'"}},
        {"ref from number", probeWith(R"("marker": 1)"), {"field 'marker'", "object path"}},
        {"unknown method",
         probeWith(R"("onPing": {"target": "/Other", "component": "Marker", "method": "Ping"})"),
         {"field 'onPing'", "unknown method 'Ping'", "'Marker'"}},
        {"unknown click type",
         probeWith(R"("onPing": {"target": "/Root", "component": "Probee", "method": "Ping"})"),
         {"field 'onPing'", "'Probee'"}},
        {"arg missing",
         probeWith(
             R"("onClick": {"target": "/Root/Child", "component": "Probe", "method": "Pick"})"),
         {"field 'onClick'", "'Pick'", "'arg'"}},
        {"arg extra",
         probeWith(
             R"("onPing": {"target": "/Root/Child", "component": "Probe", "method": "Ping", "arg": 1})"),
         {"field 'onPing'", "'Ping'", "'arg'"}},
        {"arg not int",
         probeWith(
             R"("onClick": {"target": "/Root/Child", "component": "Probe", "method": "Pick", "arg": "1"})"),
         {"field 'onClick'", "'arg'", "an integer"}},
        {"click key unknown",
         probeWith(
             R"("onPing": {"target": "/Root/Child", "component": "Probe", "method": "Ping", "args": 1})"),
         {"field 'onPing'", "'args'"}},
        {"click without method",
         probeWith(R"("onPing": {"target": "/Root", "component": "Probe"})"),
         {"field 'onPing'", "'method'"}},
        {"click target unknown",
         probeWith(R"("onPing": {"target": "/Gone", "component": "Probe", "method": "Ping"})"),
         {"field 'onPing'", "'/Gone'"}},
        {"click target lacks component",
         probeWith(R"("onPing": {"target": "/Other", "component": "Probe", "method": "Ping"})"),
         {"field 'onPing'", "'/Other'", "'Probe'"}},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = R"({"objects": [{"name": "Root", "children": [)" + c.child +
                                 R"(]}, {"name": "Other", "components": [{"type": "Marker"}]}]})";
        const auto parsed = parse(text);
        EXPECT_FALSE(parsed);
        const std::string& error = parsed.error();
        EXPECT_EQ(error.rfind("test.json: object '/Root/Child': ", 0), 0u) << error;
        for (const std::string& name : c.names)
            EXPECT_NE(error.find(name), std::string::npos) << "'" << name << "' in: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    EXPECT_EQ(scene().objectCount(), 0u);
}

// An object named "o" with `depth` - 1 levels of children under it.
std::string nestedChildren(int depth) {
    // For a depth of 2 the result is {"objects": [{"name": "o", "children": [{"name": "o"}]}]}.
    // The innermost object has no "children" key and is closed where it is written.
    std::string text = R"({"objects": [)";
    for (int k = 0; k < depth; ++k)
        text += k + 1 < depth ? R"({"name": "o", "children": [)" : R"({"name": "o"})";
    // Closes the depth - 1 objects that opened a list, hence the start at 1.
    for (int k = 1; k < depth; ++k)
        text += "]}";
    return text + "]}";
}

TEST_F(SceneFileTest, SixtyFourLevelsOfChildrenStillLoad) {
    // The deepest nesting that is accepted; the next test shows 65 levels being refused.
    load(nestedChildren(64));
    EXPECT_EQ(scene().objectCount(), 64u);
}

TEST_F(SceneFileTest, RefusesBrokenDocumentsNamingWhereTheyBreak) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"{\"objects\": [\n  {\"name\": }\n]}", {"invalid JSON", "line 2"}},
        {"", {"invalid JSON"}},
        {"[]", {"JSON object"}},
        {R"({"object": []})", {"unknown top-level key 'object'"}},
        {R"({"templates": []})", {"'objects'"}},
        {R"({"objects": {}})", {"objects must be an array"}},
        {R"({"objects": [{"name": "A"}, {"active": true}]})", {"objects[1]", "'name'"}},
        {R"({"objects": [{"name": "A", "children": [{"name": ""}]}]})",
         {"object '/A': children[0]", "'name'"}},
        {R"({"objects": [{"name": "A/B"}]})", {"object '/A/B'", "'/'"}},
        {R"({"templates": [{"name": "T", "layer": "Nope"}], "objects": []})",
         {"object '@T'", "'Nope'"}},
        // Numbers beyond a double: one line naming the number and the field being read.
        {R"({"objects": [{"name": "A", "position": [1, 1e309]}]})",
         {"invalid JSON", "1e309", "'position'"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": -1e400}]}]})",
         {"invalid JSON", "-1e400", "'speed'"}},
        // Nesting past any real scene: one line, not the end of the stack.
        {nestedChildren(10000), {"nest deeper than 256 levels at byte"}},
        {nestedChildren(65), {"object '/o/o/o", "children nest deeper than 64 objects"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "steps": )" +
             std::string(100000, '[') + std::string(100000, ']') + "}]}]}",
         {"nest deeper than 256 levels at byte"}},
    };
    for (const auto& [text, names] : cases) {
        SCOPED_TRACE(text.substr(0, 200));
        const auto parsed = parse(text);
        EXPECT_FALSE(parsed);
        const std::string& error = parsed.error();
        EXPECT_EQ(error.rfind("test.json: ", 0), 0u) << error;
        for (const std::string& name : names)
            EXPECT_NE(error.find(name), std::string::npos) << "'" << name << "' in: " << error;
    }
}

TEST_F(SceneFileTest, LoadsFromAFileAndNamesAFileItCannotRead) {
    const fs::path file = root() / "scenes" / "main.json";
    const auto missing = loadSceneFile(file, engine().types(), engine().assets());
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error().find(file.generic_string() + ": "), std::string::npos)
        << missing.error();
    EXPECT_NE(missing.error().find("no such file"), std::string::npos) << missing.error();

    fs::create_directories(file.parent_path());
    std::ofstream(file) << R"({"objects": [{"name": "A", "components": [{"type": "Probee"}]}]})";
    const auto refused = loadSceneFile(file, engine().types(), engine().assets());
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error(),
              file.generic_string() + ": object '/A': unknown component type 'Probee'");

    std::ofstream(file) << kGood;
    auto builder = loadSceneFile(file, engine().types(), engine().assets());
    ASSERT_TRUE(builder) << builder.error();
    engine().setBuildScenes({*builder});
    engine().loadScene(0);
    EXPECT_EQ(probe("/Root").count, -7);
}

// Files past any real scene, or that are no file at all, are refused in one line before they are
// parsed: a FIFO never holds the start up, and a huge file never fills memory.
TEST_F(SceneFileTest, RefusesAFileThatIsNotRegularOrTooLarge) {
    const fs::path file = root() / "scene.json";
    const auto refusal = [&] {
        const auto loaded = loadSceneFile(file, engine().types(), engine().assets());
        EXPECT_FALSE(loaded);
        return loaded.error();
    };
    fs::create_directory(file);
    EXPECT_EQ(refusal(),
              file.generic_string() + ": cannot read the scene file: it is not a regular file");
    fs::remove(file);
#ifndef __EMSCRIPTEN__ // node's file system under emscripten has no FIFOs
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(refusal(),
              file.generic_string() + ": cannot read the scene file: it is not a regular file");
    fs::remove(file);
#endif
    std::ofstream(file) << kGood;
    fs::resize_file(file, static_cast<std::uintmax_t>(kMaxSceneFileBytes) + 1); // sparse
    EXPECT_EQ(refusal(), file.generic_string() + ": cannot read the scene file: it is " +
                             std::to_string(kMaxSceneFileBytes + 1) +
                             " bytes, more than the 16 MiB it may hold");
}

TEST_F(SceneFileTest, RefusesMoreObjectsThanTheLimit) {
    const auto objects = [](std::size_t n) {
        std::string text = R"({"templates": [{"name": "T"}], "objects": [)";
        for (std::size_t k = 0; k < n; ++k)
            text += k == 0 ? R"({"name": "o"})" : R"(, {"name": "o"})";
        return text + "]}";
    };
    const auto refused = parse(objects(kMaxSceneObjects));
    ASSERT_FALSE(refused) << "the template counts too";
    EXPECT_EQ(refused.error(), "test.json: objects[" + std::to_string(kMaxSceneObjects - 1) +
                                   "]: the file describes more than " +
                                   std::to_string(kMaxSceneObjects) + " objects");
    EXPECT_TRUE(parse(objects(1000)));
}

// The nesting check before the parse skips what strings hold, escaped quotes included: brackets
// inside a string never count, and those after a string with an escaped quote always do.
TEST_F(SceneFileTest, NestingIsCountedOutsideStringsWithEscapedQuotes) {
    const std::string brackets(300, '[');
    load(
        R"({"objects": [{"name": "Root", "components": [{"type": "Probe", "label": "a \" and \\ )" +
        brackets + R"("}]}]})");
    EXPECT_EQ(probe("/Root").label, "a \" and \\ " + brackets);

    const auto deep =
        parse(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "x\"", )"
              R"("steps": )" +
              brackets + std::string(300, ']') + "}]}]}");
    ASSERT_FALSE(deep);
    EXPECT_NE(deep.error().find("nest deeper than 256 levels at byte"), std::string::npos)
        << deep.error();
}

TEST(LayersTest, NamesAndIndicesMatchBothWays) {
    for (const LayerEntry& e : kLayers) {
        EXPECT_EQ(layerByName(e.name), e.index);
        EXPECT_EQ(layerName(e.index), e.name);
    }
    EXPECT_EQ(layerByName("Ignore Raycast"), kIgnoreRaycastLayer);
    // Names are matched with their exact case, and an unknown one gives -1, which is not a valid
    // layer index.
    EXPECT_EQ(layerByName("mask1"), -1);
    EXPECT_EQ(layerName(3), "");
}

} // namespace
