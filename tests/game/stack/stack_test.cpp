#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "game/stack/collectable_movement.h"
#include "stack_fixture.h"

namespace {

using engine::Ref;
using engine::Transform;
using game::BaseCollectable;

class StackOrderTest : public stack_testing::StackTest {
  protected:
    void SetUp() override {
        StackTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // checked here before building on a half-made fixture.
        if (HasFatalFailure()) {
            return;
        }
        MakeStack();
    }
    // Long enough for every cake to close on its slot.
    void Settle() { Tick(240); }
};

TEST_F(StackOrderTest, FirstPickupIsPlacedOneSlotOutAndGlidesToTheHand) {
    // The hand is moved off centre so that its x of 2 can be told apart from the cake's own x of
    // -3.
    collector_->transform()->SetLocalPosition(engine::Vector3(2.0f, 0.0f, 0.0f));
    BaseCollectable* cake = MakeCake(engine::Vector3(-3.0f, 0.0f, 30.0f));
    collector_->OnTriggerEnter(ColliderOf(*cake));
    Transform* placed = cake->transform();
    EXPECT_EQ(placed->parent(), Stack());
    EXPECT_EQ(placed->GetSiblingIndex(), 1);
    EXPECT_EQ(cake->gameObject()->layer, Stacked());
    // A new cake starts one slot beyond its resting place. As child 1 it is placed at 4 * 1 = 4
    // and later settles at 0.
    EXPECT_FLOAT_EQ(placed->localPosition().z, 4.0f);
    EXPECT_FLOAT_EQ(placed->localPosition().x, -3.0f) << "world x kept as local x";
    Tick();
    EXPECT_FLOAT_EQ(placed->localPosition().x, 2.0f) << "the first cake takes the hand's x at once";
    Settle();
    EXPECT_NEAR(placed->localPosition().z, 0.0f, 1e-3f);
}

TEST_F(StackOrderTest, SixthCakeIsPlacedAtTwentyFourAndSettlesAtTwenty) {
    CollectCakes(5);
    Settle();
    BaseCollectable* sixth = MakeCake(engine::Vector3(0.0f, 0.0f, 100.0f));
    collector_->OnTriggerEnter(ColliderOf(*sixth));
    // The sixth cake is child 6, so it is placed at 4 * 6 = 24 and settles at 4 * 5 = 20.
    EXPECT_FLOAT_EQ(sixth->transform()->localPosition().z, 24.0f);
    Settle();
    EXPECT_NEAR(sixth->transform()->localPosition().z, 20.0f, 1e-2f);
}

TEST_F(StackOrderTest, SellingTheThirdOfFiveClosesTheGap) {
    auto cakes = CollectCakes(5);
    Settle();
    cakes[2]->Sell(game::Direction::Right);
    // No frame has run since the sale, so the sold cake must already have left the child list.
    // This cake moves from index 4 to 3, and its resting place from 12 to 8.
    EXPECT_EQ(cakes[3]->transform()->GetSiblingIndex(), 3);
    EXPECT_EQ(cakes[4]->transform()->GetSiblingIndex(), 4);
    Settle();
    EXPECT_NEAR(cakes[3]->transform()->localPosition().z, 8.0f, 1e-2f);
    EXPECT_NEAR(cakes[4]->transform()->localPosition().z, 12.0f, 1e-2f);
    EXPECT_FALSE(cakes[2]) << "the sold cake is gone after a second";
}

TEST_F(StackOrderTest, ObstacleOnTheThirdOfFiveReleasesTheCakesBehindIt) {
    auto cakes = CollectCakes(5);
    Settle();
    const float z3 = cakes[3]->transform()->position().z;
    const float z4 = cakes[4]->transform()->position().z;
    cakes[2]->ObstacleHit("Obstacle");
    for (int i : {3, 4}) {
        EXPECT_EQ(cakes[i]->gameObject()->layer, Free()) << "cake " << i + 1;
        EXPECT_EQ(cakes[i]->transform()->parent(), nullptr) << "cake " << i + 1;
    }
    Tick(30);  // half a second
    EXPECT_FALSE(cakes[2]);
    EXPECT_EQ(Stack()->childCount(), 3) << "the hand and two cakes";
    const float before[] = {z3, z4};
    for (int i : {3, 4}) {
        const engine::Vector3 p = cakes[i]->transform()->position();
        EXPECT_GE(p.x, -6.5f);
        EXPECT_LE(p.x, 6.5f);
        EXPECT_NEAR(p.y, 0.0f, 1e-4f);
        const float ahead = p.z - before[i - 3];
        EXPECT_GE(ahead, 2.0f - 1e-3f);
        EXPECT_LE(ahead, 5.0f + 1e-3f);
        EXPECT_NEAR(ahead, std::round(ahead), 1e-3f) << "a whole number of units ahead";
    }
}

TEST_F(StackOrderTest, FallingFreeCakeOrLastCakeReleasesNothing) {
    auto cakes = CollectCakes(3);
    BaseCollectable* loose = MakeCake(engine::Vector3(0.0f, 0.0f, 100.0f));
    loose->FallDown("Hole");
    EXPECT_EQ(Stack()->childCount(), 4);
    EXPECT_EQ(loose->gameObject()->layer, Layer(game::ConstantParams::DeathLayer));
    container_->PizzaDead(3, cakes[2]->wealth);
    EXPECT_EQ(Stack()->childCount(), 4);
}

TEST_F(StackOrderTest, FallingStackedCakeDropsAndTakesTheOnesBehind) {
    auto cakes = CollectCakes(3);
    cakes[1]->FallDown("Hole");
    EXPECT_EQ(Stack()->childCount(), 2);
    EXPECT_EQ(cakes[2]->gameObject()->layer, Free());
    const float y = cakes[1]->transform()->position().y;
    Tick(6);
    EXPECT_LT(cakes[1]->transform()->position().y, y - 0.9f) << "falls at 10 units per second";
    Tick(120);
    EXPECT_FALSE(cakes[1]);
}

TEST_F(StackOrderTest, PulseRunsFromTheNewestCakeToTheHandEveryFiftyMilliseconds) {
    CollectCakes(2);
    // A cake still playing an earlier pulse would be recorded as started at time 0.
    Tick(60);  // earlier pulses have ended
    BaseCollectable* third = MakeCake(engine::Vector3(0.0f, 0.0f, 100.0f));
    const float start = engine::Time::time();
    collector_->OnTriggerEnter(ColliderOf(*third));
    // Indexed by child, so entry 0, the hand, stays unused. A negative value means no pulse has
    // been seen yet.
    float startedAt[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
    for (int frame = 0; frame < 12; ++frame) {
        for (int child = 1; child <= 3; ++child) {
            auto* anim = Stack()->GetChild(child)->GetComponent<engine::Animator>();
            // Sampling comes before the Tick, so the newest cake's pulse is seen in the frame of
            // the pickup, at time 0. Keeping just the first sighting stops later frames from
            // overwriting it.
            if (startedAt[child] < 0.0f && anim->IsPlaying()) {
                startedAt[child] = engine::Time::time() - start;
            }
        }
        Tick();
    }
    EXPECT_NEAR(startedAt[3], 0.0f, 1e-4f);
    // A start can be noticed only when a frame is sampled, so it may be up to one frame late.
    EXPECT_NEAR(startedAt[2], 0.05f, Dt + 1e-4f);
    EXPECT_NEAR(startedAt[1], 0.10f, Dt + 1e-4f);
    EXPECT_LT(startedAt[3], startedAt[2]);
    EXPECT_LT(startedAt[2], startedAt[1]);
}

TEST_F(StackOrderTest, SlidingCakeStopsForGoodInACakeStand) {
    auto cakes = CollectCakes(1);
    auto* movement = cakes[0]->GetComponent<game::CollectableMovement>();
    movement->GoLeftRight(3);
    EXPECT_EQ(movement->SlideDirection(), game::Direction::Left);
    movement->GoLeftRight(2);
    EXPECT_EQ(movement->SlideDirection(), game::Direction::Right);
    // With no parent, the cake can no longer be carried along by the stack, so any movement
    // afterwards is its own.
    cakes[0]->transform()->SetParent(nullptr, true);
    engine::GameObject* stand = engine().CreateGameObject("Stand");
    stand->tag = game::ConstantParams::CakeStandTag;
    auto* volume = stand->AddComponent<engine::BoxCollider>();
    volume->SetIsTrigger(true);
    movement->OnTriggerEnter(*volume);
    const engine::Vector3 rest = cakes[0]->transform()->position();
    Tick(10);
    EXPECT_TRUE(movement->IsStopped());
    // The position must be exactly equal after ten frames, so even a slight drift fails.
    EXPECT_EQ(cakes[0]->transform()->position(), rest);
}

// Who touches a free cake, and whether it joins the stack.
struct PickupCase {
    // Becomes the suffix of the test's name, so it must be unique and limited to characters that
    // gtest accepts.
    std::string name;
    bool handOnStackLayer;
    // Hand goes through the collector's trigger handler, and the two cake values go through the
    // handler of the touching cake's CollectableMovement.
    enum Toucher { Hand, StackedCake, FreeCake } toucher;
    bool joins;
};

// Derives from StackTest directly because each case builds its own stack with a chosen hand layer,
// whereas StackOrderTest would already have built one.
class PickupTest : public stack_testing::StackTest,
                   public ::testing::WithParamInterface<PickupCase> {};

TEST_P(PickupTest, OnlyTheStackLayerCollects) {
    const PickupCase& c = GetParam();
    MakeStack(c.handOnStackLayer);
    BaseCollectable* toucher = nullptr;
    if (c.toucher == PickupCase::StackedCake) {
        toucher = MakeCake();
        // The layer and parent are set by hand, so this case does not depend on the collector
        // working.
        toucher->gameObject()->layer = Stacked();
        toucher->transform()->SetParent(Stack(), true);
    } else if (c.toucher == PickupCase::FreeCake) {
        toucher = MakeCake();
    }
    BaseCollectable* cake = MakeCake(engine::Vector3(1.0f, 0.0f, 60.0f));
    // Counts the hand and, in the StackedCake case, the toucher, giving 2 there and 1 otherwise.
    const int before = Stack()->childCount();
    if (toucher == nullptr) {
        collector_->OnTriggerEnter(ColliderOf(*cake));
    } else {
        toucher->GetComponent<game::CollectableMovement>()->OnTriggerEnter(ColliderOf(*cake));
    }
    EXPECT_EQ(cake->transform()->parent() == Stack(), c.joins);
    EXPECT_EQ(cake->gameObject()->layer, c.joins ? Stacked() : Free());
    EXPECT_EQ(Stack()->childCount(), before + (c.joins ? 1 : 0));
    if (c.joins) {
        // Indices start at 0, so the old child count is the index of a cake added at the end.
        EXPECT_EQ(cake->transform()->GetSiblingIndex(), before) << "joins at the far end";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Touchers, PickupTest,
    ::testing::Values(PickupCase{"Collector", true, PickupCase::Hand, true},
                      PickupCase{"CollectorOffTheStackLayer", false, PickupCase::Hand, false},
                      PickupCase{"StackedCake", true, PickupCase::StackedCake, true},
                      PickupCase{"FreeCake", true, PickupCase::FreeCake, false}),
    [](const ::testing::TestParamInfo<PickupCase>& info) { return info.param.name; });

// Each cake breaks one condition and keeps the other: the first has the right tag on the wrong
// layer, the second the right layer without the tag.
TEST_F(StackOrderTest, UntaggedOrNonFreeCollidersAreIgnored) {
    BaseCollectable* dead = MakeCake();
    dead->gameObject()->layer = Layer(game::ConstantParams::DeathLayer);
    collector_->OnTriggerEnter(ColliderOf(*dead));
    BaseCollectable* untagged = MakeCake();
    untagged->gameObject()->tag = "Untagged";
    collector_->OnTriggerEnter(ColliderOf(*untagged));
    EXPECT_EQ(Stack()->childCount(), 1);
}

TEST_F(StackOrderTest, TheHandsTriggerPicksUpACakeItRunsInto) {
    BaseCollectable* cake = MakeCake(engine::Vector3(0.0f, 0.0f, 1.5f));
    // The handler is not called here, so the pickup has to come from the engine's own overlap
    // detection.
    Tick(2);
    EXPECT_EQ(cake->transform()->parent(), Stack());
}

TEST_F(StackOrderTest, HandReachMoneyMountsTheStackAndHidesThePrice) {
    engine::GameObject* box = engine().CreateGameObject("PriceBox");
    container_->priceBox = box->transform();
    engine::GameObject* indicator = engine().CreateGameObject("Indicator");
    indicator->transform()->SetPosition(engine::Vector3(0.0f, 5.0f, 50.0f));
    container_->HandReachMoney(indicator->transform());
    EXPECT_EQ(Stack()->parent(), indicator->transform());
    EXPECT_FALSE(box->activeSelf());
    Tick(30);
    // Half a second tilts the stack by -1.8 degrees, which the 0 to 360 range reports as 358.2.
    EXPECT_NEAR(Stack()->eulerAngles().x, 360.0f - 1.8f, 1e-2f);
}

}  // namespace
