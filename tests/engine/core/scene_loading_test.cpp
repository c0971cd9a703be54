#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/core/scene_source.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

Journal loadJournal;

class LoadRecorder : public Behaviour {
  public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onNextUpdate) {
            // Empties the member before the call, so the action runs once and may set a follow-up
            // without having it wiped.
            std::exchange(onNextUpdate, nullptr)();
        }
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::function<void()> onNextUpdate;

  private:
    void Note(const char* call) { loadJournal.push_back(name() + "." + call); }
};

// Build order: 0 "Menu", 1 "Level", 2 "Broken" (its file is bad). Each good scene is a root named
// after it with a child "<name>Child"; both record their calls.
class Scenes : public SceneSource {
  public:
    static constexpr int BrokenIndex = 2;

    int SceneCount() const override { return 3; }
    std::string SceneName(int buildIndex) const override {
        static const char* const names[] = {"Menu", "Level", "Broken"};
        return names[buildIndex];
    }
    Result<std::vector<GameObject*>> Build(World& engine, int buildIndex) override {
        if (buildIndex == BrokenIndex) {
            return Fail("Broken.json: objects[0]: expected an object");
        }
        const std::string name = SceneName(buildIndex);
        GameObject* root = engine.CreateStaged(name);
        root->AddComponent<LoadRecorder>();
        GameObject* child = engine.CreateStaged(name + "Child");
        child->transform()->SetParent(root->transform(), false);
        child->AddComponent<LoadRecorder>();
        return std::vector<GameObject*>{root};
    }
};

Routine EveryFrame(std::vector<long long>* frames) {
    for (;;) {
        co_await WaitForSeconds(0);
        frames->push_back(Time::frameCount());
    }
}

class SceneLoadingTest : public testing_support::EngineTest {
  protected:
    SceneLoadingTest() {
        engine().SetSceneSource(std::make_unique<Scenes>());
        EXPECT_TRUE(engine().LoadSceneNow(0));
        Tick();
        loadJournal.clear();
    }
    ~SceneLoadingTest() override {
        ShutDown();
        loadJournal.clear();
    }

    static Journal Take() {
        Journal taken;
        taken.swap(loadJournal);
        return taken;
    }
    LoadRecorder* SceneRecorder(const std::string& name) {
        GameObject* object = engine().FindByName(name);
        return object != nullptr ? object->GetComponent<LoadRecorder>() : nullptr;
    }
    // A survivor made in code, with a child of its own.
    LoadRecorder* MakeSurvivor() {
        LoadRecorder* keeper = engine().CreateGameObject("Keeper")->AddComponent<LoadRecorder>();
        GameObject* child = engine().CreateGameObject("KeeperChild");
        child->AddComponent<LoadRecorder>();
        child->transform()->SetParent(keeper->transform());
        Behaviour::DontDestroyOnLoad(keeper->gameObject());
        return keeper;
    }
};

TEST_F(SceneLoadingTest, ALoadRequestedDuringAFrameReplacesTheSceneAtTheStartOfTheNext) {
    // A Ref reads null once its object is destroyed, where a plain pointer would dangle.
    const Ref<GameObject> menu(engine().FindByName("Menu"));
    // The request comes in the middle of a frame, before MenuChild has updated, and that update
    // must still happen.
    SceneRecorder("Menu")->onNextUpdate = [] { SceneManager::LoadScene(1); };
    Tick();
    EXPECT_EQ(Take(), (Journal{"Menu.Update", "MenuChild.Update"}))
        << "the rest of the frame runs the old scene";
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
    EXPECT_EQ(engine().PendingSceneLoad(), 1);
    EXPECT_NE(menu.Get(), nullptr);

    Tick();
    // All old objects are disabled before the first is destroyed. The new ones then wake and are
    // enabled one by one, parent first, and both are awake before the first Start. The new scene
    // also gets its first update in this same frame.
    EXPECT_EQ(Take(), (Journal{"Menu.OnDisable", "MenuChild.OnDisable", "Menu.OnDestroy",
                               "MenuChild.OnDestroy", "Level.Awake", "Level.OnEnable",
                               "LevelChild.Awake", "LevelChild.OnEnable", "Level.Start",
                               "LevelChild.Start", "Level.Update", "LevelChild.Update"}));
    EXPECT_EQ(menu.Get(), nullptr);
    EXPECT_EQ(engine().PendingSceneLoad(), -1);
    const Scene active = SceneManager::GetActiveScene();
    EXPECT_EQ(active.buildIndex, 1);
    EXPECT_EQ(active.name, "Level");
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
}

TEST_F(SceneLoadingTest, ObjectsMadeAtRunTimeGoWithTheirScene) {
    // Neither object came from Scenes::Build: one is a root of its own, the other hangs below a
    // scene object. Both must still go.
    const Ref<GameObject> spawned(engine().CreateGameObject("Spawned"));
    GameObject* underScene = engine().CreateGameObject("UnderScene");
    underScene->transform()->SetParent(engine().FindByName("Menu")->transform());
    const Ref<GameObject> underSceneRef(underScene);
    SceneManager::LoadScene(1);
    Tick();
    EXPECT_EQ(spawned.Get(), nullptr);
    EXPECT_EQ(underSceneRef.Get(), nullptr);
    ASSERT_EQ(engine().RootObjects().size(), 1u);
    EXPECT_EQ(engine().RootObjects()[0]->name, "Level");
}

TEST_F(SceneLoadingTest, SurvivorsAndTheirChildrenKeepRunningAcrossLoads) {
    LoadRecorder* keeper = MakeSurvivor();
    const Ref<GameObject> keeperRef(keeper->gameObject());
    const Ref<GameObject> childRef(engine().FindByName("KeeperChild"));
    std::vector<long long> frames;
    childRef->GetComponent<LoadRecorder>()->StartCoroutine(EveryFrame(&frames));
    Tick();
    Take();

    SceneManager::LoadScene(1);
    Tick();
    SceneManager::LoadScene(0);
    Tick();
    const Journal calls = Take();
    for (const char* survivor : {"Keeper", "KeeperChild"}) {
        EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string(survivor) + ".Update"), 2)
            << survivor;
        for (const char* call : {".OnDisable", ".OnDestroy", ".Awake", ".OnEnable", ".Start"}) {
            EXPECT_EQ(std::count(calls.begin(), calls.end(), survivor + std::string(call)), 0)
                << survivor << call;
        }
    }
    EXPECT_EQ(frames, (std::vector<long long>{2, 3, 4}))
        << "its routine went on through both loads";
    ASSERT_NE(keeperRef.Get(), nullptr);
    ASSERT_NE(childRef.Get(), nullptr);
    EXPECT_EQ(childRef->transform()->parent(), keeperRef->transform());
    EXPECT_NE(engine().FindByName("Menu"), nullptr);
    EXPECT_EQ(engine().RootObjects().size(), 2u) << "the survivor, then the new scene";
    EXPECT_EQ(engine().RootObjects()[0], keeperRef.Get());
}

// The scene an object belongs to follows its root; taking it out from under a survivor does not
// hand it to the level that happens to be running.
TEST_F(SceneLoadingTest, AChildTakenOffASurvivorStillSurvives) {
    MakeSurvivor();
    GameObject* grandchild = engine().CreateGameObject("Grandchild");
    grandchild->transform()->SetParent(engine().FindByName("KeeperChild")->transform());
    const Ref<GameObject> child(engine().FindByName("KeeperChild"));
    const Ref<GameObject> grandchildRef(grandchild);
    // KeeperChild becomes a root with Grandchild below it, though DontDestroyOnLoad was called
    // only on Keeper.
    child->transform()->SetParent(nullptr);
    SceneManager::LoadScene(1);
    Tick();
    EXPECT_NE(child.Get(), nullptr);
    ASSERT_NE(grandchildRef.Get(), nullptr);

    // One step further: Grandchild now leaves a root that was itself never marked, and must still
    // survive.
    grandchildRef->transform()->SetParent(nullptr);
    SceneManager::LoadScene(0);
    Tick();
    EXPECT_NE(grandchildRef.Get(), nullptr);
}

TEST_F(SceneLoadingTest, ObjectsMovedUnderASurvivorSurviveWithIt) {
    LoadRecorder* keeper = MakeSurvivor();
    const Ref<GameObject> menu(engine().FindByName("Menu"));
    menu->transform()->SetParent(keeper->transform());
    SceneManager::LoadScene(1);
    Tick();
    ASSERT_NE(menu.Get(), nullptr);
    const Ref<GameObject> menuChild(engine().FindByName("MenuChild"));
    ASSERT_NE(menuChild.Get(), nullptr);

    menuChild->transform()->SetParent(nullptr);
    EXPECT_EQ(engine().FindByName("MenuChild"), menuChild.Get())
        << "a root of a scene that is running";
    SceneManager::LoadScene(0);
    Tick();
    EXPECT_NE(menuChild.Get(), nullptr);
}

struct BadLoad {
    const char* name;
    int buildIndex;
    const char* logged;
};

void PrintTo(const BadLoad& c, std::ostream* out) {
    *out << c.name << " (" << c.buildIndex << ")";
}

class BadLoadTest : public SceneLoadingTest, public ::testing::WithParamInterface<BadLoad> {};

TEST_P(BadLoadTest, KeepsTheRunningSceneAndLogsAnError) {
    const BadLoad c = GetParam();
    testing_support::LogCapture log;
    int loadedEvents = 0;
    // Subscribed after the fixture's own load, which is therefore not counted.
    engine().sceneLoaded.Subscribe([&](int) { ++loadedEvents; });
    const Ref<GameObject> menu(engine().FindByName("Menu"));
    SceneManager::LoadScene(c.buildIndex);
    // The second frame shows that a failed load is not tried again: both frames only update, and a
    // single line is logged.
    Tick(2);
    EXPECT_NE(menu.Get(), nullptr);
    EXPECT_EQ(Take(),
              (Journal{"Menu.Update", "MenuChild.Update", "Menu.Update", "MenuChild.Update"}));
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
    EXPECT_EQ(loadedEvents, 0);
    EXPECT_EQ(engine().RootObjects().size(), 1u) << "nothing of the bad scene is left behind";
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(std::to_string(c.buildIndex))) << log.Lines()[0];
    EXPECT_TRUE(log.Contains(c.logged)) << log.Lines()[0];

    SceneManager::LoadScene(1);
    Tick();
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1) << "a later good load still works";
}

// Valid indices are 0 to 2, so -1 and 3 lie just outside. -1 is also what PendingSceneLoad gives
// when nothing waits, so a request for it must not pass for no request. Index 2 is in range and
// fails only later, inside Build.
INSTANTIATE_TEST_SUITE_P(
    Indices, BadLoadTest,
    ::testing::Values(BadLoad{"Negative", -1, "no scene"}, BadLoad{"PastTheEnd", 3, "no scene"},
                      BadLoad{"FarPastTheEnd", 1000, "no scene"},
                      BadLoad{"BrokenContent", Scenes::BrokenIndex, "Broken.json: objects[0]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoadingTest, SceneLoadedIsRaisedOnceTheNewObjectsAreAwake) {
    std::vector<int> loaded;
    bool levelWasAwake = false;
    engine().sceneLoaded.Subscribe([&](int buildIndex) {
        loaded.push_back(buildIndex);
        const Journal& calls = loadJournal;
        levelWasAwake = std::find(calls.begin(), calls.end(), "LevelChild.OnEnable") != calls.end();
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, buildIndex);
        EXPECT_TRUE(std::find(calls.begin(), calls.end(), "Level.Start") == calls.end())
            << "before the new scene's first frame";
    });
    SceneManager::LoadScene(1);
    Tick();
    EXPECT_EQ(loaded, std::vector<int>{1});
    EXPECT_TRUE(levelWasAwake);
}

TEST_F(SceneLoadingTest, ReloadingTheActiveSceneMakesItAfresh) {
    const Ref<GameObject> before(engine().FindByName("Menu"));
    // Taken now, because before reads null after the load. A different id later shows a new
    // object, not the old one set back to its start.
    const ObjectId beforeId = before->GetInstanceID();
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
    Tick();
    EXPECT_EQ(before.Get(), nullptr);
    GameObject* after = engine().FindByName("Menu");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after->GetInstanceID(), beforeId);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
    const Journal calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Menu.OnDestroy"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Menu.Awake"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Menu.Start"), 1);
}

}  // namespace
}  // namespace engine
