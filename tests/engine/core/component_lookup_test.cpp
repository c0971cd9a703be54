#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class LookedUpBase : public Component {};
class LookedUpDerived : public LookedUpBase {};

class ComponentLookupTest : public testing_support::EngineTest {};

// By its exact type a lookup passes over a subclass that comes first, which a lookup by kind
// returns, and over a component being destroyed.
TEST_F(ComponentLookupTest, ByExactTypePassesOverSubclassesAndTheDestroyed) {
    GameObject* object = engine().CreateGameObject("Object");
    auto* derived = object->AddComponent<LookedUpDerived>();
    auto* base = object->AddComponent<LookedUpBase>();
    EXPECT_EQ(object->GetComponent<LookedUpBase>(), derived);
    EXPECT_EQ(object->GetComponentOfExactType<LookedUpBase>(), base);
    EXPECT_EQ(object->GetComponentOfExactType<LookedUpDerived>(), derived);

    engine().Destroy(base);
    EXPECT_EQ(object->GetComponentOfExactType<LookedUpBase>(), nullptr);
}

}  // namespace
}  // namespace engine
