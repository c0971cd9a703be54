#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/physics/collider.h"
#include "game/level/obstacle.h"
#include "game/stack/stack_fixture.h"
#include "game/tools/layout_reader.h"

namespace {

using game::FeatureKind;

class LayoutReaderTest : public stack_testing::StackTest {
  protected:
    void SetUp() override {
        StackTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        MakeStack();
        piece_ = engine().CreateGameObject("Piece");
    }

    // The kinds the reader sees now, by where they begin along the road.
    std::vector<FeatureKind> Kinds() {
        std::vector<FeatureKind> kinds;
        for (const game::TrackFeature& f :
             reader_.Read(engine(), std::numeric_limits<float>::lowest()).features) {
            kinds.push_back(f.kind);
        }
        return kinds;
    }

    engine::GameObject* piece_ = nullptr;
    game::LayoutReader reader_;
};

// The level is searched once, as it opens; a cake still counts wherever it goes, taken up by the
// hand and scattered onto the road again.
TEST_F(LayoutReaderTest, FollowsACakeOntoTheStackAndOffItAgain) {
    game::BaseCollectable* cake = MakeCake();
    cake->transform()->SetParent(piece_->transform(), true);
    reader_.Watch(engine(), 0.0);
    EXPECT_EQ(Kinds(), std::vector<FeatureKind>{FeatureKind::FreeCake});

    collector_->OnTriggerEnter(ColliderOf(*cake));
    ASSERT_EQ(cake->transform()->parent(), Stack());
    EXPECT_EQ(Kinds(), std::vector<FeatureKind>{});

    container_->PizzaDead(0, 0);
    ASSERT_EQ(cake->transform()->parent(), nullptr);
    EXPECT_EQ(Kinds(), std::vector<FeatureKind>{FeatureKind::FreeCake});
}

// What is switched off as the level opens is read once it is switched on.
TEST_F(LayoutReaderTest, ReadsAnObstacleSwitchedOnAfterTheLevelOpened) {
    engine::GameObject* barrier = engine().CreateGameObject("Barrier");
    barrier->transform()->SetParent(piece_->transform(), false);
    barrier->AddComponent<engine::BoxCollider>();
    barrier->AddComponent<game::Obstacle>();
    barrier->SetActive(false);
    reader_.Watch(engine(), 0.0);
    EXPECT_EQ(Kinds(), std::vector<FeatureKind>{});

    barrier->SetActive(true);
    EXPECT_EQ(Kinds(), std::vector<FeatureKind>{FeatureKind::Obstacle});
}

}  // namespace
