#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "game/stack/collectable_movement.h"
#include "stack_fixture.h"
#include "support/audio_manager_builder.h"
#include "support/provided_service.h"

namespace {

using game::BaseCollectable;
using game::IngredientsType;
using Played = std::vector<std::pair<std::string, std::string>>;

// What a cake event starts on the audio manager's sources, as (clip, source).
class CakeSoundTest : public stack_testing::StackTest {
  protected:
    void SetUp() override {
        StackTest::SetUp();
        testing_support::MakeAudioManager(engine());
        MakeIngredients();
        MakeStack();
    }

    Played Heard() const {
        Played heard;
        for (const engine::Mixer::PlayRecord& record : audio->mixer().PlayLog()) {
            if (record.source != "Music") {
                heard.emplace_back(record.clip, record.source);
            }
        }
        return heard;
    }

    testing_support::ProvidedService<engine::AudioSystem> audio{engine(), CAKERUN_CONTENT_DIR};
};

// One call on a fresh cake and the full list of sounds it must start. An empty list demands
// silence.
struct CakeEvent {
    const char* name;
    std::function<void(BaseCollectable&)> act;
    Played heard;
};

class CakeSoundEvents : public CakeSoundTest, public ::testing::WithParamInterface<CakeEvent> {};

TEST_P(CakeSoundEvents, PlaysItsClipOnItsSource) {
    // Selling pays the level's game manager.
    MakeLevel();
    BaseCollectable* cake = MakeCake();
    Tick();
    audio->mixer().ClearPlayLog();
    GetParam().act(*cake);
    EXPECT_EQ(Heard(), GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(
    Events, CakeSoundEvents,
    ::testing::Values(
        CakeEvent{"CreamOnAGrowingLayer",
                  [](BaseCollectable& c) { c.ShowCreamedLayer(); },
                  {{"Cream", "Low"}}},
        CakeEvent{
            "Banana",
            [](BaseCollectable& c) { c.AddIngredientLayer(IngredientsType::Benana, false, 0.0f); },
            {{"Slicer", "Low"}}},
        CakeEvent{"Pineapple",
                  [](BaseCollectable& c) {
                      c.AddIngredientLayer(IngredientsType::Pineapple, false, 0.0f);
                  },
                  {{"Slicer", "Low"}}},
        CakeEvent{
            "WalnutIsSilent",
            [](BaseCollectable& c) { c.AddIngredientLayer(IngredientsType::Walnut, false, 0.0f); },
            {}},
        CakeEvent{"SecondCakeIsSilent",
                  [](BaseCollectable& c) {
                      c.AddIngredientLayer(IngredientsType::SecondCake, false, 0.0f);
                  },
                  {}},
        CakeEvent{
            "NextLayer", [](BaseCollectable& c) { c.EnableNextLayer(false); }, {{"Gate", "Low"}}},
        CakeEvent{
            "Transformation", [](BaseCollectable& c) { c.DoTransformation(); }, {{"Gate", "Low"}}},
        CakeEvent{"Obstacle",
                  [](BaseCollectable& c) { c.ObstacleHit("Obstacle"); },
                  {{"Destroy", "Mid"}}},
        CakeEvent{"FallIsSilent", [](BaseCollectable& c) { c.FallDown("Hole"); }, {}},
        CakeEvent{
            "Sold", [](BaseCollectable& c) { c.Sell(game::Direction::Left); }, {{"Sell", "Mid"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CakeSoundTest, FullCreamAndSpentLayersPlayNothing) {
    BaseCollectable* cake = MakeCake();
    Tick();
    cake->ShowCreamedLayer();
    Tick(40);
    const engine::Transform* layers = cake->CurrentVersion()->transform();
    for (int i = 1; i < layers->childCount(); ++i) {
        cake->EnableNextLayer(false);
    }
    audio->mixer().ClearPlayLog();
    cake->ShowCreamedLayer();
    cake->EnableNextLayer(false);
    EXPECT_EQ(Heard(), Played{});
}

TEST_F(CakeSoundTest, EachCakeJoiningTheStackPlaysThePickupOnce) {
    CollectCakes(2);
    // Making a loose cake must add no sound: the two pickups heard below come from the two
    // collected cakes.
    BaseCollectable* loose = MakeCake(engine::Vector3(0.0f, 0.0f, 80.0f));
    const Played two = {{"Pickup", "Low"}, {"Pickup", "Low"}};
    EXPECT_EQ(Heard(), two);
    // A stacked cake picks up too; a cake already stacked is not picked again.
    BaseCollectable* front = Stack()->GetChild(1)->GetComponent<BaseCollectable>();
    front->GetComponent<game::CollectableMovement>()->OnTriggerEnter(ColliderOf(*loose));
    // The collector now touches the cake that the front one has just picked up. It already belongs
    // to the stack, so the log stays at three.
    collector_->OnTriggerEnter(ColliderOf(*loose));
    const Played three = {{"Pickup", "Low"}, {"Pickup", "Low"}, {"Pickup", "Low"}};
    EXPECT_EQ(Heard(), three);
}

}  // namespace
