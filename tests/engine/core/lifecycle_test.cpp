#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/transform.h"
#include "engine/runtime/engine.h"
#include "support/case_names.h"
#include "support/engine_fixture.h"
#include "support/hook_behaviour.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Shared by all Recorder types, so that calls on different components land in one sequence. The
// fixture empties it after each test.
Journal journal;

// Returns the calls noted so far and leaves the journal empty. Tests also call it just to drop
// set-up calls they don't care about.
Journal TakeJournal() {
    Journal taken;
    taken.swap(journal);
    return taken;
}

// N only makes distinct types: execution order belongs to a component type.
template <int N>
class Recorder : public Behaviour {
  public:
    std::string label;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        // Noted before the callback runs, so whatever the callback causes comes after this entry
        // in the journal.
        Note("OnDestroy");
        if (onDestroy) {
            onDestroy();
        }
    }

    std::function<void()> onDestroy;

  private:
    void Note(const char* call) {
        // The label tells apart recorders by role; without one the entry uses name(), as in
        // "Victim.OnDestroy".
        journal.push_back((label.empty() ? name() : label) + "." + call);
    }
};

using testing_support::Hook;

class LifecycleTest : public testing_support::EngineTest {
  protected:
    LifecycleTest() { ResetOrders(); }
    // The order matters: shutting down makes the remaining recorders note their last calls, so the
    // journal is cleared only afterwards. Otherwise those entries would show up in the next test.
    ~LifecycleTest() override {
        ShutDown();
        ResetOrders();
        journal.clear();
    }

    // The execution order is stored per component type and not per object, so a value set by one
    // test would otherwise still apply in later tests of the same process.
    static void ResetOrders() {
        TypeOf<Recorder<0>>().executionOrder = 0;
        TypeOf<Recorder<1>>().executionOrder = 0;
        TypeOf<Recorder<2>>().executionOrder = 0;
    }

    // The object is live at once, so its Awake and OnEnable are already in the journal when this
    // returns.
    Recorder<0>* MakeRecorder(const std::string& name) {
        return engine().CreateGameObject(name)->AddComponent<Recorder<0>>();
    }
};

TEST_F(LifecycleTest, CreationCallsFollowExecutionOrderAndStartWaitsForTheFirstFrame) {
    TypeOf<Recorder<1>>().executionOrder = 10;
    TypeOf<Recorder<2>>().executionOrder = -5;
    GameObject* root = engine().CreateStaged("Root");
    // Added in neither execution order nor its reverse, so the expected sequence can come only
    // from sorting: -5, 0, 10.
    root->AddComponent<Recorder<1>>()->label = "Late";
    root->AddComponent<Recorder<0>>()->label = "Middle";
    GameObject* child = engine().CreateStaged("Child");
    child->transform()->SetParent(root->transform(), false);
    child->AddComponent<Recorder<2>>()->label = "Early";
    EXPECT_TRUE(journal.empty()) << "staged objects get no calls";

    // Adopting the root brings in the child as well. The child's component runs first, so
    // execution order outranks the hierarchy. Each component gets Awake and OnEnable as a pair
    // before the next one is touched.
    engine().Adopt(root);
    EXPECT_EQ(TakeJournal(), (Journal{"Early.Awake", "Early.OnEnable", "Middle.Awake",
                                      "Middle.OnEnable", "Late.Awake", "Late.OnEnable"}));

    // Each phase finishes for all components before the next begins: all Start calls, then all
    // Update, then all LateUpdate.
    Tick();
    EXPECT_EQ(TakeJournal(),
              (Journal{"Early.Start", "Middle.Start", "Late.Start", "Early.Update", "Middle.Update",
                       "Late.Update", "Early.LateUpdate", "Middle.LateUpdate", "Late.LateUpdate"}));
    Tick();
    EXPECT_EQ(TakeJournal(), (Journal{"Early.Update", "Middle.Update", "Late.Update",
                                      "Early.LateUpdate", "Middle.LateUpdate", "Late.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartAtTheNextFrame) {
    Hook* spawner = engine().CreateGameObject("Spawner")->AddComponent<Hook>();
    MakeRecorder("Old");
    Tick();
    TakeJournal();

    // Runs inside the spawner's Update. The spawner was made before Old, so the new object's
    // creation calls come before Old.Update.
    spawner->onNextUpdate = [&] { engine().CreateGameObject("New")->AddComponent<Recorder<0>>(); };
    Tick();
    // New is awake within this frame but gets neither Start nor updates until the next one.
    EXPECT_EQ(TakeJournal(),
              (Journal{"New.Awake", "New.OnEnable", "Old.Update", "Old.LateUpdate"}));
    Tick();
    EXPECT_EQ(TakeJournal(), (Journal{"New.Start", "Old.Update", "New.Update", "Old.LateUpdate",
                                      "New.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsGetNoCallsUntilActivated) {
    GameObject* parent = engine().CreateGameObject("Parent");
    parent->SetActive(false);
    // Added while the parent is inactive, so even Awake is held back until activation.
    parent->AddComponent<Recorder<0>>();
    GameObject* child = engine().CreateGameObject("Child");
    child->transform()->SetParent(parent->transform(), false);
    child->AddComponent<Recorder<0>>();
    GameObject* hidden = engine().CreateGameObject("Hidden");
    // Hidden is switched off by its own flag as well as by its parent, so activating the parent
    // must not wake it.
    hidden->SetActive(false);
    hidden->transform()->SetParent(parent->transform(), false);
    hidden->AddComponent<Recorder<0>>();
    Tick(3);
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    // Activation makes the postponed creation calls right away, parent before child, without
    // waiting for a tick.
    EXPECT_EQ(TakeJournal(),
              (Journal{"Parent.Awake", "Parent.OnEnable", "Child.Awake", "Child.OnEnable"}));
    EXPECT_FALSE(hidden->activeInHierarchy()) << "its own flag still holds it back";
    Tick();
    EXPECT_EQ(TakeJournal(), (Journal{"Parent.Start", "Child.Start", "Parent.Update",
                                      "Child.Update", "Parent.LateUpdate", "Child.LateUpdate"}));

    // Only the parent's flag changes, yet the child is disabled too, since being active depends on
    // the whole chain above.
    parent->SetActive(false);
    EXPECT_EQ(TakeJournal(), (Journal{"Parent.OnDisable", "Child.OnDisable"}));
    Tick();
    EXPECT_TRUE(TakeJournal().empty());
    parent->SetActive(true);
    EXPECT_EQ(TakeJournal(), (Journal{"Parent.OnEnable", "Child.OnEnable"}))
        << "creation and first-frame calls happen once in a lifetime";
    Tick();
    EXPECT_EQ(TakeJournal(),
              (Journal{"Parent.Update", "Child.Update", "Parent.LateUpdate", "Child.LateUpdate"}));
}

TEST_F(LifecycleTest, DisablingStopsUpdatesUntilEnabledAgain) {
    Recorder<0>* recorder = MakeRecorder("R");
    Tick();
    TakeJournal();

    recorder->SetEnabled(false);
    EXPECT_EQ(TakeJournal(), (Journal{"R.OnDisable"}));
    EXPECT_FALSE(recorder->isActiveAndEnabled());
    Tick(2);
    EXPECT_TRUE(TakeJournal().empty());

    recorder->SetEnabled(true);
    EXPECT_EQ(TakeJournal(), (Journal{"R.OnEnable"}));
    Tick();
    EXPECT_EQ(TakeJournal(), (Journal{"R.Update", "R.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentDisabledBeforeItsFirstFrameStartsOnceEnabled) {
    Recorder<0>* recorder = MakeRecorder("R");
    recorder->SetEnabled(false);
    // The disable comes after creation, so the component was enabled for a moment and gets the
    // matching OnDisable. Its Start is still owed.
    EXPECT_EQ(TakeJournal(), (Journal{"R.Awake", "R.OnEnable", "R.OnDisable"}));
    Tick(2);
    EXPECT_TRUE(TakeJournal().empty());

    recorder->SetEnabled(true);
    EXPECT_EQ(TakeJournal(), (Journal{"R.OnEnable"}));
    // The owed Start comes in the first frame the component is enabled for, ahead of that frame's
    // updates.
    Tick();
    EXPECT_EQ(TakeJournal(), (Journal{"R.Start", "R.Update", "R.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentStagedDisabledIsCreatedButNotEnabled) {
    GameObject* staged = engine().CreateStaged("R");
    // Disabled before adoption, unlike the test above: Awake still runs, but with no OnEnable
    // there is no OnDisable to match it.
    staged->AddComponent<Recorder<0>>()->SetEnabled(false);
    engine().Adopt(staged);
    Tick();
    EXPECT_EQ(TakeJournal(), (Journal{"R.Awake"}));
}

TEST_F(LifecycleTest, DestroyHidesAtOnceAndFreesAtTheEndOfTheFrame) {
    Hook* killer = engine().CreateGameObject("Killer")->AddComponent<Hook>();
    Recorder<0>* victim = MakeRecorder("Victim");
    // Handles and not raw pointers, because they can still be asked after the objects are freed,
    // when victim itself dangles.
    const Ref<Recorder<0>> victimRef(victim);
    const Ref<GameObject> objectRef(victim->gameObject());
    Tick();
    TakeJournal();

    bool checkedInFrame = false;
    killer->onNextUpdate = [&] {
        // The killer was created first, so its Update runs before the victim's, which is why the
        // victim can still miss this frame's Update.
        Behaviour::Destroy(victim->gameObject());
        EXPECT_TRUE(objectRef->IsDestroyPending());
        EXPECT_TRUE(victimRef->IsDestroyPending());
        EXPECT_FALSE(victimRef->isActiveAndEnabled());
        EXPECT_NE(victimRef.Get(), nullptr) << "still there until the end of the frame";
        // Shows that the lambda ran; without it the checks inside could be skipped and the test
        // still pass.
        checkedInFrame = true;
    };
    Tick();
    EXPECT_TRUE(checkedInFrame);
    EXPECT_EQ(TakeJournal(), (Journal{"Victim.OnDisable", "Victim.OnDestroy"}))
        << "the updates of this frame already skip it";
    EXPECT_EQ(victimRef.Get(), nullptr);
    EXPECT_EQ(objectRef.Get(), nullptr);
    EXPECT_EQ(engine().FindByName("Victim"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
    Recorder<0>* parent = MakeRecorder("Parent");
    Recorder<0>* child = MakeRecorder("Child");
    Recorder<0>* grandchild = MakeRecorder("Grandchild");
    child->transform()->SetParent(parent->transform());
    grandchild->transform()->SetParent(child->transform());
    Recorder<0>* bystander = MakeRecorder("Bystander");
    const Ref<GameObject> childRef(child->gameObject());
    const Ref<GameObject> grandchildRef(grandchild->gameObject());
    Tick();
    TakeJournal();

    engine().Destroy(parent->gameObject());
    // The mark reaches two levels down at once, before any tick.
    EXPECT_TRUE(grandchildRef->IsDestroyPending());
    Tick();
    const Journal calls = TakeJournal();
    for (const char* name : {"Parent", "Child", "Grandchild"}) {
        // Counts the calls and leaves their order open: each object must be disabled and destroyed
        // once, not again through its parent.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string(name) + ".OnDestroy"), 1)
            << name;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string(name) + ".OnDisable"), 1)
            << name;
    }
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_EQ(grandchildRef.Get(), nullptr);
    ASSERT_EQ(engine().RootObjects().size(), 1u);
    EXPECT_EQ(engine().RootObjects()[0], bystander->gameObject());
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    Recorder<0>* recorder = MakeRecorder("R");
    GameObject* object = recorder->gameObject();
    Tick();
    TakeJournal();

    engine().Destroy(recorder);
    // The component can no longer be found on its object, even though it is freed only at the end
    // of the next frame.
    EXPECT_EQ(object->GetComponent<Recorder<0>>(), nullptr);
    Tick();
    EXPECT_EQ(TakeJournal(), (Journal{"R.OnDisable", "R.OnDestroy"}));
    EXPECT_EQ(engine().FindByName("R"), object);
    EXPECT_EQ(object->Components().size(), 1u) << "only the transform is left";
}

// A delay and the number of 1/60 s frames it takes, for example 0.2 s * 60 = 12 frames.
struct DelayCase {
    float seconds;
    int frames;
};

class DelayedDestroyTest : public LifecycleTest, public ::testing::WithParamInterface<DelayCase> {};

// Game time is a sum of 1/60 s frames; the destroy must land on the first frame whose start time
// reaches the delay, not one frame later because of rounding.
TEST_P(DelayedDestroyTest, HappensAtTheEndOfTheFirstFrameThatReachesTheDelay) {
    const DelayCase c = GetParam();
    Recorder<0>* recorder = MakeRecorder("R");
    const Ref<GameObject> ref(recorder->gameObject());
    // Moves game time off zero, so the delay has to count from the moment of the request and not
    // from the start.
    Tick(2);
    TakeJournal();

    engine().Destroy(recorder->gameObject(), c.seconds);
    EXPECT_FALSE(ref->IsDestroyPending());
    // For 0.05 s this runs 2 of the 3 frames, after which the object must be alive and unmarked.
    // The next tick is the third, and frees it.
    Tick(c.frames - 1);
    ASSERT_NE(ref.Get(), nullptr);
    EXPECT_FALSE(ref->IsDestroyPending());
    Tick();
    EXPECT_EQ(ref.Get(), nullptr);
    const Journal calls = TakeJournal();
    ASSERT_GE(calls.size(), 2u);
    // The journal also holds the updates of the frames waited through, so only its last two
    // entries are compared.
    EXPECT_EQ(calls[calls.size() - 2], "R.OnDisable");
    EXPECT_EQ(calls.back(), "R.OnDestroy");
}

INSTANTIATE_TEST_SUITE_P(Delays, DelayedDestroyTest,
                         ::testing::Values(DelayCase{0.05f, 3}, DelayCase{0.2f, 12},
                                           DelayCase{0.5f, 30}, DelayCase{1.0f, 60}),
                         [](const ::testing::TestParamInfo<DelayCase>& info) {
                             return "After" + testing_support::NumberName(info.param.seconds) +
                                    "sIn" + std::to_string(info.param.frames) + "Frames";
                         });

TEST_F(LifecycleTest, DelayedDestroyRequestedInsideAFrameCountsFromThatFrame) {
    Hook* hook = engine().CreateGameObject("Hook")->AddComponent<Hook>();
    const Ref<GameObject> ref(engine().CreateGameObject("Target"));
    Tick();
    hook->onNextUpdate = [&] { engine().Destroy(ref.Get(), 0.5f); };
    Tick();
    // The frame that made the request is not counted. After 29 more the target is alive, and the
    // 30th, 0.5 * 60, takes it.
    Tick(29);
    EXPECT_NE(ref.Get(), nullptr);
    Tick();
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingTwiceIsHarmless) {
    Recorder<0>* parent = MakeRecorder("Parent");
    Recorder<0>* child = MakeRecorder("Child");
    child->transform()->SetParent(parent->transform());
    Recorder<0>* twice = MakeRecorder("Twice");
    const Ref<GameObject> twiceRef(twice->gameObject());
    Tick();
    TakeJournal();

    // A child first and its parent after, in the same frame, is the usual way to meet this.
    engine().Destroy(child->gameObject());
    engine().Destroy(parent->gameObject());
    engine().Destroy(twice->gameObject());
    engine().Destroy(twice->gameObject());
    // A delayed request for an object already marked: it is freed in the next tick, before 0.1 s
    // (6 frames) have passed.
    engine().Destroy(twice->gameObject(), 0.1f);
    Tick();
    const Journal calls = TakeJournal();
    for (const char* name : {"Parent", "Child", "Twice"}) {
        EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string(name) + ".OnDestroy"), 1)
            << name;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string(name) + ".OnDisable"), 1)
            << name;
    }
    EXPECT_TRUE(engine().RootObjects().empty());

    // The handle reads null by now, so this also covers destroying null. The ten ticks go past the
    // 6-frame delay, and the late request must find nothing to do.
    engine().Destroy(twiceRef.Get());
    Tick(10);
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(LifecycleTest, ObjectDestroyedFromOnDestroyGoesInTheSameFlush) {
    Recorder<0>* first = MakeRecorder("First");
    Recorder<0>* second = MakeRecorder("Second");
    const Ref<GameObject> secondRef(second->gameObject());
    // Asks for the second object while the engine is already freeing the first, so the list of
    // things to destroy grows while it is being worked through.
    first->onDestroy = [&] { engine().Destroy(secondRef.Get()); };
    Tick();
    TakeJournal();

    engine().Destroy(first->gameObject());
    Tick();
    // Second still gets its updates, as it is not marked until the frame's end. It is then
    // disabled and destroyed in that same tick.
    EXPECT_EQ(TakeJournal(), (Journal{"Second.Update", "Second.LateUpdate", "First.OnDisable",
                                      "First.OnDestroy", "Second.OnDisable", "Second.OnDestroy"}));
    EXPECT_EQ(secondRef.Get(), nullptr);
}

TEST_F(LifecycleTest, ShuttingDownDisablesAndDestroysWhatIsLeft) {
    MakeRecorder("R");
    Recorder<0>* asleep = MakeRecorder("Asleep");
    // Its OnDisable happens here and is dropped with the set-up calls, so shutdown owes it only
    // OnDestroy.
    asleep->gameObject()->SetActive(false);
    Tick();
    TakeJournal();
    ShutDown();
    EXPECT_EQ(TakeJournal(), (Journal{"R.OnDisable", "R.OnDestroy", "Asleep.OnDestroy"}));
}

}  // namespace
}  // namespace engine
