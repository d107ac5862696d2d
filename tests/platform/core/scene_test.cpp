// The scene tree, finds, clones, destroys, reloads and the order of behaviour callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backends/headless/headless_backend.h"
#include "platform/core/behaviour.h"

using namespace platform;

namespace {

/// Writes "<object>:<callback>" for every callback it receives.
class Recorder : public Behaviour {
public:
    // Not owned: it points at the fixture's list. While it is null the recorder works but writes
    // nothing.
    std::vector<std::string>* events = nullptr;
    bool destroySelfInAwake = false;

    void awake() override {
        note("awake");
        if (destroySelfInAwake)
            destroy(object());
    }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    // Reads the object's name at the moment of the call, so a rename changes the prefix of later
    // entries. With no list set the callback is dropped silently.
    void note(const char* what) {
        if (events)
            events->push_back(object().name() + ":" + what);
    }
};

struct SceneTest : ::testing::Test {
    std::vector<std::string> events; // Outlives the game: its teardown still records.
    HeadlessGame game;

    // Adding to an active object outside a load runs awake and enable inside `add`, before the
    // list is assigned. Objects made here therefore miss those two entries, and their log begins
    // with "start".
    SceneObject& make(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& o = game.scene().createObject(name, parent);
        o.add<Recorder>().events = &events;
        return o;
    }
    /// Loads a scene built by `build` as build index 0.
    void load(SceneBuilder build) {
        // The builder becomes build index 0 and runs again on a later reload, so whatever it
        // captures by reference must stay valid for those later frames too.
        game.engine().setBuildScenes({std::move(build)});
        game.engine().loadScene(0);
    }
    // Empties the list while returning it, so an expectation covers just the callbacks since the
    // previous `take()`.
    std::vector<std::string> take() { return std::exchange(events, {}); }
};

using Events = std::vector<std::string>;

TEST_F(SceneTest, LoadRunsEveryCreationStepBeforeAnyStartStep) {
    load([this](Scene& s) {
        SceneObject& a = s.createObject("a");
        // Setting the list after `add` is early enough here, because inside a load awake waits
        // until the builder has returned.
        a.add<Recorder>().events = &events;
        SceneObject& b = s.createObject("b", &a);
        b.add<Recorder>().events = &events;
        SceneObject& hidden = s.createObject("hidden");
        hidden.add<Recorder>().events = &events;
        // Switched off before the load ends, so this object wakes neither now nor in the two
        // frames below and leaves no entries.
        hidden.setActive(false);
        EXPECT_TRUE(events.empty()) << "creation steps wait for the end of the load";
    });
    // Awake and enable come in pairs, object by object with the parent first, unlike the next
    // frame, where both starts come before the first update.
    EXPECT_EQ(take(), (Events{"a:awake", "a:enable", "b:awake", "b:enable"}));
    game.step();
    EXPECT_EQ(take(), (Events{"a:start", "b:start", "a:update", "b:update"}));
    game.step();
    EXPECT_EQ(take(), (Events{"a:update", "b:update"}));
}

// One row of the activation table: `act` runs on a parent "p" and child "c" that have already
// started, and `expected` lists its callbacks plus those of one following frame.
struct ActivationCase {
    // Used as the generated test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::function<void(SceneObject& parent, SceneObject& child)> act;
    Events expected;
};

class ActivationTest : public SceneTest, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(ActivationTest, CallbackOrder) {
    SceneObject& parent = make("p");
    SceneObject& child = make("c", &parent);
    // Uses up start and the first update, and `take()` drops them, so that the row's own action is
    // the first thing in the log.
    game.step();
    take();
    GetParam().act(parent, child);
    // This extra frame shows who still updates: after disabling only the child's behaviour, for
    // example, "p:update" appears but "c:update" does not.
    game.step();
    EXPECT_EQ(take(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActivationTest,
    ::testing::Values(
        ActivationCase{"DeactivateParent",
                       [](SceneObject& p, SceneObject&) { p.setActive(false); },
                       {"p:disable", "c:disable"}},
        ActivationCase{"ReactivateRunsEnableNotCreation",
                       [](SceneObject& p, SceneObject&) {
                           p.setActive(false);
                           // Enable runs again, but awake and start do not, since both objects
                           // went through them before the action.
                           p.setActive(true);
                       },
                       {"p:disable", "c:disable", "p:enable", "c:enable", "p:update", "c:update"}},
        ActivationCase{"DisableBehaviourOnly",
                       [](SceneObject&, SceneObject& c) { c.get<Recorder>()->setEnabled(false); },
                       {"c:disable", "p:update"}},
        ActivationCase{"DestroyParentTearsDownChildFirst",
                       [](SceneObject& p, SceneObject&) { p.scene().destroy(p); },
                       {"c:disable", "c:destroy", "p:disable", "p:destroy"}},
        ActivationCase{"InactiveChildOfDeactivatedParentStaysQuiet",
                       [](SceneObject& p, SceneObject& c) {
                           // The child records its disable here. Switching off the parent next
                           // adds only "p:disable", because the child is already inactive and must
                           // not be told twice.
                           c.setActive(false);
                           p.setActive(false);
                       },
                       {"c:disable", "p:disable"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneTest, ObjectFirstActivatedLaterRunsCreationWhenActivated) {
    SceneObject& late = game.scene().createObject("late");
    late.setActive(false);
    late.add<Recorder>().events = &events;
    game.step(3);
    EXPECT_TRUE(take().empty());
    // Awake and enable run inside this call, ahead of any frame. Start waits for the next frame
    // and runs there just before the first update.
    late.setActive(true);
    EXPECT_EQ(take(), (Events{"late:awake", "late:enable"}));
    game.step();
    EXPECT_EQ(take(), (Events{"late:start", "late:update"}));
}

TEST_F(SceneTest, ChangesToTheTreeDuringAFrameDoNotBreakTheWalk) {
    struct Spawner : Behaviour {
        std::vector<std::string>* events = nullptr;
        int frames = 0;
        void update() override {
            ++frames;
            // Adds to the tree while the frame's update walk is under way; the walk has to survive
            // this and the removal below.
            SceneObject& o = object().scene().createObject("spawned" + std::to_string(frames));
            o.setActive(false); // So that the recorder is wired before it wakes.
            o.add<Recorder>().events = events;
            o.setActive(true);
            // Finds the victim only in the first frame. In the second the lookup gives null, so
            // the frame only spawns.
            if (SceneObject* victim = findObject("victim"))
                destroy(*victim);
        }
    };
    // Created before the victim, so its update comes first and the victim is destroyed before its
    // own update could run. That is why no "victim:update" is expected.
    SceneObject& spawner = game.scene().createObject("spawner");
    spawner.add<Spawner>().events = &events;
    make("victim");
    game.step();
    // The victim is gone for the rest of the frame; the new object starts next frame.
    EXPECT_EQ(take(), (Events{"victim:start", "spawned1:awake", "spawned1:enable", "victim:disable",
                              "victim:destroy"}));
    // "spawned1" starts before the updates begin, then the spawner's update wakes "spawned2", and
    // only after that does "spawned1" get its first update.
    game.step();
    EXPECT_EQ(take(),
              (Events{"spawned1:start", "spawned2:awake", "spawned2:enable", "spawned1:update"}));
}

TEST_F(SceneTest, FindByNameAndPathSeesActiveObjectsOnly) {
    SceneObject& screenA = game.scene().createObject("LevelCompleted");
    // Both screens hold the same "LiveUsed/Score" path below differently named roots, so only the
    // active flags decide which one an unrooted path finds.
    SceneObject& scoreA =
        game.scene().createObject("Score", &game.scene().createObject("LiveUsed", &screenA));
    SceneObject& screenB = game.scene().createObject("GameOver");
    SceneObject& scoreB =
        game.scene().createObject("Score", &game.scene().createObject("LiveUsed", &screenB));
    // Only the root is switched off; the score below it keeps its own flag but still drops out of
    // the finds.
    screenA.setActive(false);

    EXPECT_EQ(game.scene().find("LiveUsed/Score"), &scoreB);
    EXPECT_EQ(game.scene().find("/GameOver/LiveUsed/Score"), &scoreB);
    EXPECT_EQ(game.scene().find("/LiveUsed/Score"), nullptr) << "a rooted path starts at a root";
    screenA.setActive(true);
    screenB.setActive(false);
    EXPECT_EQ(game.scene().find("LiveUsed/Score"), &scoreA);
    EXPECT_EQ(game.scene().find("Nothing"), nullptr);
    EXPECT_EQ(game.scene().findIncludingInactive("/GameOver/LiveUsed/Score"), &scoreB);
    // The path is relative to the object it is called on, so it starts with the child's name and
    // not with "LevelCompleted".
    EXPECT_EQ(screenA.findChild("LiveUsed/Score"), &scoreA);

    // A rename must take effect for lookups at once. The old path then gives null because the
    // other "Score" sits under an inactive screen.
    scoreA.setName("Renamed");
    EXPECT_EQ(game.scene().find("LiveUsed/Renamed"), &scoreA);
    EXPECT_EQ(game.scene().find("LiveUsed/Score"), nullptr);
}

TEST_F(SceneTest, FindsGoByCreationOrderThroughDestroysAndRenames) {
    Scene& scene = game.scene();
    SceneObject& a = scene.createObject("cell");
    SceneObject& b = scene.createObject("other");
    SceneObject& c = scene.createObject("cell");
    SceneObject& d = scene.createObject("cell");
    EXPECT_EQ(scene.find("cell"), &a);
    scene.destroy(a);
    EXPECT_EQ(scene.find("cell"), &c) << "gone at once for finds";
    b.setName("cell"); // Made before c: it comes first among the cells.
    EXPECT_EQ(scene.find("cell"), &b);
    d.setName("x");
    // Renamed after `d` but created before it, so "x" must give `b`: the order of renames does not
    // count.
    b.setName("x");
    EXPECT_EQ(scene.find("x"), &b);
    EXPECT_EQ(scene.find("cell"), &c);
    scene.destroy(c);
    EXPECT_EQ(scene.find("cell"), nullptr);
    scene.destroy(b);
    EXPECT_EQ(scene.find("x"), &d);
    game.step(); // Frees the destroyed ones.
    // The name is reused after its earlier holders were freed, so the lookup must return the new
    // object and nothing stale.
    SceneObject& e = scene.createObject("cell");
    EXPECT_EQ(scene.find("cell"), &e);
    EXPECT_EQ(scene.findIncludingInactive("x"), &d);
}

TEST_F(SceneTest, ChildrenByIndexIncludeInactiveOnes) {
    SceneObject& row = game.scene().createObject("row");
    for (const char* n : {"0", "1", "2"})
        game.scene().createObject(n, &row).setActive(false);
    ASSERT_EQ(row.childCount(), 3);
    EXPECT_EQ(row.child(1)->name(), "1");
    // An index one past the end or below zero gives null, so callers can probe without checking
    // the count first.
    EXPECT_EQ(row.child(3), nullptr);
    EXPECT_EQ(row.child(-1), nullptr);
}

TEST_F(SceneTest, TransformsComposeUnrotated) {
    SceneObject& parent = game.scene().createObject("parent");
    parent.setLocalPosition({1, 2, 0});
    parent.setLocalScale({2, 3, 1});
    SceneObject& child = game.scene().createObject("child", &parent);
    child.setLocalPosition({1, 1, 5});
    // Parent position plus parent scale times local position: 1 + 2*1 = 3, 2 + 3*1 = 5, 0 + 1*5 =
    // 5.
    EXPECT_EQ(child.position(), (Vec3{3, 5, 5}));
    child.setPosition({0, 0, 0});
    // The reverse calculation: (0 - 1) / 2 = -0.5, (0 - 2) / 3 = -2/3 and (0 - 0) / 1 = 0.
    EXPECT_EQ(child.localPosition(), (Vec3{-0.5f, -2.0f / 3.0f, 0}));
    EXPECT_EQ(child.lossyScale(), (Vec3{2, 3, 1}));

    SceneObject& other = game.scene().createObject("other");
    other.setLocalPosition({10, 10, 0});
    child.setPosition({4, 4, 0});
    // With `true` the world position is held and the local one is recomputed: under a parent at
    // (10, 10, 0) with unit scale it becomes (-6, -6, 0).
    child.setParent(&other, true);
    EXPECT_EQ(child.position(), (Vec3{4, 4, 0})) << "reparenting keeps the world position";
}

TEST_F(SceneTest, CloneCopiesStateAndActiveFlagsAndWakesAtOnce) {
    SceneObject& tmpl = game.scene().createTemplate("marker");
    tmpl.setLayer(8);
    // The clone gets this pointer along with the rest of the state, before it wakes, which is how
    // its awake and enable reach the log.
    tmpl.add<Recorder>().events = &events;
    SceneObject& tick = game.scene().createTemplate("tick", &tmpl);
    tick.setActive(false);
    game.step();
    EXPECT_TRUE(take().empty()) << "templates never wake";
    EXPECT_EQ(game.scene().find("marker"), nullptr) << "templates are not in the live tree";

    // The clone wakes inside this call, so both entries are there with no frame stepped.
    SceneObject& clone = game.scene().instantiate(tmpl, {1, 2, 3});
    EXPECT_EQ(take(), (Events{"marker:awake", "marker:enable"}));
    EXPECT_EQ(clone.position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(clone.layer(), 8);
    ASSERT_EQ(clone.childCount(), 1);
    EXPECT_FALSE(clone.child(0)->activeSelf());
    EXPECT_EQ(game.scene().find("marker"), &clone);
}

TEST_F(SceneTest, DelayedDestroyCountsGameTime) {
    SceneObject& o = make("mark");
    game.step();
    ObjectRef ref = o.ref();
    // The one second is counted in scaled game time: 120 frames at scale 0 use up none of it, then
    // 0.95 s is still short and a further 0.1 s passes it.
    game.scene().destroy(o, 1.0f);
    game.engine().time().timeScale = 0.0f;
    game.step(120);
    EXPECT_TRUE(ref.alive()) << "a stopped clock holds the delay";
    game.engine().time().timeScale = 1.0f;
    game.run(0.95f);
    EXPECT_TRUE(ref.alive());
    game.run(0.1f);
    EXPECT_FALSE(ref.alive());
}

// A delay set after a pause counts from the game time of that moment, which the pause left
// behind real time: the object goes after one second of play, neither at once nor after the
// paused seconds too.
TEST_F(SceneTest, DelayedDestroyAfterAPauseCountsFromGameTime) {
    SceneObject& o = make("mark");
    game.step();
    game.engine().time().timeScale = 0.0f;
    game.step(120); // two seconds of real time, none of game time
    game.engine().time().timeScale = 1.0f;
    ObjectRef ref = o.ref();
    game.scene().destroy(o, 1.0f);
    game.step();
    EXPECT_TRUE(ref.alive()) << "not at once";
    game.run(0.9f);
    EXPECT_TRUE(ref.alive());
    game.run(0.1f);
    EXPECT_FALSE(ref.alive()) << "one second of game time, not of the pause too";
}

TEST_F(SceneTest, ReferencesSayGoneAfterDestroyAndAfterTheEngine) {
    Ref<Recorder> comp;
    ObjectRef obj;
    {
        // A second game, local to this block, so that the references outlive the whole engine and
        // must still answer without touching freed memory.
        HeadlessGame other;
        SceneObject& o = other.scene().createObject("x");
        o.add<Recorder>();
        comp = o.getRef<Recorder>();
        obj = o.ref();
        EXPECT_TRUE(comp.alive());
        other.scene().destroy(o);
        EXPECT_FALSE(obj.alive()) << "gone at once, even before the frame ends";
        EXPECT_FALSE(comp.alive());
    }
    EXPECT_EQ(obj.get(), nullptr);
    EXPECT_EQ(comp.get(), nullptr);
}

/// A single-instance behaviour kept across reloads, like the music player.
class Keeper : public Behaviour {
public:
    // Static, so it carries over between scenes and between tests; a test using it clears it
    // before and after.
    static inline Ref<Keeper> i;
    std::vector<std::string>* events = nullptr;
    void awake() override {
        if (i.alive()) {
            events->push_back("duplicate removed");
            destroy(object());
            // Leaves before the lines below, so that a duplicate does not take over `i` from the
            // instance being kept.
            return;
        }
        i = object().getRef<Keeper>();
        object().scene().keepOnReload(object());
    }
};

TEST_F(SceneTest, ReloadKeepsMarkedObjectsAndReplacesTheRest) {
    Keeper::i = nullptr;
    int builds = 0;
    load([this, &builds](Scene& s) {
        ++builds;
        s.createObject("Keeper").add<Keeper>().events = &events;
        s.createObject("Level").add<Recorder>().events = &events;
    });
    // Kept as a raw address so that later comparisons prove the same instance survived and not an
    // equal new one.
    Keeper* first = Keeper::i.get();
    ASSERT_NE(first, nullptr);
    game.step();
    take();

    // Only a request: the swap happens during the next step, after the old level has had one more
    // update, hence "Level:update" at the head of the log.
    game.engine().requestSceneLoad(0);
    game.step();
    EXPECT_EQ(builds, 2);
    // The old level goes; the new one wakes; the reloaded copy of the keeper removes itself.
    EXPECT_EQ(take(), (Events{"Level:update", "Level:disable", "Level:destroy", "duplicate removed",
                              "Level:awake", "Level:enable"}));
    EXPECT_EQ(Keeper::i.get(), first);
    game.step();
    EXPECT_EQ(game.scene().find("Keeper")->get<Keeper>(), first);
    int keepers = 0;
    // The comparison adds 1 per root of that name; two would mean the reloaded copy had stayed in
    // the tree.
    for (const auto& r : game.scene().roots())
        keepers += r->name() == "Keeper";
    EXPECT_EQ(keepers, 1);
    Keeper::i = nullptr;
}

TEST_F(SceneTest, DestroyInCreationStepLeavesNoTrace) {
    load([this](Scene& s) {
        auto& r = s.createObject("copy").add<Recorder>();
        r.events = &events;
        // Destroying itself during awake skips enable, start and update, and also disable, as the
        // object was never enabled. Destroy still runs to pair with awake.
        r.destroySelfInAwake = true;
    });
    EXPECT_EQ(game.scene().find("copy"), nullptr);
    game.step();
    EXPECT_EQ(take(), (Events{"copy:awake", "copy:destroy"}));
}

// --- timed sequences -------------------------------------------------------------------

class Sequencer : public Behaviour {
public:
    // Shared so that a test can read it after the behaviour is gone.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    // Bound to the vector behind `log`, so `log` must be declared first. It dies with the
    // behaviour; a test that outlives it must hold a copy of `log` instead.
    std::vector<std::string>& steps = *log;
    Sequence blink(float seconds) {
        steps.push_back("shown");
        co_await wait(seconds);
        steps.push_back("hidden");
    }
    // Logs after each wait and not before, so number k appears about 0.2 * k seconds after the
    // start and nothing is logged at the start itself.
    Sequence countTo(int n) {
        for (int k = 1; k <= n; ++k) {
            co_await wait(0.2f);
            steps.push_back(std::to_string(k));
        }
    }
    Sequence stopsItself() {
        steps.push_back("before");
        // Works only when started under the name "self". Stopping does not cut the body off here;
        // it runs on to the next wait and is not resumed from there.
        stopSequence("self");
        co_await wait(0.0f);
        steps.push_back("never");
    }
};

struct SequenceTest : SceneTest {
    // Created outside a load, so it is awake before the test body begins. The reference is good
    // only until the object is destroyed.
    Sequencer& seq = game.scene().createObject("seq").add<Sequencer>();
};

TEST_F(SequenceTest, RunsAtOnceToTheFirstWaitAndResumesAfterIt) {
    seq.startSequence("blink", seq.blink(1.5f));
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"shown"}));
    // Stops one 0.05 s frame short of the 1.5 s wait; the next single frame completes it.
    game.run(1.45f, 0.05f);
    EXPECT_EQ(seq.steps.size(), 1u);
    game.run(0.05f, 0.05f);
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_FALSE(seq.sequenceRunning("blink"));
}

TEST_F(SequenceTest, ClockSpeedZeroHoldsEveryWait) {
    seq.startSequence("count", seq.countTo(3));
    game.run(0.2f, 0.05f);
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"1"}));
    game.engine().time().timeScale = 0.0f;
    game.step(600);
    EXPECT_EQ(seq.steps.size(), 1u);
    game.engine().time().timeScale = 1.0f;
    // Exactly the two waits that remain, 2 * 0.2 s, so time spent at scale zero must not have
    // counted toward them.
    game.run(0.4f, 0.05f);
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(SequenceTest, StopByNameWhetherOrNotItRuns) {
    seq.stopSequence("count"); // Nothing runs yet: no effect, no complaint.
    seq.startSequence("count", seq.countTo(5));
    seq.startSequence("blink", seq.blink(10.0f));
    game.run(0.25f, 0.05f);
    // At 0.25 s only "1" has been logged, with "2" due at 0.4 s. The run below would reach 5 if
    // the stop failed, while "blink" must carry on untouched.
    seq.stopSequence("count");
    game.run(2.0f, 0.05f);
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"shown", "1"}));
    EXPECT_TRUE(seq.sequenceRunning("blink"));
    seq.startSequence("self", seq.stopsItself());
    game.step(3);
    EXPECT_EQ(seq.steps.back(), "before");
}

TEST_F(SequenceTest, EndsWithItsObject) {
    seq.startSequence("count", seq.countTo(5));
    game.run(0.25f, 0.05f);
    seq.object().setActive(false);
    // Switching back on does not revive the sequence; it would have to be started again.
    seq.object().setActive(true);
    game.run(2.0f, 0.05f);
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"1"})) << "deactivation ends sequences";

    // This second owner keeps the log alive once the behaviour is freed, so the last check can
    // read it.
    auto steps = seq.log;
    seq.startSequence("count", seq.countTo(5));
    // Destroyed before the first 0.2 s wait ends, so the second count adds nothing to the log.
    game.scene().destroy(seq.object());
    game.run(1.0f, 0.05f);
    EXPECT_EQ(*steps, (std::vector<std::string>{"1"}));
}

TEST_F(SequenceTest, RefusedOnAnInactiveObject) {
    seq.object().setActive(false);
    // Calling `blink` only builds the routine. Its body does not run until the start is accepted,
    // so a refusal leaves no "shown" behind.
    seq.startSequence("blink", seq.blink(1.0f));
    EXPECT_TRUE(seq.steps.empty());
    EXPECT_TRUE(game.diagnostics().contains("cannot start the sequence 'blink'"));
}

TEST_F(SequenceTest, ResumesAfterThePerFrameSteps) {
    struct Both : Behaviour {
        std::vector<std::string> order;
        // Started in the first frame, a wait of zero still holds until the next one, and the
        // routine then resumes after that frame's update. Two frames thus give update, update,
        // sequence.
        void start() override { startSequence("s", run()); }
        void update() override { order.push_back("update"); }
        Sequence run() {
            co_await wait(0.0f);
            order.push_back("sequence");
        }
    };
    Both& b = game.scene().createObject("both").add<Both>();
    game.step(2);
    EXPECT_EQ(b.order, (std::vector<std::string>{"update", "update", "sequence"}));
}

TEST_F(SceneTest, ReloadEndsSequences) {
    Sequencer* s = nullptr;
    // Captured by reference, so the reload stores the new Sequencer's address in `s`, and the
    // final check reads the new object and not the freed one.
    load([&s](Scene& scene) { s = &scene.createObject("seq").add<Sequencer>(); });
    s->startSequence("count", s->countTo(5));
    game.engine().requestSceneLoad(0);
    game.step(); // The old Sequencer and its routine are freed here; nothing may touch them.
    game.run(2.0f, 0.05f);
    EXPECT_EQ(s->steps.size(), 0u) << "the new Sequencer never started a sequence";
}

} // namespace
