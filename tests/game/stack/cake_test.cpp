/*
 * Follows a single cake through gates, layers, transformations and its sale, mostly by watching
 * its wealth and the children of its layer objects. ReadyCake makes the ingredients and a cake and
 * ticks once, because the version and its layers are loaded by then and many tests read them.
 * Wealth starts at 1 and grows with each accepted change, so an unchanged value shows that a call
 * was refused. Objects that are removed stay until the end of the frame, and tests on removal tick
 * before they look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "game/stack/collectable_layer.h"
#include "game/stack/version.h"
#include "stack_fixture.h"

namespace {

using game::BaseCollectable;
using game::IngredientsType;
using game::IngredientsValueEnum;

class CakeTest : public stack_testing::StackTest {
  protected:
    // A cake that has loaded its version (which happens before its first frame).
    BaseCollectable* ReadyCake() {
        MakeIngredients();
        BaseCollectable* cake = MakeCake();
        Tick();
        // ASSERT macros work just in functions returning void, so a missing version is reported
        // here while the cake is still returned.
        EXPECT_NE(cake->CurrentVersion(), nullptr);
        return cake;
    }

    // Counts the placed objects and not the remembered ingredients, and the two can differ until
    // the frame ends.
    static int Decorations(const BaseCollectable& cake) {
        return cake.ingredientLayer->childCount();
    }
};

// The sum runs 1 at the start, 3 after cream, 5 after strawberry, 8 after the second cake and 10
// after a Rare layer: gains of 2, 2, 3 and 2.
TEST_F(CakeTest, EveryGateGainAddsUpToTen) {
    BaseCollectable* cake = ReadyCake();
    EXPECT_EQ(cake->wealth, 1);
    cake->ShowCreamedLayer();
    EXPECT_EQ(cake->wealth, 3);
    cake->AddIngredientLayer(IngredientsType::Strawberry, false, 0.0f);
    EXPECT_EQ(cake->wealth, 5);
    cake->AddIngredientLayer(IngredientsType::SecondCake, false, 0.0f);
    EXPECT_EQ(cake->wealth, 8);
    // The default recipe's first hidden layer is graded Rare.
    const engine::Transform* layers = cake->CurrentVersion()->transform();
    ASSERT_FALSE(layers->GetChild(1)->gameObject()->activeSelf());
    ASSERT_EQ(layers->GetChild(1)->GetComponent<game::CollectableLayer>()->wealth,
              IngredientsValueEnum::Rare);
    cake->EnableNextLayer(false);
    EXPECT_EQ(cake->wealth, 10);
    EXPECT_TRUE(layers->GetChild(1)->gameObject()->activeSelf());
}

TEST_F(CakeTest, CreamGrowsToFullSizeWithinHalfASecondAndPaysOnEveryPass) {
    BaseCollectable* cake = ReadyCake();
    ASSERT_NE(cake->CreamLayer(), nullptr);
    EXPECT_LT(cake->CreamLayer()->localScale().x, 1.0f);
    cake->ShowCreamedLayer();
    // Thirty ticks are half a second at 60 ticks a second. A second pass over full cream still
    // pays 2, so wealth goes from 1 to 3 to 5.
    Tick(30);
    EXPECT_FLOAT_EQ(cake->CreamLayer()->localScale().x, 1.0f);
    cake->ShowCreamedLayer();
    EXPECT_EQ(cake->wealth, 5);
}

// The lists are cumulative: entry i holds everything on the cake after pass i + 1, not what that
// pass added.
struct IngredientPassCase {
    std::string name;
    bool canBeRepetitive;
    std::vector<std::vector<IngredientsType>> addedAfterPass;
};

class IngredientPassTest : public CakeTest,
                           public ::testing::WithParamInterface<IngredientPassCase> {};

TEST_P(IngredientPassTest, EachPassAddsAtMostOneIngredient) {
    const IngredientPassCase& c = GetParam();
    BaseCollectable* cake = ReadyCake();
    const std::vector<IngredientsType> gate = {IngredientsType::Strawberry,
                                               IngredientsType::Walnut};
    for (std::size_t pass = 0; pass < c.addedAfterPass.size(); ++pass) {
        // The gate offers both ingredients at every pass and the cake takes the first one it may.
        // Without repeats that is strawberry, then walnut, then nothing.
        cake->AddIngredientLayer(gate, c.canBeRepetitive, 0.0f);
        EXPECT_EQ(cake->AddedIngredients(), c.addedAfterPass[pass]) << "pass " << pass + 1;
        EXPECT_EQ(Decorations(*cake), static_cast<int>(c.addedAfterPass[pass].size()))
            << "pass " << pass + 1;
        // Each ingredient pays 2, so without repeats wealth goes 3, 5, 5, and with repeats 3, 5,
        // 7.
        EXPECT_EQ(cake->wealth, 1 + 2 * static_cast<int>(c.addedAfterPass[pass].size()));
    }
}

constexpr IngredientsType S = IngredientsType::Strawberry;
constexpr IngredientsType W = IngredientsType::Walnut;

INSTANTIATE_TEST_SUITE_P(
    Gates, IngredientPassTest,
    ::testing::Values(IngredientPassCase{"NotRepetitive", false, {{S}, {S, W}, {S, W}}},
                      IngredientPassCase{"Repetitive", true, {{S}, {S, S}, {S, S, S}}}),
    [](const ::testing::TestParamInfo<IngredientPassCase>& info) { return info.param.name; });

TEST_F(CakeTest, DecorationsSitOnTheIngredientLayerAtTheirAuthoredPlace) {
    BaseCollectable* cake = ReadyCake();
    cake->AddIngredientLayer(IngredientsType::Strawberry, false, 0.0f);
    ASSERT_EQ(Decorations(*cake), 1);
    const engine::Transform* added = cake->ingredientLayer->GetChild(0);
    EXPECT_FLOAT_EQ(added->localPosition().y, 0.05f);
    // The width may lie anywhere from 0.8 to 1, so a range is checked. Width and depth must match,
    // and the height keeps its authored 1.
    EXPECT_GE(added->localScale().x, 0.8f);
    EXPECT_LE(added->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(added->localScale().x, added->localScale().z);
    EXPECT_FLOAT_EQ(added->localScale().y, 1.0f);
}

TEST_F(CakeTest, AnIngredientWithoutTemplateAddsNothing) {
    BaseCollectable* cake = ReadyCake();
    // ReadyCake has to run first, since it makes the ingredients whose template list is cut short
    // here.
    game::IngredientManager::instace->ingredientsPrefab.resize(2);  // Cream and Benana only
    // Repeats are allowed in this call, so the refusal can come just from the missing template. It
    // must leave wealth, list and decorations alike untouched.
    cake->AddIngredientLayer(IngredientsType::Strawberry, true, 0.0f);
    EXPECT_EQ(cake->wealth, 1);
    EXPECT_TRUE(cake->AddedIngredients().empty());
    EXPECT_EQ(Decorations(*cake), 0);
}

TEST_F(CakeTest, ClearingLayerForgetsIngredientsUntilAddedAgain) {
    BaseCollectable* cake = ReadyCake();
    cake->AddIngredientLayer(IngredientsType::Strawberry, false, 0.0f);
    ASSERT_TRUE(cake->IsQualifiedForTransformation({IngredientsType::Strawberry}));
    // Passing true clears what was added. The list is empty at once, while the decoration objects
    // need the tick further down.
    cake->EnableNextLayer(true);
    EXPECT_TRUE(cake->AddedIngredients().empty());
    EXPECT_FALSE(cake->IsQualifiedForTransformation({IngredientsType::Strawberry}));
    // A transformation that asks for no ingredients accepts a bare cake.
    EXPECT_TRUE(cake->IsQualifiedForTransformation({}));
    Tick();
    EXPECT_EQ(Decorations(*cake), 0) << "decorations go at the end of the frame";
    cake->AddIngredientLayer(IngredientsType::Strawberry, false, 0.0f);
    EXPECT_TRUE(cake->IsQualifiedForTransformation({IngredientsType::Strawberry}));
}

TEST_F(CakeTest, LayersRunOutWithoutFurtherChange) {
    BaseCollectable* cake = ReadyCake();
    const engine::Transform* layers = cake->CurrentVersion()->transform();
    // The first layer shows from the start, so count - 1 calls reveal the rest. One call more must
    // neither fail nor pay.
    for (int i = 1; i < layers->childCount(); ++i) {
        cake->EnableNextLayer(false);
    }
    const int full = cake->wealth;
    cake->EnableNextLayer(false);
    EXPECT_EQ(cake->wealth, full);
}

TEST_F(CakeTest, TransformationReplacesTheFirstShownLayerUntilTheLast) {
    BaseCollectable* cake = ReadyCake();
    const engine::Transform* layers = cake->CurrentVersion()->transform();
    const int count = layers->childCount();
    ASSERT_GE(count, 2);
    int expected = cake->wealth;
    // Step i hides layer i - 1, shows layer i and adds the wealth of the new layer, so the
    // expected sum is built from the grades in the content instead of fixed numbers.
    for (int i = 1; i < count; ++i) {
        cake->DoTransformation();
        expected +=
            static_cast<int>(layers->GetChild(i)->GetComponent<game::CollectableLayer>()->wealth);
        EXPECT_EQ(cake->wealth, expected);
        EXPECT_FALSE(layers->GetChild(i - 1)->gameObject()->activeSelf());
        EXPECT_TRUE(layers->GetChild(i)->gameObject()->activeSelf());
    }
    cake->DoTransformation();  // only the last layer shows now
    EXPECT_EQ(cake->wealth, expected);
    EXPECT_TRUE(layers->GetChild(count - 1)->gameObject()->activeSelf());
}

TEST_F(CakeTest, StoredRecipeChoosesTheVersionAndAMissingOneShowsNothing) {
    // The stored number counts from 0, so 6 selects Version7.
    engine::PlayerPrefs::SetInt("SelectedRecipe", 6);
    BaseCollectable* seventh = ReadyCake();
    EXPECT_EQ(seventh->CurrentVersion()->versionName, game::VersionName::Version7);

    engine::PlayerPrefs::SetInt("SelectedRecipe", 25);
    // ReadyCake would report a failure here, because it expects a version. With number 25 there is
    // none, and both layer calls must then do nothing instead of reading a null version.
    BaseCollectable* broken = MakeCake();
    Tick();
    EXPECT_EQ(broken->CurrentVersion(), nullptr);
    const int before = broken->wealth;
    broken->EnableNextLayer(false);
    broken->DoTransformation();
    EXPECT_EQ(broken->wealth, before);
}

TEST_F(CakeTest, SoldCakeAddsItsWealthSlidesAndGoesAfterASecond) {
    // The level comes first because the sale adds the cake's wealth to its manager.
    testing_support::TestLevel level = MakeLevel();
    BaseCollectable* cake = ReadyCake();
    cake->wealth = 7;
    // The reference turns false once the object is destroyed, so it can still be tested at the
    // end, when the plain cake pointer must no longer be used.
    engine::Ref<engine::GameObject> object = cake->gameObject();
    cake->Sell(game::Direction::Left);
    EXPECT_EQ(level.manager->selledPizzaValue, 7);
    EXPECT_EQ(object->layer, Layer(game::ConstantParams::SellLayer));
    const float x = object->transform()->position().x;
    Tick(30);
    EXPECT_NEAR(object->transform()->position().x, x - 30.0f, 0.01f)
        << "60 units per second to the left";
    // Together with the 30 ticks before, this makes 62, just past the 60 of one second.
    Tick(32);
    EXPECT_FALSE(object);
}

}  // namespace
