/*
 * Checks that a DestroyOnTrigger component removes its own object when 2D colliders meet, and
 * leaves it in place when the contact is between 3D ones. Each test builds two objects apart, lets
 * frames run, moves one onto the other and ticks again. The handles from MakeObject turn false
 * once their object is destroyed, so the outcome is read from them.
 */
#include "game/tools/destroy_on_trigger.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "support/game_fixture.h"

namespace {

using game::DestroyOnTrigger;
using testing_support::GameTest;

struct ContactCase {
    const char* name;
    bool ownIsTrigger;
    bool otherIsTrigger;
    const char* otherTag;
};

void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.name;
}

class DestroyOnTriggerTest : public GameTest, public ::testing::WithParamInterface<ContactCase> {};

// The cases vary the trigger flag on either side and the tag of the other object, yet expect one
// result: the icon goes and the target stays.
TEST_P(DestroyOnTriggerTest, AnyTwoDimensionalContactRemovesItsObjectOnly) {
    const ContactCase c = GetParam();
    const auto icon = MakeObject("MoneyIcon", {0.0f, 0.0f, 0.0f});
    icon->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(c.ownIsTrigger);
    icon->AddComponent<DestroyOnTrigger>();
    const auto target = MakeObject("CoinCount", {100.0f, 0.0f, 0.0f});
    target->tag = c.otherTag;
    target->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(c.otherIsTrigger);
    Tick(2);
    // The icon outlives two frames at 100 units from the target, so its removal below comes from
    // the move.
    ASSERT_TRUE(icon);

    icon->transform()->SetPosition({100.3f, 0.2f, 0.0f});
    Tick();
    EXPECT_FALSE(icon);
    EXPECT_TRUE(target);
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, DestroyOnTriggerTest,
    ::testing::Values(ContactCase{"OwnTriggerMeetsASolid", true, false, "Untagged"},
                      ContactCase{"SolidMeetsATriggerVolume", false, true, "Untagged"},
                      ContactCase{"TwoTriggers", true, true, "Untagged"},
                      ContactCase{"TaggedOther", true, false, "Player"}),
    [](const ::testing::TestParamInfo<ContactCase>& info) { return std::string(info.param.name); });

using DestroyOnTriggerSpaceTest = GameTest;

TEST_F(DestroyOnTriggerSpaceTest, AThreeDimensionalContactLeavesItAlone) {
    const auto icon = MakeObject("MoneyIcon");
    icon->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    icon->AddComponent<DestroyOnTrigger>();
    const auto cake = MakeObject("Cake", {5.0f, 0.0f, 0.0f});
    cake->AddComponent<engine::BoxCollider>();
    Tick();
    // Ends 0.2 from the icon, a trigger against a solid as in the first 2D case, so the kind of
    // collider is what differs.
    cake->transform()->SetPosition({0.2f, 0.0f, 0.0f});
    Tick(2);
    EXPECT_TRUE(icon);
    EXPECT_TRUE(cake);
}

}  // namespace
