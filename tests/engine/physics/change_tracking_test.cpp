#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// The step places anew only volumes it was told about: their transform or one above it moved,
// a setter changed their fields, or they are being destroyed. Each case starts with a volume on one
// side of a trigger zone at the origin and makes one change that must carry it to the other side.
struct Scene {
    Engine* engine = nullptr;
    BoxCollider* zone = nullptr;
    BoxCollider2D* flatZone = nullptr;
    // The volume the case changes, and what it hangs from.
    GameObject* object = nullptr;
    Component* volume = nullptr;
    GameObject* parent = nullptr;
    GameObject* grandparent = nullptr;

    // Records the object and the volume in the scene, so a later change callback reaches them
    // without capturing anything. A second call would replace both, so a case has one volume.
    template <class C>
    C* Add(const Vector3& position) {
        object = engine->CreateGameObject("Volume");
        object->transform()->SetPosition(position);
        C* c = object->AddComponent<C>();
        volume = c;
        return c;
    }
    BoxCollider* BoxAt(const Vector3& position) { return Add<BoxCollider>(position); }
    SphereCollider* BallAt(const Vector3& position) { return Add<SphereCollider>(position); }
    BoxCollider2D* FlatAt(const Vector3& position) { return Add<BoxCollider2D>(position); }
    // These casts are unchecked. A case may use only the one that matches how its volume was
    // added: Box after BoxAt or BoxUnderParent, Ball after BallAt, Flat after FlatAt.
    BoxCollider* Box() const { return static_cast<BoxCollider*>(volume); }
    SphereCollider* Ball() const { return static_cast<SphereCollider*>(volume); }
    BoxCollider2D* Flat() const { return static_cast<BoxCollider2D*>(volume); }

    // A box at local `local` under a parent at `parentAt`, itself under a grandparent at 0.
    void BoxUnderParent(const Vector3& parentAt, const Vector3& local) {
        grandparent = engine->CreateGameObject("Grandparent");
        parent = engine->CreateGameObject("Parent");
        parent->transform()->SetParent(grandparent->transform(), false);
        parent->transform()->SetLocalPosition(parentAt);
        BoxAt(Vector3(0.0f));
        object->transform()->SetParent(parent->transform(), false);
        object->transform()->SetLocalPosition(local);
    }
    // The same under `parentAt` as BoxUnderParent, but made staged and adopted under its parent,
    // as a template placed under an object is.
    void BoxAdoptedUnderParent(const Vector3& parentAt) {
        parent = engine->CreateGameObject("Parent");
        parent->transform()->SetLocalPosition(parentAt);
        object = engine->CreateStaged("Volume");
        volume = object->AddComponent<BoxCollider>();
        engine->Adopt(object, parent->transform());
    }
    // Another box beside the volume under its parent, which the case takes away.
    GameObject* SiblingBox() {
        GameObject* sibling = engine->CreateGameObject("Sibling");
        sibling->AddComponent<BoxCollider>();
        sibling->transform()->SetParent(parent->transform(), false);
        return sibling;
    }
    void MoveParentHome() const { parent->transform()->SetLocalPosition(Vector3(0.0f)); }
    bool Touching() const {
        const Component& other = dynamic_cast<Collider2D*>(volume) != nullptr
                                     ? static_cast<const Component&>(*flatZone)
                                     : static_cast<const Component&>(*zone);
        return engine->physics.IsTouching(other, *volume);
    }
};

struct Change {
    // Becomes part of the GoogleTest test name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    std::string name;
    std::function<void(Scene&)> arrange;
    std::function<void(Scene&)> change;
    // The state expected after the change. The test insists on the opposite beforehand, so a
    // change without effect cannot pass.
    bool touchingAfter;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the bytes of the struct.
void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

class ChangeTrackingTest : public testing_support::EngineTest,
                           public ::testing::WithParamInterface<Change> {
  protected:
    Scene MakeScene() {
        Scene s;
        s.engine = &engine();
        s.zone = engine().CreateGameObject("Zone")->AddComponent<BoxCollider>();
        s.zone->SetIsTrigger(true);
        s.flatZone = engine().CreateGameObject("FlatZone")->AddComponent<BoxCollider2D>();
        s.flatZone->SetIsTrigger(true);
        return s;
    }
    // The step itself, without the end of a frame: a destroy stays pending across it.
    void Step() { engine().physics.Step(Dt); }
};

TEST_P(ChangeTrackingTest, TheNextStepSeesTheChange) {
    Scene scene = MakeScene();
    GetParam().arrange(scene);
    Step();
    ASSERT_NE(scene.Touching(), GetParam().touchingAfter)
        << "the case must start on the other side";
    // This step has no change to work on and the result must hold. The volume has settled by then,
    // so the step after the change has to notice that change to get the right answer.
    Step();
    ASSERT_NE(scene.Touching(), GetParam().touchingAfter) << "nothing changed yet";

    GetParam().change(scene);
    Step();
    EXPECT_EQ(scene.Touching(), GetParam().touchingAfter);
}

// Unit volumes reach 0.5 from their centre, so one at x = 2 begins at 1.5, a gap of 1 from the
// zone's face at 0.5. A centre of -Apart brings such a volume back onto the origin.
const Vector3 Apart(2.0f, 0.0f, 0.0f);

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeTrackingTest,
    ::testing::Values(
        Change{"ParentMoved",
               [](Scene& s) {
                   s.BoxUnderParent({5, 0, 0}, {0, 0, 0});
               },
               [](Scene& s) {
                   s.parent->transform()->SetLocalPosition({0, 0, 0});
               },
               true},
        Change{"ParentMovedWithIt",
               [](Scene& s) {
                   s.BoxUnderParent({5, 0, 0}, {0, 0, 0});
               },
               [](Scene& s) {
                   s.MoveParentHome();
                   s.object->transform()->SetLocalPosition({0, 0, 0});
               },
               true},
        Change{"ParentWithAVolumeOfItsOwnMoved",
               [](Scene& s) {
                   s.BoxUnderParent({5, 0, 0}, {0, 0, 0});
                   s.parent->AddComponent<BoxCollider>();
               },
               [](Scene& s) { s.MoveParentHome(); }, true},
        Change{"AdoptedUnderAParentThatMoved",
               [](Scene& s) {
                   s.BoxAdoptedUnderParent({5, 0, 0});
               },
               [](Scene& s) { s.MoveParentHome(); }, true},
        Change{"SiblingLeftBeforeTheParentMoved",
               [](Scene& s) {
                   s.BoxUnderParent({5, 0, 0}, {0, 0, 0});
                   s.SiblingBox();
               },
               [](Scene& s) {
                   s.parent->transform()->GetChild(1)->SetParent(nullptr);
                   s.MoveParentHome();
               },
               true},
        Change{"SiblingDisabledBeforeTheParentMoved",
               [](Scene& s) {
                   s.BoxUnderParent({5, 0, 0}, {0, 0, 0});
                   s.SiblingBox();
               },
               [](Scene& s) {
                   s.parent->transform()->GetChild(1)->gameObject()->SetActive(false);
                   s.MoveParentHome();
               },
               true},
        Change{"SiblingDestroyedBeforeTheParentMoved",
               [](Scene& s) {
                   s.BoxUnderParent({5, 0, 0}, {0, 0, 0});
                   s.SiblingBox();
               },
               [](Scene& s) {
                   s.engine->Destroy(s.parent->transform()->GetChild(1)->gameObject());
                   s.engine->Tick(1.0f / 60.0f);
                   s.MoveParentHome();
               },
               true},
        Change{"GrandparentMoved",
               [](Scene& s) {
                   s.BoxUnderParent({5, 0, 0}, {0, 0, 0});
               },
               [](Scene& s) {
                   s.grandparent->transform()->SetPosition({-5, 0, 0});
               },
               true},
        Change{"ParentScaled",
               [](Scene& s) {
                   s.BoxUnderParent(Apart, {0, 0, 0});
               },
               [](Scene& s) { s.parent->transform()->SetLocalScale(Vector3(4.0f)); }, true},
        Change{"ParentTurned",
               [](Scene& s) {
                   s.BoxUnderParent({-2, 0, 0}, {0, 2, 0});
               },
               [](Scene& s) {
                   s.parent->transform()->SetLocalEulerAngles({0, 0, -90});
               },
               true},
        Change{
            "Reparented",
            [](Scene& s) {
                s.BoxUnderParent({5, 0, 0}, {0, 0, 0});
            },
            [](Scene& s) { s.object->transform()->SetParent(s.grandparent->transform(), false); },
            true},
        Change{"MadeARoot",
               [](Scene& s) {
                   s.BoxUnderParent({-5, 0, 0}, {5, 0, 0});
               },
               [](Scene& s) { s.object->transform()->SetParent(nullptr, false); }, false},
        Change{"BoxSizeEdited", [](Scene& s) { s.BoxAt(Apart); },
               [](Scene& s) { s.Box()->SetSize(Vector3(4.0f)); }, true},
        Change{"BoxCenterEdited", [](Scene& s) { s.BoxAt(Apart); },
               [](Scene& s) { s.Box()->SetCenter(-Apart); }, true},
        Change{"SphereRadiusEdited", [](Scene& s) { s.BallAt(Apart); },
               [](Scene& s) { s.Ball()->SetRadius(2.0f); }, true},
        Change{"SphereCenterEdited", [](Scene& s) { s.BallAt(Apart); },
               [](Scene& s) { s.Ball()->SetCenter(-Apart); }, true},
        Change{"TriggerSet",
               [](Scene& s) {
                   s.zone->SetIsTrigger(false);
                   s.BoxAt({0, 0, 0});
               },
               [](Scene& s) { s.Box()->SetIsTrigger(true); }, true},
        Change{"TriggerCleared",
               [](Scene& s) {
                   s.zone->SetIsTrigger(false);
                   s.BoxAt({0, 0, 0})->SetIsTrigger(true);
               },
               [](Scene& s) { s.Box()->SetIsTrigger(false); }, false},
        Change{"DestroyPending",
               [](Scene& s) {
                   s.BoxAt({0, 0, 0});
               },
               [](Scene& s) { s.engine->Destroy(s.object); }, false},
        Change{"VolumeDestroyPending",
               [](Scene& s) {
                   s.BoxAt({0, 0, 0});
               },
               [](Scene& s) { s.engine->Destroy(s.volume); }, false},
        Change{"FlatSizeEdited", [](Scene& s) { s.FlatAt(Apart); },
               [](Scene& s) { s.Flat()->SetSize(Vector2(4.0f)); }, true},
        Change{"FlatOffsetEdited", [](Scene& s) { s.FlatAt(Apart); },
               [](Scene& s) {
                   s.Flat()->SetOffset({-2.0f, 0.0f});
               },
               true},
        Change{"FlatTriggerSet",
               [](Scene& s) {
                   s.flatZone->SetIsTrigger(false);
                   s.FlatAt({0, 0, 0});
               },
               [](Scene& s) { s.Flat()->SetIsTrigger(true); }, true}),
    [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

// Moves itself every frame and is destroyed in the frame it moved, so that its transform is
// freed while it waits for the next step.
class MoveThenVanish : public Behaviour {
  public:
    void Update() override {
        // The move has to come before the destroy request, so that the volume has a change no step
        // has seen when it is freed.
        transform()->SetPosition(transform()->position() + Vector3(0.0f, 0.0f, 1.0f));
        Engine::Current().Destroy(gameObject());
    }
};

using FreedVolumeTest = testing_support::EngineTest;

TEST_F(FreedVolumeTest, AVolumeFreedAfterItMovedIsForgotten) {
    GameObject* parent = engine().CreateGameObject("Parent");
    GameObject* child = engine().CreateGameObject("Child");
    // The volume sits on the child while the parent moves, so the change reaches it only through
    // the hierarchy, and destroying the parent must take the child along.
    child->transform()->SetParent(parent->transform(), false);
    child->AddComponent<BoxCollider>()->SetIsTrigger(true);
    parent->AddComponent<MoveThenVanish>();
    Tick();
    // This tick steps after the objects were freed, which is where a volume still remembered from
    // the first tick would be used.
    Tick();
    EXPECT_EQ(engine().physics.ColliderCount(), 0u);
    EXPECT_EQ(engine().FindByName("Child"), nullptr);
}

}  // namespace
}  // namespace engine
