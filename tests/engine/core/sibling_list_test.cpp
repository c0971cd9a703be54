#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene_source.h"
#include "engine/core/sibling_list.h"
#include "engine/core/transform.h"
#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using Placements = std::vector<std::string>;

// Each member as "name:index", the index being what the member reads of its own place, so that
// one comparison shows a wrong order and a stale index alike.
Placements PlacedMembers(const std::vector<Transform*>& members) {
    Placements placed;
    for (const Transform* t : members) {
        placed.push_back(t->gameObject()->name + ":" + std::to_string(t->GetSiblingIndex()));
    }
    return placed;
}

Placements PlacedChildren(const Transform& parent) {
    std::vector<Transform*> children;
    for (int i = 0; i < parent.childCount(); ++i) {
        children.push_back(parent.GetChild(i));
    }
    return PlacedMembers(children);
}

// What a list of those names in that order reads: each at its position.
Placements InOrder(const std::vector<std::string>& names) {
    Placements placed;
    for (std::size_t i = 0; i < names.size(); ++i) {
        placed.push_back(names[i] + ":" + std::to_string(i));
    }
    return placed;
}

class SiblingListTest : public testing_support::EngineTest {
  protected:
    // A staged root belongs to no list of the world, so a list of the test's own may hold it.
    Transform* Loose(const std::string& name) { return engine().CreateStaged(name)->transform(); }
};

TEST_F(SiblingListTest, MembersReadTheirPlaceThroughAppendsInsertsAndRemovals) {
    SiblingList list;
    Transform* a = Loose("A");
    Transform* b = Loose("B");
    Transform* c = Loose("C");
    Transform* d = Loose("D");
    list.Append(a);
    list.Append(b);
    list.Insert(c, 1);
    EXPECT_EQ(PlacedMembers(list.items()), InOrder({"A", "C", "B"}));
    list.Insert(d, 99);
    EXPECT_EQ(PlacedMembers(list.items()), InOrder({"A", "C", "B", "D"})) << "clamped to the end";
    list.Remove(a);
    EXPECT_EQ(PlacedMembers(list.items()), InOrder({"C", "B", "D"}));
    EXPECT_FALSE(list.Contains(a));
    EXPECT_EQ(a->GetSiblingIndex(), 0) << "out of every list";
    list.Insert(a, -3);
    EXPECT_EQ(PlacedMembers(list.items()), InOrder({"A", "C", "B", "D"})) << "clamped to the start";
}

TEST_F(SiblingListTest, RemovingAMemberOfAnotherListChangesNeither) {
    SiblingList first;
    SiblingList second;
    Transform* a = Loose("A");
    Transform* b = Loose("B");
    Transform* x = Loose("X");
    Transform* y = Loose("Y");
    first.Append(a);
    first.Append(b);
    second.Append(x);
    second.Append(y);
    // y sits at index 1 of its own list, where b sits in the first.
    first.Remove(y);
    EXPECT_EQ(PlacedMembers(first.items()), InOrder({"A", "B"}));
    EXPECT_EQ(PlacedMembers(second.items()), InOrder({"X", "Y"}));
    EXPECT_TRUE(second.Contains(y));
    EXPECT_FALSE(first.Contains(y));
}

// A parent with five children, another root with one, as an active scene holds them; each case
// reorders them one way and names what every list touched holds afterwards.
class ReorderFixture : public testing_support::EngineTest {
  public:
    ReorderFixture() {
        parent = Root("Parent");
        other = Root("Other");
        for (const char* name : {"A", "B", "C", "D", "E"}) {
            Child(name, parent);
        }
        Child("X", other);
    }
    Transform* Of(const std::string& name) { return engine().FindByName(name)->transform(); }
    Transform* Root(const std::string& name) {
        return engine().CreateGameObject(name)->transform();
    }
    void Child(const std::string& name, Transform* under) { Root(name)->SetParent(under); }
    Placements PlacedRoots() {
        return PlacedMembers(engine().SceneRoots(engine().ActiveScene().handle));
    }
    // Destroyed, and gone at the end of the frame.
    void DestroyNow(const std::vector<Transform*>& doomed) {
        for (Transform* t : doomed) {
            engine().Destroy(t->gameObject());
        }
        Tick();
    }
    using testing_support::EngineTest::engine;

    Transform* parent;
    Transform* other;
};

struct ReorderCase {
    const char* name;
    std::function<void(ReorderFixture&)> reorder;
    std::vector<std::string> parentChildren;
    std::vector<std::string> otherChildren;
    std::vector<std::string> roots;
};

const ReorderCase reorderCases[] = {
    {"ForwardToTheStart",
     [](ReorderFixture& f) { f.Of("C")->SetSiblingIndex(0); },
     {"C", "A", "B", "D", "E"},
     {"X"},
     {"Parent", "Other"}},
    {"BackwardPastTwo",
     [](ReorderFixture& f) { f.Of("A")->SetSiblingIndex(3); },
     {"B", "C", "D", "A", "E"},
     {"X"},
     {"Parent", "Other"}},
    {"PastTheEnd",
     [](ReorderFixture& f) { f.Of("B")->SetSiblingIndex(99); },
     {"A", "C", "D", "E", "B"},
     {"X"},
     {"Parent", "Other"}},
    {"BeforeTheStart",
     [](ReorderFixture& f) { f.Of("D")->SetSiblingIndex(-5); },
     {"D", "A", "B", "C", "E"},
     {"X"},
     {"Parent", "Other"}},
    {"OntoItsOwnPlace",
     [](ReorderFixture& f) { f.Of("C")->SetSiblingIndex(2); },
     {"A", "B", "C", "D", "E"},
     {"X"},
     {"Parent", "Other"}},
    {"AsLastSibling",
     [](ReorderFixture& f) { f.Of("B")->SetAsLastSibling(); },
     {"A", "C", "D", "E", "B"},
     {"X"},
     {"Parent", "Other"}},
    {"LastAsLastSibling",
     [](ReorderFixture& f) { f.Of("E")->SetAsLastSibling(); },
     {"A", "B", "C", "D", "E"},
     {"X"},
     {"Parent", "Other"}},
    {"AsFirstSibling",
     [](ReorderFixture& f) { f.Of("E")->SetAsFirstSibling(); },
     {"E", "A", "B", "C", "D"},
     {"X"},
     {"Parent", "Other"}},
    {"ToAnotherParent",
     [](ReorderFixture& f) { f.Of("C")->SetParent(f.other); },
     {"A", "B", "D", "E"},
     {"X", "C"},
     {"Parent", "Other"}},
    {"ToItsOwnParent",
     [](ReorderFixture& f) { f.Of("B")->SetParent(f.parent); },
     {"A", "B", "C", "D", "E"},
     {"X"},
     {"Parent", "Other"}},
    {"ToTheRoots",
     [](ReorderFixture& f) { f.Of("A")->SetParent(nullptr); },
     {"B", "C", "D", "E"},
     {"X"},
     {"Parent", "Other", "A"}},
    {"FromTheRoots",
     [](ReorderFixture& f) { f.other->SetParent(f.parent); },
     {"A", "B", "C", "D", "E", "Other"},
     {"X"},
     {"Parent"}},
    {"RootToTheStart",
     [](ReorderFixture& f) { f.other->SetAsFirstSibling(); },
     {"A", "B", "C", "D", "E"},
     {"X"},
     {"Other", "Parent"}},
    {"AdoptedUnder",
     [](ReorderFixture& f) { f.engine().Adopt(f.engine().CreateStaged("F"), f.parent); },
     {"A", "B", "C", "D", "E", "F"},
     {"X"},
     {"Parent", "Other"}},
    {"DestroyedInTheMiddle",
     [](ReorderFixture& f) { f.DestroyNow({f.Of("C")}); },
     {"A", "B", "D", "E"},
     {"X"},
     {"Parent", "Other"}},
    {"DestroyedAtBothEnds",
     [](ReorderFixture& f) {
         f.DestroyNow({f.Of("A"), f.Of("E")});
     },
     {"B", "C", "D"},
     {"X"},
     {"Parent", "Other"}},
    {"RootDestroyed", [](ReorderFixture& f) { f.DestroyNow({f.parent}); }, {}, {"X"}, {"Other"}},
};

class SiblingReorderTest : public ReorderFixture,
                           public ::testing::WithParamInterface<ReorderCase> {};

TEST_P(SiblingReorderTest, EveryListTouchedKeepsEachMembersIndex) {
    const ReorderCase& c = GetParam();
    c.reorder(*this);
    if (c.parentChildren.empty()) {
        EXPECT_EQ(engine().FindByName("Parent"), nullptr);
    } else {
        EXPECT_EQ(PlacedChildren(*parent), InOrder(c.parentChildren));
    }
    EXPECT_EQ(PlacedChildren(*other), InOrder(c.otherChildren));
    EXPECT_EQ(PlacedRoots(), InOrder(c.roots));
}

INSTANTIATE_TEST_SUITE_P(Paths, SiblingReorderTest, ::testing::ValuesIn(reorderCases),
                         [](const ::testing::TestParamInfo<ReorderCase>& info) {
                             return std::string(info.param.name);
                         });

// Build order: 0 "Menu" with the roots "First" and "Second".
class TwoRootScene : public SceneSource {
  public:
    int SceneCount() const override { return 1; }
    std::string SceneName(int) const override { return "Menu"; }
    Result<std::vector<GameObject*>> Build(World& world, int) override {
        return std::vector<GameObject*>{world.CreateStaged("First"), world.CreateStaged("Second")};
    }
};

TEST_F(ReorderFixture, ASurvivorKeepsItsPlaceAmongThePersistentRootsAsScenesChange) {
    engine().DontDestroyOnLoad(other->gameObject());
    EXPECT_EQ(PlacedRoots(), InOrder({"Parent"}));
    EXPECT_EQ(PlacedMembers(engine().SceneRoots(World::PersistentSceneHandle)), InOrder({"Other"}));

    engine().SetSceneSource(std::make_unique<TwoRootScene>());
    ASSERT_TRUE(engine().LoadSceneNow(0));
    EXPECT_EQ(PlacedRoots(), InOrder({"First", "Second"}));
    EXPECT_EQ(PlacedMembers(engine().SceneRoots(World::PersistentSceneHandle)), InOrder({"Other"}));
    EXPECT_EQ(PlacedChildren(*other), InOrder({"X"}));
}

TEST_F(SiblingListTest, AStagedTreeKeepsItsChildrensPlacesUntilDiscarded) {
    Transform* root = Loose("Root");
    for (const char* name : {"A", "B", "C"}) {
        Loose(name)->SetParent(root);
    }
    EXPECT_EQ(root->GetSiblingIndex(), 0) << "a staged root is in no list";
    EXPECT_EQ(PlacedChildren(*root), InOrder({"A", "B", "C"}));
    engine().DiscardStaged(root->GetChild(0)->gameObject());
    EXPECT_EQ(PlacedChildren(*root), InOrder({"B", "C"}));
    engine().Adopt(root->gameObject());
    EXPECT_EQ(PlacedMembers(engine().SceneRoots(engine().ActiveScene().handle)), InOrder({"Root"}));
    EXPECT_EQ(PlacedChildren(*root), InOrder({"B", "C"}));
}

}  // namespace
}  // namespace engine
