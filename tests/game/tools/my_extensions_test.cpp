/*
 * Checks MyExtensions::Clear, which marks the children of a transform for destruction and returns
 * that same transform. The objects go when the frame ends, so the tests look at the hierarchy both
 * before and after a Tick.
 */
#include "game/tools/my_extensions.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/game_fixture.h"

namespace {

using game::MyExtensions;
using testing_support::GameTest;

using MyExtensionsTest = GameTest;

TEST_F(MyExtensionsTest, ClearOnAnEmptyTransformReturnsItUntouched) {
    const auto parent = MakeObject("Preview");
    EXPECT_EQ(MyExtensions::Clear(parent->transform()), parent->transform());
    Tick();
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST_F(MyExtensionsTest, ChildrenGoAtTheEndOfTheFrameAndANewOneStays) {
    const auto parent = MakeObject("Decorations");
    // Ref turns false when its object is destroyed, so these can still be asked after the frame in
    // which the children go.
    std::vector<engine::Ref<engine::GameObject>> children;
    std::vector<engine::Ref<engine::GameObject>> grandchildren;
    for (int i = 0; i < 3; ++i) {
        const auto child = MakeObject("Layer");
        child->transform()->SetParent(parent->transform(), false);
        const auto grandchild = MakeObject("Ingredient");
        grandchild->transform()->SetParent(child->transform(), false);
        children.push_back(child);
        grandchildren.push_back(grandchild);
    }
    Tick();

    EXPECT_EQ(MyExtensions::Clear(parent->transform()), parent->transform());
    // Until the frame ends the old children are still there, beside a new one.
    ASSERT_EQ(parent->transform()->childCount(), 3);
    for (const auto& child : children) {
        ASSERT_TRUE(child);
        EXPECT_TRUE(child->IsDestroyPending());
    }
    // Attached after Clear, so it carries no destroy mark. The count goes from 3 to 4 now and
    // falls to 1 after the next Tick, with this object as the one left.
    const auto fresh = MakeObject("New layer");
    fresh->transform()->SetParent(parent->transform(), false);
    EXPECT_EQ(parent->transform()->childCount(), 4);

    Tick();
    for (const auto& child : children) {
        EXPECT_FALSE(child);
    }
    // Clear is given only the parent, yet the grandchildren must go too, along with the children
    // that hold them.
    for (const auto& grandchild : grandchildren) {
        EXPECT_FALSE(grandchild);
    }
    ASSERT_TRUE(parent);
    ASSERT_EQ(parent->transform()->childCount(), 1);
    EXPECT_EQ(parent->transform()->GetChild(0)->gameObject(), fresh.Get());
}

}  // namespace
