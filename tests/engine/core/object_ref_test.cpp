/*
 * Checks that handles to engine objects read null once the object is freed, whatever happens to
 * its storage afterwards. Storage slots are used again while instance ids keep growing, so a
 * handle must not be fooled by a newcomer in the old slot. Destroying only marks an object; the
 * tests tick the engine to have it freed and then ask the handle. Casting and comparing handles is
 * covered for both live and dead objects.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class Cake : public Behaviour {};
class Plate : public Behaviour {};

using ObjectRefTest = testing_support::EngineTest;

TEST_F(ObjectRefTest, AHandleToAFreedObjectStaysNullWhenItsSlotIsTakenAgain) {
    GameObject* first = engine().CreateGameObject("First");
    const Ref<GameObject> stale(first);
    // Both values are copied now, because first dangles after the tick below.
    const std::uint32_t slot = first->Slot();
    const ObjectId firstId = first->GetInstanceID();
    engine().Destroy(first);
    Tick();
    ASSERT_EQ(stale.Get(), nullptr);

    // Keep making objects until one lands in the freed slot, so the check below means something.
    GameObject* reuser = nullptr;
    ObjectId lastId = firstId;
    // Which slot a new object gets is left open, so up to 16 are tried. The bound keeps the loop
    // finite if the slot is never used again.
    for (int i = 0; i < 16 && reuser == nullptr; ++i) {
        GameObject* made = engine().CreateGameObject("Next");
        EXPECT_GT(made->GetInstanceID(), lastId) << "ids only grow";
        lastId = made->GetInstanceID();
        // Components draw from the same growing ids, so theirs must also exceed that of the freed
        // object.
        for (const auto& component : made->Components()) {
            EXPECT_GT(component->GetInstanceID(), firstId);
        }
        if (made->Slot() == slot) {
            reuser = made;
        }
    }
    ASSERT_NE(reuser, nullptr) << "no new object took the freed slot";
    EXPECT_NE(reuser->GetInstanceID(), firstId);
    EXPECT_EQ(stale.Get(), nullptr);
    EXPECT_FALSE(stale);
    EXPECT_TRUE(stale == nullptr);
    EXPECT_EQ(stale.Id(), firstId) << "a stale handle still names what it pointed at";
}

TEST_F(ObjectRefTest, AComponentHandleGoesNullWithTheComponentAlone) {
    GameObject* object = engine().CreateGameObject("Object");
    const Ref<Cake> cake(object->AddComponent<Cake>());
    const Ref<GameObject> objectRef(object);
    engine().Destroy(cake.Get());
    EXPECT_NE(cake.Get(), nullptr) << "freed at the end of the frame, not before";
    Tick();
    EXPECT_EQ(cake.Get(), nullptr);
    EXPECT_EQ(objectRef.Get(), object);
}

TEST_F(ObjectRefTest, AsCastsToTheDynamicTypeOrToNull) {
    GameObject* object = engine().CreateGameObject("Object");
    Cake* cakeComponent = object->AddComponent<Cake>();
    const Ref<Component> component(cakeComponent);
    // Starts from the widest handle type, so the casts below must go by what the object really is.
    // A component is never a GameObject, hence the null further down.
    const Ref<Object> anything(cakeComponent);

    EXPECT_EQ(component.As<Cake>().Get(), cakeComponent);
    EXPECT_EQ(anything.As<Behaviour>().Get(), cakeComponent);
    EXPECT_EQ(component.As<Plate>().Get(), nullptr);
    EXPECT_EQ(anything.As<GameObject>().Get(), nullptr);
    EXPECT_EQ(Ref<Component>().As<Cake>().Get(), nullptr);

    const Ref<Cake> cake = component.As<Cake>();
    // A handle converts to one of a base type without As, since that can't fail.
    const Ref<Behaviour> widened = cake;
    EXPECT_TRUE(widened == component.As<Behaviour>());
    engine().Destroy(object);
    Tick();
    EXPECT_EQ(component.As<Cake>().Get(), nullptr);
    EXPECT_EQ(widened.Get(), nullptr);
    EXPECT_TRUE(widened == Ref<Behaviour>()) << "every dead handle equals the null handle";
}

// A static handle (a game singleton, say) outlives the engine that made its object.
TEST_F(ObjectRefTest, HandlesReadNullAfterTheEngineEnds) {
    const Ref<Cake> cake(engine().CreateGameObject("Object")->AddComponent<Cake>());
    Tick();
    // Ends the engine while the handle is still in scope, so Get must answer without a running
    // engine.
    ShutDown();
    EXPECT_EQ(cake.Get(), nullptr);
}

}  // namespace
}  // namespace engine
