#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "game/level/hole.h"
#include "game/level/obstacle.h"
#include "game/level/obstacle_components.h"
#include "game/level/spike_smooth.h"
#include "game/runner/runner_auto_move.h"
#include "game/stack/stack_fixture.h"

namespace {

using engine::GameObject;
using engine::Ref;
using game::BaseCollectable;

class HazardTest : public stack_testing::StackTest {
  protected:
    void SetUp() override {
        StackTest::SetUp();
        game::RegisterObstacleComponents();
    }

    static int Dead() { return Layer(game::ConstantParams::DeathLayer); }
    static bool Gone(const Ref<BaseCollectable>& cake) { return cake.Get() == nullptr; }
};

// The two hazards that take any cake: one destroys it, the other lets it fall.
struct TrapCase {
    const char* name;
    std::function<engine::Component*(GameObject&)> add;
    bool falls;
};

class TrapTest : public HazardTest, public ::testing::WithParamInterface<TrapCase> {
  protected:
    engine::Component* MakeTrap() {
        GameObject* trap = engine().CreateGameObject(GetParam().name);
        return GetParam().add(*trap);
    }
};

TEST_P(TrapTest, TakesAStackedCakeAndScattersTheCakesBehindIt) {
    MakeStack();
    const auto cakes = CollectCakes(3);
    engine::Component* trap = MakeTrap();
    Tick();

    trap->OnTriggerEnter(ColliderOf(*cakes[1]));
    EXPECT_EQ(cakes[1]->gameObject()->layer, Dead());
    EXPECT_EQ(cakes[1]->transform()->parent(), nullptr);
    EXPECT_EQ(Stack()->childCount(), 2) << "only the hand and the cake in front are left";
    EXPECT_EQ(cakes[0]->transform()->parent(), Stack());
    EXPECT_EQ(cakes[2]->transform()->parent(), nullptr);
    EXPECT_EQ(cakes[2]->gameObject()->layer, Free());

    if (GetParam().falls) {
        const auto* body = cakes[1]->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isKinematic);
        EXPECT_EQ(body->velocity, engine::Vector3(0.0f, -10.0f, 0.0f));
    }
    Tick();
    if (!GetParam().falls) {
        EXPECT_TRUE(Gone(cakes[1]));
        return;
    }
    ASSERT_FALSE(Gone(cakes[1]));
    Tick(118);
    EXPECT_FALSE(Gone(cakes[1])) << "still falling before 2 s";
    Tick(2);
    EXPECT_TRUE(Gone(cakes[1]));
}

TEST_P(TrapTest, TakesALooseCakeWithoutSplittingTheStack) {
    MakeStack();
    CollectCakes(2);
    Ref<BaseCollectable> loose = MakeCake({0.0f, 0.0f, 80.0f});
    engine::Component* trap = MakeTrap();
    Tick();

    trap->OnTriggerEnter(ColliderOf(*loose));
    EXPECT_EQ(loose->gameObject()->layer, Dead());
    EXPECT_EQ(Stack()->childCount(), 3);
}

TEST_P(TrapTest, IgnoresCollidersNotTaggedCollectable) {
    MakeStack();
    const auto cakes = CollectCakes(2);
    cakes[0]->gameObject()->tag = game::ConstantParams::PlayerTag;
    engine::Component* trap = MakeTrap();
    Tick();

    trap->OnTriggerEnter(ColliderOf(*cakes[0]));
    Tick(130);
    ASSERT_FALSE(Gone(cakes[0]));
    EXPECT_EQ(cakes[0]->gameObject()->layer, Stacked());
    EXPECT_EQ(Stack()->childCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(Traps, TrapTest,
                         ::testing::Values(TrapCase{"Obstacle",
                                                    [](GameObject& o) -> engine::Component* {
                                                        return o.AddComponent<game::Obstacle>();
                                                    },
                                                    false},
                                           TrapCase{"Hole",
                                                    [](GameObject& o) -> engine::Component* {
                                                        return o.AddComponent<game::Hole>();
                                                    },
                                                    true}),
                         [](const ::testing::TestParamInfo<TrapCase>& info) {
                             return std::string(info.param.name);
                         });

// A stack on a running runner in a started level, and an armed spike ahead of it.
class SpikeTest : public HazardTest {
  protected:
    void SetUp() override {
        HazardTest::SetUp();
        level_ = MakeLevel();
        MakeStack();
        runner_ = Stack()->gameObject()->AddComponent<game::RunnerAutoMove>();
        container_->runner = runner_.Get();

        GameObject* spike = MakeObject("Spike", {0.0f, 0.0f, 200.0f}).Get();
        auto* trigger = spike->AddComponent<engine::BoxCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetSize({6.0f, 2.0f, 2.0f});
        trigger_ = trigger;
        GameObject* part = MakeObject("Spikes", {0.0f, 0.0f, 200.0f}).Get();
        part->transform()->SetParent(spike->transform(), true);
        spike_ = spike->AddComponent<game::SpikeSmooth>();
        spike_->smoothPart = part;
        part_ = part->transform();
        Tick();
        level_.manager->startGame = true;
    }

    testing_support::TestLevel level_;
    Ref<game::RunnerAutoMove> runner_;
    Ref<game::SpikeSmooth> spike_;
    Ref<engine::BoxCollider> trigger_;
    Ref<engine::Transform> part_;
};

TEST_F(SpikeTest, KnocksTheStackBackFourUnitsAndLetsTheRunnerRestartFromStandstill) {
    const auto cakes = CollectCakes(2);
    const float z0 = Stack()->position().z;

    spike_->OnTriggerEnter(ColliderOf(*cakes[0]));
    EXPECT_EQ(cakes[0]->gameObject()->layer, Dead());
    EXPECT_EQ(cakes[1]->transform()->parent(), nullptr) << "the cake behind scatters";
    EXPECT_FALSE(level_.manager->startGame);
    EXPECT_EQ(runner_->speed, 0.0f);
    EXPECT_FALSE(trigger_->enabled());

    Tick(11);
    EXPECT_GT(part_->localScale().z, 0.0f);
    Tick();
    EXPECT_EQ(part_->localScale().z, 0.0f) << "flat after 0.2 s";
    EXPECT_EQ(part_->localScale().x, 1.0f);

    Tick(17);
    EXPECT_FALSE(level_.manager->startGame) << "held for the whole 0.5 s";
    EXPECT_GT(Stack()->position().z, z0 - 4.0f);
    EXPECT_LT(Stack()->position().z, z0 - 3.9f) << "OutSine is nearly there by the end";
    Tick();
    EXPECT_EQ(Stack()->position().z, z0 - 4.0f);
    EXPECT_TRUE(level_.manager->startGame);

    Tick();
    EXPECT_FLOAT_EQ(runner_->speed, 20.0f * Dt) << "one frame of acceleration from 0";
    EXPECT_GT(Stack()->position().z, z0 - 4.0f);
}

TEST_F(SpikeTest, PushesTheStackAlongAnOutSineCurve) {
    const auto cakes = CollectCakes(1);
    const float z0 = Stack()->position().z;
    spike_->OnTriggerEnter(ColliderOf(*cakes[0]));
    Tick(15);
    // Half the time gone: sin(pi / 4) of the way.
    EXPECT_NEAR(Stack()->position().z, z0 - 4.0f * 0.70710678f, 1e-3f);
}

// A long frame carries the two front cakes of the stack into the spike together, so both
// entries arrive in one step: the spike still takes one cake and pushes once.
TEST_F(SpikeTest, TwoCakesReachingItInOneStepLoseOneAndPushOnce) {
    const auto cakes = CollectCakes(3);
    Tick(60);
    // The front cake stops just short of the trigger; 4.5 units on, it and the cake 4 units
    // behind it both overlap it.
    const float front = cakes[2]->transform()->position().z;
    trigger_->transform()->SetPosition({0.0f, 0.0f, front + 2.6f});
    Tick(1, 4.5f / 20.0f);
    const float z0 = Stack()->position().z;
    Tick();
    int dead = 0;
    for (const Ref<BaseCollectable>& cake : cakes) {
        dead += Gone(cake) || cake->gameObject()->layer == Dead() ? 1 : 0;
    }
    EXPECT_EQ(dead, 1);
    // The push began in the frame that tripped the spike.
    Tick(29);
    EXPECT_FLOAT_EQ(Stack()->position().z, z0 - 4.0f) << "one push, not two";
}

TEST_F(SpikeTest, OnlyTheFirstCakeToReachItIsLost) {
    Ref<BaseCollectable> first = MakeCake({0.0f, 0.0f, 200.0f});
    Tick();
    ASSERT_TRUE(Gone(first)) << "a cake in the armed trigger is destroyed";
    EXPECT_FALSE(level_.manager->startGame);

    Ref<BaseCollectable> second = MakeCake({0.0f, 0.0f, 200.0f});
    Tick(60);
    ASSERT_FALSE(Gone(second));
    EXPECT_EQ(second->gameObject()->layer, Free());
    EXPECT_EQ(part_->localScale().z, 0.0f) << "the spike stays flat";
}

// Each push lets the run go on when it ends, even while a later one still pushes: the second
// spike's push, the later tween, decides where the stack is, and ends 4 units behind where it
// caught the stack.
TEST_F(SpikeTest, TwoSpikesInCloseSuccessionEachPushAndTheFirstToEndLetsTheRunGoOn) {
    const auto cakes = CollectCakes(2);
    spike_->OnTriggerEnter(ColliderOf(*cakes[0]));
    GameObject* other = MakeObject("SecondSpike", {0.0f, 0.0f, 260.0f}).Get();
    auto* trigger = other->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({6.0f, 2.0f, 2.0f});
    Ref<game::SpikeSmooth> second = other->AddComponent<game::SpikeSmooth>();
    Tick(11);

    const float z1 = Stack()->position().z;
    Ref<BaseCollectable> late = MakeCake({0.0f, 0.0f, 260.0f});
    second->OnTriggerEnter(ColliderOf(*late));
    EXPECT_EQ(late->gameObject()->layer, Dead());
    EXPECT_FALSE(trigger->enabled());
    EXPECT_FALSE(level_.manager->startGame);

    Tick(19);
    EXPECT_TRUE(level_.manager->startGame) << "the first push is over";
    EXPECT_GT(Stack()->position().z, z1 - 4.0f) << "the second is still under way";
    EXPECT_LT(Stack()->position().z, z1 - 3.0f);
    Tick(11);
    EXPECT_FLOAT_EQ(Stack()->position().z, z1 - 4.0f);
    EXPECT_TRUE(level_.manager->startGame);
}

// Two spikes back to back, met by the stack under its own motion. The front cake trips the
// first spike; once the push is over and the run goes on, the next cake trips the second; the
// last cake rides through both. A gap under a cake's depth has the front cake inside both
// triggers in the same step, where only the first spike may take it.
class SpikePairTest : public HazardTest, public ::testing::WithParamInterface<float> {
  protected:
    void SetUp() override {
        HazardTest::SetUp();
        level_ = MakeLevel();
        MakeStack();
        Stack()->gameObject()->AddComponent<game::RunnerAutoMove>();
        for (float z : {30.0f, 30.0f + GetParam()}) {
            GameObject* spike = MakeObject("Spike", {0.0f, 0.0f, z}).Get();
            auto* trigger = spike->AddComponent<engine::BoxCollider>();
            trigger->SetIsTrigger(true);
            trigger->SetSize({6.0f, 2.0f, 2.0f});
            triggers_.emplace_back(trigger);
            spike->AddComponent<game::SpikeSmooth>();
        }
        cakes_ = CollectCakes(3);
        Tick();
        level_.manager->startGame = true;
    }

    testing_support::TestLevel level_;
    std::vector<Ref<engine::BoxCollider>> triggers_;
    std::vector<Ref<BaseCollectable>> cakes_;
};

TEST_P(SpikePairTest, EachSpikeTakesOneCakeOnceAndTheRunGoesOn) {
    // Which cakes were lost, in order, and the stack's cake count after each loss. A gone
    // cake's Ref reads as null like any other, so cakes are told apart by their index.
    std::vector<std::size_t> lost;
    std::vector<int> stackedAfter;
    for (int frame = 0; frame < 240; ++frame) {
        Tick();
        for (std::size_t i = 0; i < cakes_.size(); ++i) {
            const bool counted = std::find(lost.begin(), lost.end(), i) != lost.end();
            if (!counted && (Gone(cakes_[i]) || cakes_[i]->gameObject()->layer == Dead())) {
                lost.push_back(i);
                stackedAfter.push_back(Stack()->childCount() - 1);
            }
        }
    }
    EXPECT_EQ(lost, (std::vector<std::size_t>{2, 1})) << "the front cake first";
    EXPECT_EQ(stackedAfter, (std::vector<int>{2, 1}));
    ASSERT_FALSE(Gone(cakes_[0]));
    EXPECT_EQ(cakes_[0]->transform()->parent(), Stack());
    EXPECT_EQ(cakes_[0]->gameObject()->layer, Stacked());
    for (const Ref<engine::BoxCollider>& trigger : triggers_) {
        EXPECT_FALSE(trigger->enabled());
    }
    EXPECT_TRUE(level_.manager->startGame);
    EXPECT_GT(Stack()->position().z, 30.0f + GetParam()) << "the run went on past both";
}

INSTANTIATE_TEST_SUITE_P(Gaps, SpikePairTest, ::testing::Values(4.0f, 1.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return info.param >= 3.0f ? "OneCakeApart" : "Overlapping";
                         });

}  // namespace
