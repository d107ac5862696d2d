// Contracts: the one line a broken one writes, stopping or going on; what the type table's
// required fields and needed objects find missing; and the check before a behaviour's start.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backends/headless/headless_backend.h"
#include "platform/base/contract.h"
#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"
#include "support/reporting_contracts.h"

using namespace platform;
using test_support::ReportingContracts;

namespace {

class Lamp : public Behaviour {};

/// Every kind of requirement, and counts of what it is given to do.
class Keeper : public Behaviour {
public:
    ObjectRef screen; // Must have a child "Bulb" with a Lamp.
    Ref<Lamp> lamp;
    std::vector<ObjectRef> rows;
    int starts = 0, updates = 0, presses = 0;
    bool useSwitch = false; // Each update needs the active "Switch".

    void start() override { ++starts; }
    void update() override {
        ++updates;
        if (useSwitch)
            need<Lamp>("Switch");
    }
    void Press() { ++presses; }

    static void describe(TypeBuilder<Keeper>& t) {
        t.required("screen", &Keeper::screen, childWith<Lamp>("Bulb"))
            .required("lamp", &Keeper::lamp)
            .required("rows", &Keeper::rows, childrenWith<SceneObject>(2))
            .needs<Lamp>("Switch")
            .method("Press", &Keeper::Press);
    }
};

/// A scene in code that holds Keeper's whole contract; each test breaks one part of it.
struct KeeperScene {
    HeadlessGame game;
    SceneObject* screen = nullptr;
    SceneObject* lampHolder = nullptr;
    SceneObject* lightSwitch = nullptr;
    Keeper* keeper = nullptr;

    KeeperScene() {
        game.engine().types().add<Lamp>("Lamp");
        game.engine().types().add<Keeper>("Keeper");
        Scene& s = game.scene();
        screen = &s.createObject("Screen");
        s.createObject("Bulb", screen).add<Lamp>();
        lampHolder = &s.createObject("Holder");
        lampHolder->add<Lamp>();
        lightSwitch = &s.createObject("Switch");
        lightSwitch->add<Lamp>();
        SceneObject& row = s.createObject("Row");
        s.createObject("A", &row);
        s.createObject("B", &row);
        keeper = &s.createObject("Keeper").add<Keeper>();
        keeper->screen = screen->ref();
        keeper->lamp = lampHolder->getRef<Lamp>();
        keeper->rows = {row.ref(), row.ref()};
    }
    void press() { game.engine().types().find("Keeper")->methods.at("Press").invoke(*keeper, 0); }
};

TEST(ContractTest, SaysWhatIsMissingNamingTheTypeTheObjectAndEachPart) {
    const struct {
        const char* what;
        std::function<void(KeeperScene&)> breakIt;
        const char* said; // After "Keeper on '/Keeper': "; empty: the contract holds.
    } cases[] = {
        {"everything there", [](KeeperScene&) {}, ""},
        {"an inactive needed object still counts",
         [](KeeperScene& f) { f.lightSwitch->setActive(false); }, ""},
        {"a field never set", [](KeeperScene& f) { f.keeper->screen = nullptr; },
         "its field 'screen' is not set"},
        {"a field's object destroyed",
         [](KeeperScene& f) { f.game.scene().destroy(*f.lampHolder); },
         "its field 'lamp' is not set"},
        {"a field's object of the wrong shape",
         [](KeeperScene& f) { f.screen->findChild("Bulb")->setName("Candle"); },
         "its field 'screen' ('/Screen'): it has no child 'Bulb'"},
        {"an empty list", [](KeeperScene& f) { f.keeper->rows.clear(); },
         "its field 'rows' is empty"},
        {"an entry of a list unset", [](KeeperScene& f) { f.keeper->rows[1] = nullptr; },
         "entry 1 of its field 'rows' is not set"},
        {"a list entry of the wrong shape",
         [](KeeperScene& f) { f.keeper->rows[0] = f.lampHolder->ref(); },
         "entry 0 of its field 'rows' ('/Holder'): it has 0 children, not 2"},
        {"a needed object renamed", [](KeeperScene& f) { f.lightSwitch->setName("Toggle"); },
         "it needs the Lamp 'Switch', and the scene has no 'Switch'"},
        {"a needed object of the wrong kind",
         [](KeeperScene& f) {
             f.lightSwitch->setName("Old");
             f.game.scene().createObject("Switch");
         },
         "it needs the Lamp 'Switch', and '/Switch' has none"},
    };
    for (const auto& c : cases) {
        KeeperScene f;
        c.breakIt(f);
        const std::string said = std::string(c.said).empty()
                                     ? std::string()
                                     : std::string("Keeper on '/Keeper': ") + c.said;
        EXPECT_EQ(brokenContract(*f.keeper), said) << c.what;
    }
}

TEST(ContractTest, SeveralMissingPartsAreOneSentence) {
    KeeperScene f;
    f.keeper->screen = nullptr;
    f.keeper->rows.clear();
    EXPECT_EQ(brokenContract(*f.keeper),
              "Keeper on '/Keeper': its field 'screen' is not set; its field 'rows' is empty");
}

TEST(ContractTest, AHeldContractLetsTheBehaviourRunAsBefore) {
    KeeperScene f;
    ReportingContracts reports;
    f.game.step(3);
    f.press();
    EXPECT_EQ(f.keeper->starts, 1);
    EXPECT_EQ(f.keeper->updates, 3);
    EXPECT_EQ(f.keeper->presses, 1);
    EXPECT_FALSE(f.keeper->leftOut());
    EXPECT_TRUE(reports.lines().empty());
}

TEST(ContractTest, ReportingInsteadOfStoppingWritesOneLineAndLeavesTheBehaviourOut) {
    KeeperScene f;
    // What a release build does: the line once, and the rest of the game goes on without it.
    ReportingContracts reports;
    f.keeper->screen = nullptr;
    f.game.step(3);
    f.press();
    EXPECT_TRUE(f.keeper->leftOut());
    EXPECT_EQ(f.keeper->starts, 0);
    EXPECT_EQ(f.keeper->updates, 0);
    EXPECT_EQ(f.keeper->presses, 0) << "its handlers are not called";
    EXPECT_EQ(reports.lines(),
              std::vector<std::string>{"twinsight: broken contract: Keeper on '/Keeper': its "
                                       "field 'screen' is not set (it is left out)"});
}

TEST(ContractReport, AnAssertionThatFailsWritesOneLineWithWhereItIs) {
    ReportingContracts reports;
    int made = 0;
    const auto message = [&made] {
        ++made;
        return std::string("the sky is up");
    };
    TW_ASSERT(1 + 1 == 2, message());
    EXPECT_EQ(made, 0) << "the message is made only for a failure";
    EXPECT_TRUE(reports.lines().empty());

    const int line = __LINE__ + 1;
    TW_ASSERT(1 + 1 == 3, message());
    EXPECT_EQ(reports.lines(), std::vector<std::string>{"twinsight: broken contract: the sky is up "
                                                        "(contract_test.cpp:" +
                                                        std::to_string(line) + ")"});
}

// --- stopping: every build but a release one ------------------------------------------------

TEST(ContractDeathTest, ABrokenContractStopsBeforeTheStartStep) {
    KeeperScene f;
    if (!contractPolicy().stop)
        GTEST_SKIP() << "this build reports broken contracts instead of stopping";
    f.keeper->lamp = nullptr;
    EXPECT_DEATH_IF_SUPPORTED(f.game.step(), "broken contract: Keeper on '/Keeper': its field "
                                             "'lamp' is not set\n");
    EXPECT_DEATH_IF_SUPPORTED(TW_ASSERT(f.keeper == nullptr, "no keeper"),
                              "broken contract: no keeper \\(contract_test.cpp:[0-9]+\\)");
}

TEST(ContractDeathTest, ANeededObjectMissingLaterOrAPartMissingStops) {
    KeeperScene f;
    if (!contractPolicy().stop)
        GTEST_SKIP() << "this build reports broken contracts instead of stopping";
    f.game.step(); // Started: the contract held.
    f.keeper->useSwitch = true;
    f.lightSwitch->setActive(false);
    EXPECT_DEATH_IF_SUPPORTED(f.game.step(), "Keeper on '/Keeper' needs the Lamp 'Switch' "
                                             "active now, and there is none");
    EXPECT_DEATH_IF_SUPPORTED(f.screen->part<Lamp>("Lamp"), "'/Screen' has no Lamp part 'Lamp'");
    EXPECT_DEATH_IF_SUPPORTED(f.screen->entry(1), "'/Screen' has a child 1");
}

} // namespace
