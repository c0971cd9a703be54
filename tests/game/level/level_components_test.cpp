#include "game/level/level_components.h"

#include <gtest/gtest.h>

#include "support/result_helpers.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/reflect/assets.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "game/level/change_material.h"
#include "game/level/circulator.h"
#include "game/level/head.h"
#include "game/level/pendulum.h"
#include "game/level/random_active.h"
#include "game/level/rotator.h"
#include "game/level/rotator_x.h"
#include "game/level/yo_yo_ease.h"
#include "game/level/yoyo.h"
#include "support/game_fixture.h"
#include "support/math_assertions.h"
#include "support/provided_service.h"

namespace {

using engine::GameObject;
using testing_support::FindInTree;
using testing_support::GameTest;
using testing_support::Near;

// The props that show each behaviour, loaded from the game's content with its fields.
struct PropCase {
    // Serves twice: appended to "Props/" it is the asset path, and it is also the test's suffix,
    // so it must be unique and use only letters, digits and underscores.
    const char* name;
    std::function<bool(GameObject&)> check;
};

class LevelPropTest : public GameTest, public ::testing::WithParamInterface<PropCase> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        std::string error;
        database_ =
            testing_support::ValueOr(engine::AssetDatabase::Open(CAKERUN_CONTENT_DIR), error);
        ASSERT_NE(database_, nullptr) << error;
        engine().Provide<engine::ContentFolder>(database_.get());
        assets_.emplace(engine());
        game::RegisterLevelComponents();
    }
    void TearDown() override { engine().Provide<engine::ContentFolder>(nullptr); }

    std::unique_ptr<engine::AssetDatabase> database_;
    std::optional<testing_support::ProvidedService<engine::RenderAssets>> assets_;
};

TEST_P(LevelPropTest, LoadsWithItsDesignedFields) {
    const PropCase c = GetParam();
    GameObject* prop = engine::Assets::Instantiate(std::string("Props/") + c.name);
    // Must be fatal, since the predicate takes a reference and the next line dereferences the
    // pointer.
    ASSERT_NE(prop, nullptr);
    EXPECT_TRUE(c.check(*prop));
    // No expectation follows: these frames only show that the loaded prop can run with its content
    // values.
    Tick(30);
}

INSTANTIATE_TEST_SUITE_P(
    Props, LevelPropTest,
    ::testing::Values(PropCase{"Pendulum",
                               [](GameObject& p) {
                                   auto* c = FindInTree<game::Pendulum>(p);
                                   // Scalars are compared exactly, because a loaded decimal and
                                   // the same float literal should round to the same value. The f
                                   // suffix matters for values such as 0.1f, which differs from
                                   // the double 0.1. The axis gets a tolerance through Near.
                                   return c != nullptr && c->MaxAngleDeflection == 40.0f &&
                                          c->SpeedOfPendulum == 2.0f && Near(c->axis, {0, 0, 1});
                               }},
                      PropCase{"Rotator",
                               [](GameObject& p) {
                                   auto* c = FindInTree<game::Rotator>(p);
                                   return c != nullptr && c->speed == 120.0f;
                               }},
                      PropCase{"RotatorX",
                               [](GameObject& p) {
                                   auto* c = FindInTree<game::RotatorX>(p);
                                   return c != nullptr && c->minSpeed == 60.0f &&
                                          c->maxSpeed == 140.0f && c->randomizeDirection &&
                                          Near(c->axis, {0, 1, 0});
                               }},
                      PropCase{"Yoyo",
                               [](GameObject& p) {
                                   auto* c = FindInTree<game::Yoyo>(p);
                                   return c != nullptr && c->MaxRange == 2.4f && c->speed == 2.0f &&
                                          !c->pause;
                               }},
                      PropCase{"YoYoEase",
                               [](GameObject& p) {
                                   auto* c = FindInTree<game::YoYoEase>(p);
                                   return c != nullptr && c->easeType == engine::Ease::InOutSine &&
                                          c->duration == 0.8f && c->startDelay == 0.3f &&
                                          c->endDelay == 0.5f;
                               }},
                      PropCase{"Circulator",
                               [](GameObject& p) {
                                   auto* c = FindInTree<game::Circulator>(p);
                                   return c != nullptr && c->range == 0.1f && c->speed == 10.0f;
                               }},
                      PropCase{"RandomActive",
                               [](GameObject& p) {
                                   // Only the presence of the component is checked, plus three
                                   // direct children under the prop's root; grandchildren do not
                                   // count towards the three.
                                   return FindInTree<game::RandomActive>(p) != nullptr &&
                                          p.transform()->childCount() == 3;
                               }},
                      PropCase{"ChangeMaterial",
                               [](GameObject& p) {
                                   auto* c = FindInTree<game::ChangeMaterial>(p);
                                   // The vector comparison also fixes the length: exactly one
                                   // material path, so an extra entry fails as much as a wrong
                                   // one.
                                   return c != nullptr && c->minInterval == 0.4f &&
                                          c->maxInterval == 0.8f &&
                                          c->materials == std::vector<engine::MaterialPath>{
                                                              {"Materials/CandyPink"}};
                               }},
                      PropCase{"Head",
                               [](GameObject& p) {
                                   // The speed is drawn at random when Head is added, so the check
                                   // is a range and not one value. It needs the Animator to be
                                   // found in the same prop.
                                   auto* animator = FindInTree<engine::Animator>(p);
                                   return FindInTree<game::Head>(p) != nullptr &&
                                          animator != nullptr && animator->speed >= 0.8f &&
                                          animator->speed <= 1.2f;
                               }}),
    [](const ::testing::TestParamInfo<PropCase>& info) { return std::string(info.param.name); });

}  // namespace
