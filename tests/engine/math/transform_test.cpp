#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/math/rotation.h"
#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"
#include "support/math_assertions.h"

namespace engine {
namespace {

using testing_support::Near;
using testing_support::SameRotation;

class TransformTest : public testing_support::EngineTest {
  protected:
    // The new object is still a root here, so its world position and angles are its local ones
    // too. Passing a parented object's values this way would need the local setters instead.
    Transform* Make(const std::string& name, const Vector3& position = Vector3(0.0f),
                    const Vector3& euler = Vector3(0.0f), const Vector3& scale = Vector3(1.0f)) {
        Transform* t = engine().CreateGameObject(name)->transform();
        t->SetPosition(position);
        t->SetEulerAngles(euler);
        t->SetLocalScale(scale);
        return t;
    }
    // Reads by index, so the result shows the order that GetChild gives, not just who is there.
    std::vector<std::string> Children(const Transform* parent) {
        std::vector<std::string> names;
        for (int i = 0; i < parent->childCount(); ++i) {
            names.push_back(parent->GetChild(i)->gameObject()->name);
        }
        return names;
    }
    std::vector<std::string> Roots() {
        std::vector<std::string> names;
        for (GameObject* root : engine().RootObjects()) {
            names.push_back(root->name);
        }
        return names;
    }
};

// A parent turned a quarter about Y, moved 10 along X and doubled in size.
class SetParentTest : public TransformTest {
  protected:
    Transform* parent = Make("Parent", {10, 0, 0}, {0, 90, 0}, {2, 2, 2});
    // Starts as a root. Each test attaches it in its own way.
    Transform* child = Make("Child", {1, 2, 3}, {0, 30, 0});
};

TEST_F(SetParentTest, KeepingTheWorldPlacementRewritesTheLocalOne) {
    // Local values are found by undoing the parent: {1, 2, 3} less {10, 0, 0} is {-9, 2, 3},
    // turned back a quarter about Y it is {-3, 2, -9}, and halved it is {-1.5, 1, -4.5}. Yaw is 30
    // - 90 = -60, which reads as 300.
    child->SetParent(parent, true);
    EXPECT_TRUE(Near(child->position(), {1, 2, 3}));
    EXPECT_TRUE(SameRotation(child->rotation(), Rotation::Euler({0, 30, 0})));
    EXPECT_TRUE(Near(child->lossyScale(), {1, 1, 1}));
    EXPECT_TRUE(Near(child->localPosition(), {-1.5f, 1, -4.5f}));
    EXPECT_TRUE(Near(child->localEulerAngles(), {0, 300, 0}));
    EXPECT_TRUE(Near(child->localScale(), {0.5f, 0.5f, 0.5f}));

    // Detaching with the world placement kept brings the first local values back.
    child->SetParent(nullptr, true);
    EXPECT_TRUE(Near(child->localPosition(), {1, 2, 3}));
    EXPECT_TRUE(Near(child->localEulerAngles(), {0, 30, 0}));
    EXPECT_TRUE(Near(child->localScale(), {1, 1, 1}));
}

TEST_F(SetParentTest, KeepingTheLocalPlacementMovesTheObjectWithItsParent) {
    // Now the local values stay and the world ones follow: {1, 2, 3} doubled is {2, 4, 6}, turned
    // about Y it is {6, 4, -2}, and moved by 10 it is {16, 4, -2}. Yaw adds up to 90 + 30 = 120.
    child->SetParent(parent, false);
    EXPECT_TRUE(Near(child->localPosition(), {1, 2, 3}));
    EXPECT_TRUE(Near(child->position(), {16, 4, -2}));
    EXPECT_TRUE(Near(child->eulerAngles(), {0, 120, 0}));
    EXPECT_TRUE(Near(child->lossyScale(), {2, 2, 2}));

    parent->SetPosition({0, 0, 0});
    EXPECT_TRUE(Near(child->position(), {6, 4, -2})) << "world placement follows the parent";
}

TEST_F(SetParentTest, AParentCannotBecomeItsOwnDescendant) {
    child->SetParent(parent);
    // The call is refused and leaves both links as they were. A loop would leave a walk up the
    // parents without an end.
    parent->SetParent(child);
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(child->parent(), parent);
    EXPECT_TRUE(child->IsChildOf(parent));
    EXPECT_FALSE(parent->IsChildOf(child));
}

TEST_F(TransformTest, ChildrenKeepTheirSiblingOrder) {
    Transform* parent = Make("Parent");
    for (const char* name : {"A", "B", "C"}) {
        Make(name)->SetParent(parent);
    }
    ASSERT_EQ(Children(parent), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(parent->GetChild(2)->GetSiblingIndex(), 2);
    // An index out of range gives null on either side.
    EXPECT_EQ(parent->GetChild(3), nullptr);
    EXPECT_EQ(parent->GetChild(-1), nullptr);

    // Held by pointer, since the indices change with each move below.
    Transform* a = parent->GetChild(0);
    Transform* c = parent->GetChild(2);
    a->SetAsLastSibling();
    EXPECT_EQ(Children(parent), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    c->SetSiblingIndex(0);
    EXPECT_EQ(Children(parent), (std::vector<std::string>{"C", "B", "A"}));
    // An index past the end means the last place.
    c->SetSiblingIndex(99);
    EXPECT_EQ(Children(parent), (std::vector<std::string>{"B", "A", "C"}));
    c->SetAsFirstSibling();
    EXPECT_EQ(Children(parent), (std::vector<std::string>{"C", "B", "A"}));

    Transform* other = Make("Other");
    // Leaving closes the gap in the old parent, and the index then counts among the new parent's
    // children.
    a->SetParent(other);
    EXPECT_EQ(Children(parent), (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(a->GetSiblingIndex(), 0);

    engine().Destroy(c->gameObject());
    EXPECT_EQ(parent->childCount(), 2) << "a destroyed child goes at the end of the frame";
    // B moves from index 1 to 0 once C is really gone.
    Tick();
    EXPECT_EQ(Children(parent), (std::vector<std::string>{"B"}));
    EXPECT_EQ(parent->GetChild(0)->GetSiblingIndex(), 0);
}

TEST_F(TransformTest, SceneRootsHaveASiblingOrderToo) {
    Transform* first = Make("First");
    Transform* second = Make("Second");
    Make("Third");
    EXPECT_EQ(second->GetSiblingIndex(), 1);
    first->SetAsLastSibling();
    EXPECT_EQ(Roots(), (std::vector<std::string>{"Second", "Third", "First"}));
    EXPECT_EQ(first->GetSiblingIndex(), 2);

    second->SetParent(first);
    EXPECT_EQ(Roots(), (std::vector<std::string>{"Third", "First"}));
    // Coming back to the root puts it last, not in its former place.
    second->SetParent(nullptr);
    EXPECT_EQ(Roots(), (std::vector<std::string>{"Third", "First", "Second"}));
}

// Watchers counted on Top > Middle > Leaf and on the loose root Other, checked through every way
// a subtree changes parents.
TEST_F(TransformTest, MoveWatchersAreCountedWhereverTheirSubtreeHangs) {
    Transform* top = Make("Top");
    Transform* middle = Make("Middle");
    Transform* leaf = Make("Leaf");
    Transform* other = Make("Other");
    middle->SetParent(top);
    leaf->SetParent(middle);
    const auto counts = [&] {
        return std::vector<int>{top->moveWatchers(), middle->moveWatchers(), leaf->moveWatchers(),
                                other->moveWatchers()};
    };
    leaf->AddMoveWatcher();
    middle->AddMoveWatcher();
    EXPECT_EQ(counts(), (std::vector<int>{2, 2, 1, 0}));
    EXPECT_EQ(middle->moveWatchersBelow(), 1) << "the leaf's, not its own";
    EXPECT_EQ(leaf->moveWatchersBelow(), 0);

    leaf->SetParent(other);
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 1})) << "the leaf's watcher went with it";
    middle->SetParent(leaf);
    EXPECT_EQ(counts(), (std::vector<int>{0, 1, 2, 2}));
    EXPECT_EQ(leaf->moveWatchersBelow(), 1) << "the middle's, come under it";
    middle->SetParent(nullptr);
    EXPECT_EQ(counts(), (std::vector<int>{0, 1, 1, 1}));

    GameObject* staged = engine().CreateStaged("Staged");
    staged->transform()->AddMoveWatcher();
    engine().Adopt(staged, middle);
    EXPECT_EQ(counts(), (std::vector<int>{0, 2, 1, 1})) << "adopted under a parent";

    GameObject* discarded = engine().CreateStaged("Discarded");
    GameObject* under = engine().CreateStaged("Under");
    under->transform()->SetParent(discarded->transform());
    under->transform()->AddMoveWatcher();
    EXPECT_EQ(discarded->transform()->moveWatchers(), 1);
    engine().DiscardStaged(under);
    EXPECT_EQ(discarded->transform()->moveWatchers(), 0) << "a discarded child leaves its count";

    leaf->RemoveMoveWatcher();
    EXPECT_EQ(counts(), (std::vector<int>{0, 2, 0, 0}));
    engine().Destroy(staged);
    Tick();
    EXPECT_EQ(counts(), (std::vector<int>{0, 1, 0, 0})) << "a destroyed child leaves its count";
}

TEST_F(TransformTest, WorldAndLocalValuesRoundTripThroughADeepChain) {
    // The scales of 2 and 0.5 cancel out, so the leaf ends with a world scale of 1 although
    // neither ancestor has it. Both are uniform, so the turns between them cause no skew.
    Transform* top = Make("Top", {5, -1, 2}, {10, 20, 30}, {2, 2, 2});
    Transform* middle = Make("Middle");
    middle->SetParent(top);
    middle->SetLocalPosition({0, 3, 0});
    middle->SetLocalEulerAngles({0, 0, 45});
    middle->SetLocalScale({0.5f, 0.5f, 0.5f});
    Transform* leaf = Make("Leaf");
    leaf->SetParent(middle);

    for (const Vector3& point : {Vector3(0, 0, 0), Vector3(1, 2, 3), Vector3(-7, 0.5f, 40)}) {
        EXPECT_TRUE(Near(leaf->InverseTransformPoint(leaf->TransformPoint(point)), point));
        leaf->SetPosition(point);
        EXPECT_TRUE(Near(leaf->position(), point));
        // The leaf's local position is a point in the space of its parent, so the parent alone
        // must carry it to the world.
        EXPECT_TRUE(Near(middle->TransformPoint(leaf->localPosition()), point));
    }
    const Quaternion wanted = Rotation::Euler({15, 250, 5});
    leaf->SetRotation(wanted);
    EXPECT_TRUE(SameRotation(leaf->rotation(), wanted));
    EXPECT_TRUE(Near(leaf->eulerAngles(), {15, 250, 5}));
    // World rotation is the product of local ones from the root down. Another order would give a
    // different turn.
    EXPECT_TRUE(
        SameRotation(top->rotation() * middle->localRotation() * leaf->localRotation(), wanted));
    EXPECT_TRUE(Near(leaf->forward(), wanted * Vector3(0, 0, 1)));
    EXPECT_TRUE(Near(leaf->TransformDirection({0, 0, 1}), leaf->forward()))
        << "scale does not count";
    EXPECT_TRUE(Near(leaf->lossyScale(), {1, 1, 1}));
}

TEST_F(TransformTest, TranslateInSelfSpaceFollowsTheObjectsOwnAxes) {
    Transform* parent = Make("Parent", {0, 0, 0}, {0, 0, 0}, {3, 3, 3});
    Transform* mover = Make("Mover", {1, 0, 0}, {0, 90, 0});
    mover->SetParent(parent);

    // Own axes are the default. Yaw 90 points forward along +X, so x goes from 1 to 3. The offset
    // is in world units: scaled by the parent's 3 it would end at 7.
    mover->Translate({0, 0, 2});
    EXPECT_TRUE(Near(mover->position(), {3, 0, 0})) << "two world units along its forward";
    mover->Translate({0, 1, 0}, Space::Self);
    EXPECT_TRUE(Near(mover->position(), {3, 1, 0}));
    mover->Translate({0, 0, 2}, Space::World);
    EXPECT_TRUE(Near(mover->position(), {3, 1, 2}));
}

// After the roll of 90 the object's own X axis points up the world's Y. A quarter about its own Y
// takes forward onto that axis, while a quarter about the world's Y takes it to the world's X.
TEST_F(TransformTest, RotateTurnsAboutTheObjectsOwnAxisOrTheWorlds) {
    Transform* own = Make("Own", {0, 0, 0}, {0, 0, 90});
    Transform* world = Make("World", {0, 0, 0}, {0, 0, 90});
    own->Rotate({0, 1, 0}, 90);
    world->Rotate({0, 1, 0}, 90, Space::World);
    EXPECT_TRUE(Near(own->forward(), {0, 1, 0}));
    EXPECT_TRUE(Near(world->forward(), {1, 0, 0}));
}

TEST_F(TransformTest, LookAtTurnsForwardToThePointWithUpKeptUp) {
    Transform* looker = Make("Looker", {1, 0, 1});
    looker->LookAt({4, 0, 1});
    EXPECT_TRUE(Near(looker->forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(looker->up(), {0, 1, 0}));
    looker->LookAt({1, 3, 4});
    EXPECT_TRUE(Near(looker->forward(), glm::normalize(Vector3(0, 3, 3))));
    EXPECT_GT(looker->up().y, 0.0f);

    const Quaternion before = looker->rotation();
    // The direction is zero here, and the present rotation must stay rather than fall back to the
    // identity.
    looker->LookAt(looker->position());
    EXPECT_TRUE(SameRotation(looker->rotation(), before)) << "nothing to look at, no turn";
}

TEST_F(TransformTest, LookAtWorksInWorldSpaceUnderATurnedParent) {
    Transform* parent = Make("Parent", {0, 5, 0}, {0, 135, 20}, {2, 2, 2});
    Transform* looker = Make("Looker", {1, 1, 1});
    looker->SetParent(parent);
    const Vector3 target(-3, 2, 8);
    // The target is a world point, so the parent's turn must be undone in the local rotation. A
    // right axis level with the ground shows that the parent's roll of 20 does not leak in.
    looker->LookAt(target);
    EXPECT_TRUE(Near(looker->forward(), glm::normalize(target - looker->position())));
    EXPECT_NEAR(glm::dot(looker->right(), Vector3(0, 1, 0)), 0.0f, 1e-4f) << "no roll";
}

}  // namespace
}  // namespace engine
