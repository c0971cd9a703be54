#include "game/singleton.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

class PublishedMarker : public engine::Behaviour {};

class SingletonTest : public testing_support::EngineTest {
  protected:
    PublishedMarker& Make() {
        return *engine().CreateGameObject("PublishedMarker")->AddComponent<PublishedMarker>();
    }

    Singleton<PublishedMarker> slot_;
};

// What a second claimant and each release leave published.
struct ClaimCase {
    const char* name;
    bool firstReleases;   // the first one gives its place up before the second claims
    bool secondReleases;  // the second one gives up a place it may not hold
    bool secondPublished;
};

const ClaimCase kClaimCases[] = {
    {"TheFirstLiveOneWins", false, false, false},
    {"ACopyReleasingLeavesTheOneThere", false, true, false},
    {"AReleasedPlaceGoesToTheNext", true, false, true},
};

class SingletonClaimTest : public SingletonTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(SingletonClaimTest, PublishesTheOneThatHoldsThePlace) {
    const ClaimCase& c = GetParam();
    PublishedMarker& first = Make();
    PublishedMarker& second = Make();
    ASSERT_TRUE(slot_.Claim(first));
    EXPECT_TRUE(slot_.Claim(first)) << "the holder claims again";
    if (c.firstReleases) {
        slot_.Release(first);
        EXPECT_FALSE(slot_);
    }
    EXPECT_EQ(slot_.Claim(second), c.secondPublished);
    if (c.secondReleases) {
        slot_.Release(second);
    }
    PublishedMarker* expected = c.secondPublished ? &second : &first;
    EXPECT_EQ(slot_.Get(), expected);
    EXPECT_EQ(&*slot_, expected);
    EXPECT_EQ(slot_.operator->(), expected);
}

INSTANTIATE_TEST_SUITE_P(Singleton, SingletonClaimTest, ::testing::ValuesIn(kClaimCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One level's marker goes with its scene, before the next level's wakes: the place is empty
// once it is freed, released or not, and the next one claims it.
TEST_F(SingletonTest, OneDestroyedWithAnEarlierSceneCountsAsNone) {
    PublishedMarker& gone = Make();
    ASSERT_TRUE(slot_.Claim(gone));
    engine().Destroy(gone.gameObject());
    EXPECT_EQ(slot_.Get(), &gone) << "published until the frame's end";
    Tick();
    EXPECT_FALSE(slot_);
    PublishedMarker& next = Make();
    EXPECT_TRUE(slot_.Claim(next));
    EXPECT_EQ(slot_.Get(), &next);
}

}  // namespace
}  // namespace game
