/*
 * Loads the gate templates from the content and checks that their authored values are usable in a
 * level, as opposed to testing gate logic on gates built in code. A parameterised test
 * instantiates each template, requires a trigger collider, and hands the object to a per-gate
 * check along with the stack's layer mask. A last test pushes a cake through a loaded sell gate,
 * so that the engine's own trigger detection delivers the call. Gate components must be registered
 * before a template is instantiated.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/reflect/assets.h"
#include "engine/render/world_text.h"
#include "game/level/cream_machine.h"
#include "game/level/enable_next_layer_gate.h"
#include "game/level/gate.h"
#include "game/level/gate_components.h"
#include "game/level/ingredient_generator.h"
#include "game/level/random_ingredient_generator.h"
#include "game/level/sell_gate.h"
#include "game/level/transform_gate.h"
#include "game/stack/stack_fixture.h"

namespace {

using engine::GameObject;

class GateContentTest : public stack_testing::StackTest {
  protected:
    // The base fixture goes first, then the gate types are registered so that the templates can be
    // turned into components.
    void SetUp() override {
        StackTest::SetUp();
        game::RegisterGateComponents();
    }
};

// Each gate template, with the designed fields that make it work in a level: a trigger across
// the lane and, where a mask applies, the stack's layer alone.
struct GateTemplateCase {
    const char* name;
    // Receives the loaded gate and the mask with just the stack's bit set, and returns whether the
    // designed fields hold. The mask is passed in because the layer is looked up while the test
    // runs.
    std::function<bool(GameObject&, int stackMask)> check;
};

class GateTemplateTest : public GateContentTest,
                         public ::testing::WithParamInterface<GateTemplateCase> {};

TEST_P(GateTemplateTest, LoadsAsATriggerWithItsDesignedFields) {
    GameObject* gate = engine::Assets::Instantiate(std::string("Gates/") + GetParam().name);
    ASSERT_NE(gate, nullptr);
    const auto* trigger = gate->GetComponent<engine::Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    // The checks compare masks for equality, so a template that also lists a second layer fails.
    EXPECT_TRUE(GetParam().check(*gate, 1 << Stacked()));
    // Ten frames with the gate live exercise its start and update code with the authored
    // references. Nothing is asserted afterwards.
    Tick(10);
}

INSTANTIATE_TEST_SUITE_P(
    Gates, GateTemplateTest,
    ::testing::Values(GateTemplateCase{"IngredientGate",
                                       [](GameObject& g, int mask) {
                                           // The pointer is tested first in each check, so a
                                           // template without the component fails the expectation
                                           // instead of crashing.
                                           auto* c = g.GetComponent<game::IngredientGenerator>();
                                           return c != nullptr && c->collideWith == mask &&
                                                  !c->ingredientTypes.empty();
                                       }},
                      GateTemplateCase{
                          "RandomIngredientGate",
                          [](GameObject& g, int mask) {
                              auto* c = g.GetComponent<game::RandomIngredientGenerator>();
                              // Effects and decorations are matched to ingredients by index, so
                              // the three lists must have the same length. An empty set would
                              // leave nothing to draw from.
                              if (c == nullptr || c->collideWith != mask ||
                                  c->ingredientTypes.empty() ||
                                  c->ingredientParticels.size() != c->ingredientTypes.size() ||
                                  c->ingredientObjects.size() != c->ingredientTypes.size()) {
                                  return false;
                              }
                              // Loading already makes the draw, which leaves a single decoration
                              // switched on. An empty reference counts as not shown.
                              int shown = 0;
                              for (const auto& object : c->ingredientObjects) {
                                  shown += object && object->activeSelf() ? 1 : 0;
                              }
                              return shown == 1;
                          }},
                      GateTemplateCase{"CreamMachine",
                                       [](GameObject& g, int) {
                                           // The mask is ignored here, because the cream machine
                                           // treats tagged cakes whatever their layer.
                                           auto* c = g.GetComponent<game::CreamMachine>();
                                           return c != nullptr &&
                                                  !c->creamParticleMaterial.path.empty();
                                       }},
                      GateTemplateCase{"EnableNextLayerGate",
                                       [](GameObject& g, int mask) {
                                           auto* c = g.GetComponent<game::EnableNextLayerGate>();
                                           // The sign is a separate component on the same object,
                                           // and it must have its sprite reference filled in.
                                           auto* sign = g.GetComponent<game::Gate>();
                                           return c != nullptr && c->collideWith == mask &&
                                                  sign != nullptr && sign->gateSprite;
                                       }},
                      GateTemplateCase{"TransformGate",
                                       [](GameObject& g, int mask) {
                                           auto* c = g.GetComponent<game::TransformGate>();
                                           auto* sign = g.GetComponent<game::Gate>();
                                           return c != nullptr && c->collideWith == mask &&
                                                  sign != nullptr && sign->gateSprite;
                                       }},
                      GateTemplateCase{"SellGate",
                                       [](GameObject& g, int mask) {
                                           // The direction must be authored, because a sell gate
                                           // without one sells the cake but does not slide it.
                                           // Comparing the speed exactly is fine, as 1.5 has an
                                           // exact float representation.
                                           auto* c = g.GetComponent<game::SellGate>();
                                           // The coin text may sit on a child object, so the
                                           // search goes down the hierarchy.
                                           auto* coin =
                                               g.GetComponentInChildren<engine::WorldText>();
                                           return c != nullptr && c->collideWith == mask &&
                                                  c->rollingObject && c->rollingSpeed == 1.5f &&
                                                  (c->direction == game::Direction::Left ||
                                                   c->direction == game::Direction::Right) &&
                                                  coin != nullptr && coin->text == "$";
                                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// A loaded gate treats a stacked cake that runs into it, through the engine's own trigger.
TEST_F(GateContentTest, LoadedSellGateSellsAStackedCakeThatRunsThroughIt) {
    // The level supplies the game manager whose sales total the test watches, so it is made before
    // the gate and the cake.
    testing_support::TestLevel level = MakeLevel();
    MakeIngredients();
    GameObject* gate = engine::Assets::Instantiate("Gates/SellGate", engine::Vector3(0, 0, 10),
                                                   engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(gate, nullptr);
    game::BaseCollectable* cake = MakeCake(engine::Vector3(0.0f, 0.0f, 0.0f));
    // One frame lets the cake load its recipe before it is put on the stack's layer.
    Tick();
    cake->gameObject()->layer = Stacked();
    // The cake advances half a unit per frame and reaches the gate's position, z = 10, at i = 20.
    // The loop ends at the first sale or, failing that, at z = 19.5, well past the gate.
    for (int i = 0; i < 40 && level.manager->selledPizzaValue == 0; ++i) {
        cake->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, 0.5f * static_cast<float>(i)));
        Tick();
    }
    // An untreated cake is worth 1, so this total means one sale at the plain value.
    EXPECT_EQ(level.manager->selledPizzaValue, 1);
}

}  // namespace
