#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/level/cream_machine.h"
#include "game/level/enable_next_layer_gate.h"
#include "game/level/hammer.h"
#include "game/level/hole.h"
#include "game/level/ingredient_generator.h"
#include "game/level/obstacle.h"
#include "game/level/random_ingredient_generator.h"
#include "game/level/sell_gate.h"
#include "game/level/slammer.h"
#include "game/level/spike_smooth.h"
#include "game/level/transform_gate.h"
#include "game/stack/base_collectable.h"
#include "game/state/game_manager.h"
#include "support/drawn_bounds.h"
#include "support/level_scenes.h"
#include "support/temp_folder.h"
#include "support/test_level_options.h"

// The twenty levels as a player meets them when they open: every loose cake stands on the road,
// none inside a gate, and each gate or obstacle that asks for another lane than the one before
// it leaves time to steer there.
namespace {

using engine::Bounds;
using engine::GameObject;
using testing_support::Describe;
using testing_support::PathOf;

// Far enough to see a gate or obstacle, flick a finger a third of the screen across (the hand
// moves 1/40 unit per reference pixel: 9 units, lane to lane, is a third of the screen) and let
// the first few cakes of the stack swing after the hand (cake k follows within 0.15·k s): about
// 0.5 s to react, 0.2 s to drag and 0.5 s for the front cakes, 1.2 s at the runner's 20 units/s.
constexpr float MinGap = 24.0f;
// How far a cake's plate may sit from the surface and still stand on it.
constexpr float StandTolerance = 0.15f;

struct Feature {
    std::string name;
    // Where on the ground it can meet a cake, over the whole of its motion.
    Bounds reach;
};

template <class T>
bool BelowA(const GameObject& object) {
    for (const engine::Transform* t = object.transform()->parent(); t != nullptr; t = t->parent()) {
        if (t->GetComponent<T>() != nullptr) {
            return true;
        }
    }
    return false;
}

template <class T>
std::vector<const T*> All(engine::Engine& engine) {
    std::vector<const T*> found;
    for (GameObject* root : engine.RootObjects()) {
        for (const T* c : root->GetComponentsInChildren<T>(true)) {
            found.push_back(c);
        }
    }
    return found;
}

template <class T>
void AddTriggers(engine::Engine& engine, std::vector<Feature>& features) {
    for (const T* c : All<T>(engine)) {
        features.push_back({PathOf(*c->gameObject()),
                            c->template GetComponent<engine::Collider>()->WorldBounds()});
    }
}

// Gates, holes, spikes and obstacles by their triggers; a slammer by the whole of its travel and
// a hammer by the whole of its swing. The alternatives a random group may show count too.
std::vector<Feature> Features(engine::Engine& engine) {
    std::vector<Feature> features;
    AddTriggers<game::CreamMachine>(engine, features);
    AddTriggers<game::IngredientGenerator>(engine, features);
    AddTriggers<game::RandomIngredientGenerator>(engine, features);
    AddTriggers<game::EnableNextLayerGate>(engine, features);
    AddTriggers<game::TransformGate>(engine, features);
    AddTriggers<game::SellGate>(engine, features);
    AddTriggers<game::Hole>(engine, features);
    AddTriggers<game::SpikeSmooth>(engine, features);
    for (const game::Obstacle* c : All<game::Obstacle>(engine)) {
        const GameObject& object = *c->gameObject();
        if (c->GetComponent<game::Slammer>() == nullptr && !BelowA<game::Hammer>(object)) {
            features.push_back(
                {PathOf(object), c->GetComponent<engine::Collider>()->WorldBounds()});
        }
    }
    for (const game::Slammer* c : All<game::Slammer>(engine)) {
        Bounds reach = c->GetComponent<engine::Collider>()->WorldBounds();
        const engine::Vector3 travel = glm::abs(c->axis) * c->MaxRange;
        reach.min -= travel;
        reach.max += travel;
        features.push_back({PathOf(*c->gameObject()), reach});
    }
    for (const game::Hammer* c : All<game::Hammer>(engine)) {
        const Bounds head = c->GetComponentInChildren<engine::Collider>(true)->WorldBounds();
        const engine::Vector3 pivot = c->transform()->position();
        const float arm = pivot.y - (head.min.y + head.max.y) * 0.5f;
        const float half = (head.max.x - head.min.x) * 0.5f;
        Bounds reach = head;
        reach.min.x = pivot.x - arm - half;
        reach.max.x = pivot.x + arm + half;
        features.push_back({PathOf(*c->gameObject()), reach});
    }
    std::sort(features.begin(), features.end(),
              [](const Feature& a, const Feature& b) { return a.reach.min.z < b.reach.min.z; });
    return features;
}

bool OverlapAcross(const Bounds& a, const Bounds& b) {
    return a.min.x < b.max.x && a.max.x > b.min.x;
}

bool OverlapAlong(const Bounds& a, const Bounds& b) {
    return a.min.z < b.max.z && a.max.z > b.min.z;
}

// The level's first frame in play, its start panel tapped.
class LevelLayout : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        auto opened =
            app::GameSession::Open(testing_support::TestLevelRun(folder_, "", GetParam()));
        ASSERT_TRUE(opened) << opened.error();
        session_ = std::move(*opened);
        for (long long frame = 1; frame <= 3; ++frame) {
            session_->Tick(frame, testing_support::Dt);
        }
        ASSERT_NE(game::GameManager::instance.Get(), nullptr) << "the level never opened";
    }

    testing_support::TempFolder folder_;
    std::unique_ptr<app::GameSession> session_;
};

TEST_P(LevelLayout, LooseCakesStandOnTheRoadOutsideEveryGateAndObstacle) {
    engine::Engine& engine = session_->engine();
    const std::vector<Feature> features = Features(engine);
    int cakes = 0;
    for (GameObject* root : engine.RootObjects()) {
        for (const game::BaseCollectable* cake :
             root->GetComponentsInChildren<game::BaseCollectable>()) {
            if (cake->transform()->parent() != nullptr &&
                cake->transform()->parent()->GetComponent<game::BaseCollectable>() != nullptr) {
                continue;
            }
            const std::optional<Bounds> drawn =
                testing_support::DrawnBoundsBelow(*cake->gameObject());
            ASSERT_TRUE(drawn);
            const std::string name = PathOf(*cake->gameObject());
            if (name.rfind("Runner/", 0) == 0) {
                continue;
            }
            ++cakes;
            EXPECT_NEAR(drawn->min.y, 0.0f, StandTolerance)
                << name << " does not stand on the road";
            EXPECT_LE(std::max(-drawn->min.x, drawn->max.x), testing_support::RoadHalfWidth)
                << name << " stands off the road: " << Describe(*drawn);
            for (const Feature& feature : features) {
                EXPECT_FALSE(OverlapAcross(*drawn, feature.reach) &&
                             OverlapAlong(*drawn, feature.reach))
                    << name << " stands in \"" << feature.name << "\": " << Describe(*drawn)
                    << " against " << Describe(feature.reach);
            }
        }
    }
    EXPECT_GT(cakes, 0);
}

TEST_P(LevelLayout, EachGateOrObstacleInAnotherLaneLeavesTimeToSteer) {
    const std::vector<Feature> features = Features(session_->engine());
    ASSERT_FALSE(features.empty());
    for (std::size_t b = 0; b < features.size(); ++b) {
        for (std::size_t a = 0; a < b; ++a) {
            const Bounds& first = features[a].reach;
            const Bounds& next = features[b].reach;
            // Side by side they are one choice; in the same lane one way past serves both.
            if (OverlapAlong(first, next) || OverlapAcross(first, next)) {
                continue;
            }
            EXPECT_GE(next.min.z - first.max.z, MinGap)
                << GetParam() << ": \"" << features[b].name << "\" " << Describe(next)
                << " comes too soon after \"" << features[a].name << "\" " << Describe(first);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelLayout,
                         ::testing::ValuesIn(testing_support::GameLevelScenes()),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

}  // namespace
