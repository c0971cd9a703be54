#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_assets.h"
#include "game/level/cream_machine.h"
#include "game/level/enable_next_layer_gate.h"
#include "game/level/gate_components.h"
#include "game/level/ingredient_generator.h"
#include "game/level/random_ingredient_generator.h"
#include "game/level/sell_gate.h"
#include "game/level/transform_gate.h"
#include "game/stack/collectable_movement.h"
#include "game/stack/stack_fixture.h"
#include "support/provided_service.h"

namespace {

using game::BaseCollectable;
using game::IngredientsType;

class GateTest : public stack_testing::StackTest {
  protected:
    // The ingredients are made here because the cakes of these tests need them when they load
    // their recipe.
    void SetUp() override {
        StackTest::SetUp();
        game::RegisterGateComponents();
        MakeIngredients();
    }

    // A cake that has loaded its recipe, on the stack's layer unless told otherwise.
    BaseCollectable* ReadyCake(int layer = -1) {
        // The tick between making the cake and using it is what loads the recipe; before that
        // there may be no current version for a gate to change. The layer is set afterwards, and a
        // negative argument selects the stack's layer.
        BaseCollectable* cake = MakeCake();
        Tick();
        EXPECT_NE(cake->CurrentVersion(), nullptr);
        cake->gameObject()->layer = layer < 0 ? Stacked() : layer;
        return cake;
    }

    // The gate is live as soon as it is returned and still has its defaults, among them an empty
    // mask on the masked kinds, so callers fill in the fields before sending a cake in.
    template <class T>
    T* MakeGate() {
        return engine().CreateGameObject("Gate")->AddComponent<T>();
    }

    static int Bit(int layer) { return 1 << layer; }
};

// --- Who a gate accepts -------------------------------------------------------------------

// Each gate's treatment of one cake, with the sign that it happened.
struct GateKind {
    std::string name;
    // Adds the gate to the given object with the given mask and whatever else it needs to have a
    // visible effect, and returns it as a plain component so that the test can trigger all kinds
    // alike.
    std::function<engine::Component*(engine::GameObject&, int mask)> make;
    // Must be false for an untouched cake as well as true for a treated one, since the refused
    // cases rely on it.
    std::function<bool(const BaseCollectable&)> treated;
};

struct AcceptCase {
    std::string name;
    bool tagged;
    int layer;  // -1: the stack's layer
    // A function and not a number, because the table is also read to name the tests, when no
    // engine is running to look the layers up.
    std::function<int(int stacked, int free)> mask;
    bool accepted;
};

// Built on first use, so the table is ready whether the test names or the tests themselves ask
// first. Its order matters, as the tests refer to entries by index.
const std::vector<GateKind>& GateKinds() {
    static const std::vector<GateKind> kinds = {
        {"IngredientGenerator",
         [](engine::GameObject& o, int mask) {
             auto* g = o.AddComponent<game::IngredientGenerator>();
             g->ingredientTypes = {IngredientsType::Strawberry};
             g->collideWith = mask;
             return g;
         },
         [](const BaseCollectable& c) {
             // One ingredient takes the wealth from 1 to 1 + 2 = 3. Checking both values catches
             // an ingredient added without its worth, or the reverse.
             return c.AddedIngredients().size() == 1 && c.wealth == 3;
         }},
        {"EnableNextLayerGate",
         [](engine::GameObject& o, int mask) {
             auto* g = o.AddComponent<game::EnableNextLayerGate>();
             g->collideWith = mask;
             return g;
         },
         [](const BaseCollectable& c) {
             // Child 1 of the current version is the second tier, which stays hidden until a gate
             // opens it.
             return c.CurrentVersion()->transform()->GetChild(1)->gameObject()->activeSelf() &&
                    c.wealth == 3;
         }},
        {"TransformGate",
         [](engine::GameObject& o, int mask) {
             // No prerequisites are set, so an accepted cake is transformed on its first pass. The
             // sign of it is that child 0, the first tier, is switched off.
             auto* g = o.AddComponent<game::TransformGate>();
             g->collideWith = mask;
             return g;
         },
         [](const BaseCollectable& c) {
             return !c.CurrentVersion()->transform()->GetChild(0)->gameObject()->activeSelf() &&
                    c.wealth == 3;
         }},
        {"SellGate",
         [](engine::GameObject& o, int mask) {
             auto* g = o.AddComponent<game::SellGate>();
             g->collideWith = mask;
             g->direction = game::Direction::Left;
             return g;
         },
         [](const BaseCollectable& c) {
             // A sold cake is moved to the sell layer, which also takes it out of reach of other
             // gates that are masked to the stack.
             return c.gameObject()->layer ==
                    engine::LayerMask::NameToLayer(game::ConstantParams::SellLayer);
         }},
    };
    return kinds;
}

// A gate accepts a cake when the mask equals the single bit of the cake's layer, not when it
// merely contains it. With layer 6 the mask must be 1 << 6 = 64, and adding the stack's bit makes
// it refuse. INT_MIN is the pattern with bit 31 alone, so the last case covers the layer whose
// mask is negative as an int.
const std::vector<AcceptCase>& AcceptCases() {
    static const std::vector<AcceptCase> cases = {
        {"StackedCakeOnItsLayer", true, -1, [](int s, int) { return 1 << s; }, true},
        {"LooseCakeOnItsLayer", true, 6, [](int, int f) { return 1 << f; }, true},
        {"CakeOnAnotherLayer", true, -1, [](int, int f) { return 1 << f; }, false},
        {"MaskWithTwoLayersIncludingTheCakes", true, -1,
         [](int s, int f) { return (1 << s) | (1 << f); }, false},
        {"EmptyMask", true, -1, [](int, int) { return 0; }, false},
        {"UntaggedOnTheLayer", false, -1, [](int s, int) { return 1 << s; }, false},
        {"TopLayerMask", true, 31, [](int, int) { return INT_MIN; }, true},
    };
    return cases;
}

class GateAcceptanceTest
    : public GateTest,
      public ::testing::WithParamInterface<std::tuple<std::size_t, std::size_t>> {};

TEST_P(GateAcceptanceTest, TreatsOnlyTaggedCakesOnExactlyTheMaskedLayer) {
    const GateKind& kind = GateKinds()[std::get<0>(GetParam())];
    const AcceptCase& c = AcceptCases()[std::get<1>(GetParam())];
    // The loose-cake case writes 6 as a literal while its mask is computed from Free(), so the two
    // have to agree.
    ASSERT_EQ(Free(), 6);
    BaseCollectable* cake = ReadyCake(c.layer);
    if (!c.tagged) {
        // MakeCake supplies the tag by default, so the untagged case has to replace it.
        cake->gameObject()->tag = "Untagged";
    }
    engine::Component* gate =
        kind.make(*engine().CreateGameObject("Gate"), c.mask(Stacked(), Free()));
    gate->OnTriggerEnter(ColliderOf(*cake));
    // The same sign is used for both outcomes: a refused cake must show no trace of the treatment.
    EXPECT_EQ(kind.treated(*cake), c.accepted) << "wealth " << cake->wealth;
}

// Four kinds times seven cases give 28 tests. The ranges repeat the table sizes by hand, so a new
// entry in either table stays untested until its range is raised, and a removed one would be read
// out of bounds.
INSTANTIATE_TEST_SUITE_P(Gates, GateAcceptanceTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, 4),
                                            ::testing::Range<std::size_t>(0, 7)),
                         [](const auto& info) {
                             return GateKinds()[std::get<0>(info.param)].name + "_" +
                                    AcceptCases()[std::get<1>(info.param)].name;
                         });

// --- What each gate does with an accepted cake ---------------------------------------------

struct IngredientRowCase {
    std::string name;
    bool canBeRepetitive;
    std::vector<IngredientsType> after;
};

class IngredientRowTest : public GateTest,
                          public ::testing::WithParamInterface<IngredientRowCase> {};

// Sends one cake through three identical gates offering strawberry, then banana. Without
// repetition a gate gives the first ingredient the cake lacks, so the third gate has nothing left
// to give. With repetition each gives the head of the list again.
TEST_P(IngredientRowTest, ThreeGatesInARowWalkTheListInOrder) {
    BaseCollectable* cake = ReadyCake();
    for (int i = 0; i < 3; ++i) {
        auto* gate = MakeGate<game::IngredientGenerator>();
        gate->ingredientTypes = {IngredientsType::Strawberry, IngredientsType::Benana};
        gate->canBeRepetitive = GetParam().canBeRepetitive;
        gate->collideWith = Bit(Stacked());
        gate->OnTriggerEnter(ColliderOf(*cake));
    }
    EXPECT_EQ(cake->AddedIngredients(), GetParam().after);
    // Two ingredients make 1 + 2 x 2 = 5, three make 7. A gate with nothing to give must therefore
    // add no wealth either.
    EXPECT_EQ(cake->wealth, 1 + 2 * static_cast<int>(GetParam().after.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Gates, IngredientRowTest,
    ::testing::Values(
        IngredientRowCase{"Unique", false, {IngredientsType::Strawberry, IngredientsType::Benana}},
        IngredientRowCase{"Repetitive",
                          true,
                          {IngredientsType::Strawberry, IngredientsType::Strawberry,
                           IngredientsType::Strawberry}}),
    [](const auto& info) { return info.param.name; });

TEST_F(GateTest, RandomGateShowsOnlyTheDrawnIngredientAndGivesItToEveryCake) {
    const std::vector<IngredientsType> types = {IngredientsType::Benana, IngredientsType::Pineapple,
                                                IngredientsType::Walnut};
    std::vector<int> drawn(types.size(), 0);
    // The draw happens when a gate is loaded, so a fresh gate is built on each round and the
    // counts show that the choice varies between loads.
    for (int load = 0; load < 12; ++load) {
        // Staging keeps the gate from drawing until its children and its three parallel lists are
        // complete.
        engine::GameObject* object = engine().CreateStaged("RandomGate");
        auto* gate = object->AddComponent<game::RandomIngredientGenerator>();
        gate->ingredientTypes = types;
        gate->collideWith = Bit(Stacked());
        std::vector<engine::GameObject*> shown;
        for (std::size_t i = 0; i < types.size(); ++i) {
            engine::GameObject* sparkles = engine().CreateStaged("Sparkles");
            sparkles->transform()->SetParent(object->transform(), false);
            gate->ingredientParticels.emplace_back(
                sparkles->AddComponent<engine::ParticleSystem>());
            engine::GameObject* decoration = engine().CreateStaged("Decoration");
            // Starts candidate 1 switched off and the others on, so the gate has to switch on as
            // well as off to end up right.
            decoration->transform()->SetParent(object->transform(), false);
            // The scene may leave any of them on; the gate must not care.
            decoration->SetActive(i != 1);
            gate->ingredientObjects.emplace_back(decoration);
            shown.push_back(sparkles);
            shown.push_back(decoration);
        }
        // Adopting the finished object makes the draw. The active states are read straight
        // afterwards, without a tick.
        engine().Adopt(object);

        int activeIndex = -1;
        int activeCount = 0;
        // The list alternates effect and decoration, so i / 2 is the candidate: entries 4 and 5
        // both belong to candidate 2. The check inside rejects an effect and a decoration that
        // come from different candidates.
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i]->activeSelf()) {
                ++activeCount;
                EXPECT_TRUE(activeIndex < 0 || activeIndex == static_cast<int>(i / 2));
                activeIndex = static_cast<int>(i / 2);
            }
        }
        // This has to stop the test on failure, because with nothing active the index would still
        // be -1 in the lines below.
        ASSERT_EQ(activeCount, 2) << "one effect and one decoration";
        EXPECT_EQ(gate->SelectedIngredient(), types[static_cast<std::size_t>(activeIndex)]);
        ++drawn[static_cast<std::size_t>(activeIndex)];

        BaseCollectable* first = ReadyCake();
        BaseCollectable* second = ReadyCake();
        gate->OnTriggerEnter(ColliderOf(*first));
        // The second pass of the same cake must add nothing, so the list compared below still has
        // one entry. The other cake gets the same ingredient, which shows that the draw is not
        // repeated for each cake.
        gate->OnTriggerEnter(ColliderOf(*first));
        gate->OnTriggerEnter(ColliderOf(*second));
        EXPECT_EQ(first->AddedIngredients(),
                  std::vector<IngredientsType>{gate->SelectedIngredient()});
        EXPECT_EQ(second->AddedIngredients(), first->AddedIngredients());
    }
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_GT(drawn[i], 0) << "candidate " << i << " never drawn in 12 loads";
    }
}

// This gate has no mask to set. The tag alone decides, and a repeat pass counts again, unlike an
// ingredient the cake already has.
TEST_F(GateTest, CreamMachineCreamsEveryTaggedCakeOnEveryPassWhateverItsLayer) {
    auto* machine = MakeGate<game::CreamMachine>();
    BaseCollectable* loose = ReadyCake(Free());
    BaseCollectable* stacked = ReadyCake();
    BaseCollectable* untagged = ReadyCake();
    untagged->gameObject()->tag = "Untagged";
    machine->OnTriggerEnter(ColliderOf(*loose));
    machine->OnTriggerEnter(ColliderOf(*loose));
    machine->OnTriggerEnter(ColliderOf(*stacked));
    machine->OnTriggerEnter(ColliderOf(*untagged));
    // Two passes give 1 + 2 + 2 = 5 and one pass gives 3, while the untagged cake keeps its
    // starting 1.
    EXPECT_EQ(loose->wealth, 5);
    EXPECT_EQ(stacked->wealth, 3);
    EXPECT_EQ(untagged->wealth, 1);
    // The cream grows in over time, and 40 frames are enough for it to reach full scale. The
    // untagged cake's layer stays smaller, so the growth really comes from the gate.
    Tick(40);
    EXPECT_FLOAT_EQ(loose->CreamLayer()->localScale().x, 1.0f);
    EXPECT_LT(untagged->CreamLayer()->localScale().x, 1.0f);
}

struct NextLayerCase {
    std::string name;
    bool clearExtraAddings;
    // The cake arrives with one ingredient, so this is 0 when the gate clears and 1 when it does
    // not.
    std::size_t ingredientsLeft;
};

class NextLayerGateTest : public GateTest, public ::testing::WithParamInterface<NextLayerCase> {};

TEST_P(NextLayerGateTest, PassesItsClearingChoiceToTheCake) {
    BaseCollectable* cake = ReadyCake();
    // Gives the gate something to clear; on a bare cake both choices would look the same.
    cake->AddIngredientLayer(IngredientsType::Walnut, false, 0.0f);
    auto* gate = MakeGate<game::EnableNextLayerGate>();
    gate->collideWith = Bit(Stacked());
    gate->clearExtraAddings = GetParam().clearExtraAddings;
    gate->OnTriggerEnter(ColliderOf(*cake));
    EXPECT_EQ(cake->AddedIngredients().size(), GetParam().ingredientsLeft);
    // The next tier opens in both cases, so clearing affects the extras and not the upgrade
    // itself.
    EXPECT_TRUE(cake->CurrentVersion()->transform()->GetChild(1)->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Gates, NextLayerGateTest,
                         ::testing::Values(NextLayerCase{"Clears", true, 0},
                                           NextLayerCase{"Keeps", false, 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(GateTest, NextLayerGateClearsByDefault) {
    EXPECT_TRUE(MakeGate<game::EnableNextLayerGate>()->clearExtraAddings);
}

// Uses the same gate and cake twice. The first pass, with strawberry alone, must leave the tiers
// as they were and must not stop a later pass from working.
TEST_F(GateTest, TransformGateNeedsEveryPrerequisite) {
    auto* gate = MakeGate<game::TransformGate>();
    gate->collideWith = Bit(Stacked());
    gate->prerequisitesIngredientsType = {IngredientsType::Strawberry, IngredientsType::Walnut};
    BaseCollectable* cake = ReadyCake();
    // Taken once and read after both passes: the transformation switches children of the current
    // version on and off, and the test looks for the change on this same object.
    const engine::Transform* tiers = cake->CurrentVersion()->transform();
    cake->AddIngredientLayer(IngredientsType::Strawberry, false, 0.0f);
    gate->OnTriggerEnter(ColliderOf(*cake));
    EXPECT_TRUE(tiers->GetChild(0)->gameObject()->activeSelf()) << "walnut is missing";
    cake->AddIngredientLayer(IngredientsType::Walnut, false, 0.0f);
    // Read after the walnut is in, so a rise can come from nothing but the gate's own pass.
    const int before = cake->wealth;
    gate->OnTriggerEnter(ColliderOf(*cake));
    EXPECT_FALSE(tiers->GetChild(0)->gameObject()->activeSelf());
    EXPECT_TRUE(tiers->GetChild(1)->gameObject()->activeSelf());
    EXPECT_GT(cake->wealth, before);
}

// --- Selling ------------------------------------------------------------------------------

class SellGateTest : public GateTest {
  protected:
    game::SellGate* MakeSellGate(game::Direction direction) {
        auto* gate = MakeGate<game::SellGate>();
        gate->collideWith = Bit(Stacked());
        gate->direction = direction;
        return gate;
    }
};

// The cake is creamed to 3, sold to the left, creamed again and sent into a second gate pointing
// right. The total stays at 3 and the slide stays leftward, because the first sale moved the cake
// off the stack's layer, which is the one the second gate is masked to.
TEST_F(SellGateTest, SoldWealthReachesTheGameManagerOnceAndTheCakeSlidesTheGatesWay) {
    testing_support::TestLevel level = MakeLevel();
    Tick();
    BaseCollectable* cake = ReadyCake();
    cake->ShowCreamedLayer();
    ASSERT_EQ(cake->wealth, 3);
    game::SellGate* first = MakeSellGate(game::Direction::Left);
    game::SellGate* second = MakeSellGate(game::Direction::Right);
    first->OnTriggerEnter(ColliderOf(*cake));
    cake->ShowCreamedLayer();  // a change after the sale is not counted
    second->OnTriggerEnter(ColliderOf(*cake));
    EXPECT_EQ(level.manager->selledPizzaValue, 3);
    const auto* movement = cake->GetComponent<game::CollectableMovement>();
    EXPECT_TRUE(movement->IsSliding());
    EXPECT_EQ(movement->SlideDirection(), game::Direction::Left);
}

TEST_F(SellGateTest, UnsetDirectionSellsWithoutSliding) {
    testing_support::TestLevel level = MakeLevel();
    Tick();
    BaseCollectable* cake = ReadyCake();
    // Turns false once the cake is destroyed, which the plain pointer cannot show. It is asserted
    // before the pointer is used again below.
    engine::Ref<BaseCollectable> sold = cake;
    const engine::Vector3 where = cake->transform()->position();
    game::SellGate* gate = MakeGate<game::SellGate>();
    gate->collideWith = Bit(Stacked());
    gate->OnTriggerEnter(ColliderOf(*cake));
    EXPECT_EQ(level.manager->selledPizzaValue, 1);
    // Half a second in, the cake still exists and has not moved sideways. The later 40 frames
    // bring the total to 70, past the 60 that make up one second.
    Tick(30);
    ASSERT_TRUE(sold);
    EXPECT_FLOAT_EQ(cake->transform()->position().x, where.x);
    Tick(40);
    EXPECT_FALSE(sold) << "destroyed a second after the sale";
}

struct ConveyorCase {
    std::string name;
    float speed;
    // Offset gained in one 0.02 s frame, which is speed times frame time: 1.5 x 0.02 = 0.03, with
    // the sign of the speed giving the way it runs.
    float perFrame;
};

class ConveyorTest : public GateTest, public ::testing::WithParamInterface<ConveyorCase> {};

TEST_P(ConveyorTest, ScrollsItsOwnTextureHorizontally) {
    testing_support::ProvidedService<engine::RenderAssets> render(engine());
    engine::GameObject* belt = engine().CreateGameObject("Belt");
    auto* renderer = belt->AddComponent<engine::MeshRenderer>();
    renderer->materials = {{"Materials/Conveyor"}};
    auto* gate = MakeGate<game::SellGate>();
    gate->rollingObject = renderer;
    gate->rollingSpeed = GetParam().speed;
    Tick(1, 0.02f);
    ASSERT_NE(renderer->material(), nullptr);
    const engine::Vector2 start = renderer->material()->mainTextureOffset;
    Tick(5, 0.02f);
    const engine::Vector2 end = renderer->material()->mainTextureOffset;
    EXPECT_NEAR(end.x - start.x, 5 * GetParam().perFrame, 1e-5f);
    EXPECT_FLOAT_EQ(end.y, start.y);
    EXPECT_FLOAT_EQ(render->FindMaterial("Materials/Conveyor")->mainTextureOffset.x, 0.0f)
        << "the shared asset keeps still";
}

INSTANTIATE_TEST_SUITE_P(Gates, ConveyorTest,
                         ::testing::Values(ConveyorCase{"Default", 1.5f, 0.03f},
                                           ConveyorCase{"Backwards", -1.5f, -0.03f}),
                         [](const auto& info) { return info.param.name; });

// A mask of 0 matches no layer bit, so a gate left at its defaults accepts no cake, while a
// direction of 0 stands for no slide. The belt speed has a working default, the same 1.5 that the
// sell gate template is checked for.
TEST_F(SellGateTest, DefaultsLeaveTheGateInertAndRollingAtOneAndAHalf) {
    auto* gate = MakeGate<game::SellGate>();
    EXPECT_EQ(gate->collideWith, 0);
    EXPECT_EQ(static_cast<int>(gate->direction), 0);
    EXPECT_FLOAT_EQ(gate->rollingSpeed, 1.5f);
}

}  // namespace
