// The main scene against the contracts its behaviours declare: the generated scene holds every
// one, and a copy with a part taken away stops the game with the behaviour's and the part's
// names (a release build writes the line and plays on without the behaviour).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/controller.h"
#include "menu/home.h"
#include "platform/base/contract.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/world/camera.h"
#include "support/game_fixture.h"
#include "support/reporting_contracts.h"

using namespace platform;
using nlohmann::json;
using test_support::GameFixture;

namespace {

/// The object at `path` of a scene file: "/A/B" among its objects, "@T/B" in template T.
json& objectAt(json& scene, std::string_view path) {
    const bool inTemplate = path.front() == '@';
    path.remove_prefix(1);
    const json* list = &scene.at(inTemplate ? "templates" : "objects");
    while (true) {
        const std::size_t slash = path.find('/');
        const std::string name(path.substr(0, slash));
        const auto found = std::find_if(list->begin(), list->end(),
                                        [&name](const json& o) { return o.at("name") == name; });
        if (found == list->end())
            throw std::runtime_error("the main scene has no " + name);
        if (slash == std::string_view::npos)
            return const_cast<json&>(*found);
        list = &found->at("children");
        path.remove_prefix(slash + 1);
    }
}

json& componentOf(json& object, std::string_view type) {
    for (json& c : object.at("components"))
        if (c.at("type") == type)
            return c;
    throw std::runtime_error("no component " + std::string(type));
}

void eraseChild(json& scene, std::string_view parent, std::string_view name) {
    json& children = objectAt(scene, parent).at("children");
    for (auto it = children.begin(); it != children.end(); ++it)
        if (it->at("name") == name) {
            children.erase(it);
            return;
        }
    throw std::runtime_error("no child " + std::string(name));
}

/// The real main scene, changed by `edit` before it loads.
class EditedScene {
public:
    explicit EditedScene(const std::function<void(json&)>& edit) {
        const auto file = fx.assets() / "scenes" / "main.json";
        json scene = json::parse(std::ifstream(file));
        edit(scene);
        std::ofstream(file) << scene.dump();
    }
    GameFixture fx;
};

struct Removal {
    const char* what;
    std::function<void(json&)> edit;
    const char* said; // A regular expression for the stopping line.
};

const Removal kRemovals[] = {
    {"an object found by name",
     [](json& s) { eraseChild(s, "/GameScreen/GameCanvas/Header/TimerBadge", "GameTimer"); },
     "Controller on '/GameScreen/Controller': it needs the Text 'GameTimer', and the scene "
     "has no 'GameTimer'"},
    {"a required field and its object",
     [](json& s) {
         componentOf(objectAt(s, "/GameScreen/Controller"), "Controller").erase("BlinkObj");
         eraseChild(s, "/GameScreen/GameCanvas", "BlinkObj");
     },
     "Controller on '/GameScreen/Controller': its field 'BlinkObj' is not set"},
    {"the mark of a miss without its animation",
     [](json& s) {
         json& miss = objectAt(s, "/GameScreen/Game/Miss");
         miss["components"].erase(1);
     },
     "it needs the Animation 'Game/Miss', and '/GameScreen/Game/Miss' has none"},
    {"a picture taken from under mainBG",
     [](json& s) { objectAt(s, "/GameScreen/Game/mainBG/BG2")["name"] = "Picture2"; },
     "its field 'mainBG' \\('/GameScreen/Game/mainBG'\\): it has no child 'BG2'"},
    {"a part of a level cell renamed",
     [](json& s) { objectAt(s, "@LevelPref/Cell1/Number")["name"] = "Label"; },
     "Home on '/Home': its field 'LevelPref' \\('/LevelPref'\\): its cell 'Cell1': it has no "
     "child 'Number'"},
    {"a heart of the lives taken away",
     [](json& s) { eraseChild(s, "/GameScreen/GameCanvas/Header/LifeNumber", "Life4"); },
     "it needs 'LifeNumber', and '/GameScreen/GameCanvas/Header/LifeNumber' is wrong: it has 4 "
     "children, not 5"},
};

TEST(SceneContractTest, EveryBehaviourOfTheMainSceneHoldsItsContract) {
    GameFixture fx;
    fx.load();
    fx.startLevel(1);
    // Inactive objects' behaviours too: the viewer's, the dialogs'.
    std::set<std::string> checked;
    fx.engine().scene().forEachBehaviour([&](Behaviour& b) {
        EXPECT_EQ(brokenContract(b), "") << b.object().path();
        EXPECT_FALSE(b.leftOut()) << b.object().path();
        if (const TypeInfo* type = fx.engine().types().find(std::type_index(typeid(b)));
            type && !type->requirements.empty())
            checked.insert(type->name);
    });
    for (const char* type :
         {"Controller", "Home", "PictureLayout", "PanZoom", "PictureViewer", "LastPageButton"})
        EXPECT_TRUE(checked.contains(type)) << type << " has a contract in the main scene";
}

TEST(SceneContractDeathTest, AMainSceneWithAPartTakenAwayStopsWithItsNames) {
    if (!contractPolicy().stop)
        GTEST_SKIP() << "this build reports broken contracts instead of stopping";
    for (const Removal& r : kRemovals) {
        EditedScene edited(r.edit);
        EXPECT_DEATH_IF_SUPPORTED(
            {
                edited.fx.load();
                edited.fx.startLevel(1);
            },
            std::string("twinsight: broken contract: .*") + r.said)
            << r.what;
    }
}

TEST(SceneContractTest, AReleaseBuildWritesOneLineAndPlaysOnWithoutTheBehaviour) {
    test_support::ReportingContracts reports; // As the Release configuration does.
    EditedScene edited(kRemovals[0].edit);    // No clock text.
    GameFixture& fx = edited.fx;
    fx.load();
    fx.startLevel(1);
    fx.game().step(120);

    ASSERT_EQ(reports.lines().size(), 1u) << "one line, not one a frame";
    EXPECT_EQ(reports.lines()[0],
              "twinsight: broken contract: Controller on '/GameScreen/Controller': it needs the "
              "Text 'GameTimer', and the scene has no 'GameTimer' (it is left out)");
    auto& controller = *fx.find("Controller")->get<Controller>();
    EXPECT_TRUE(controller.leftOut());
    EXPECT_EQ(controller.totaObj, 0) << "the level was never set up";
    // Its buttons do nothing; the rest of the screen plays on (the layout, the pan and zoom).
    ASSERT_TRUE(controller.callHandler("Controller", "Controller", "PauseButton"));
    EXPECT_FALSE(fx.findAny("PauseScreen")->activeSelf());
    EXPECT_GT(fx.find("Camera1")->get<Camera>()->rect.width, 0.0f) << "the layout still runs";
}

} // namespace
