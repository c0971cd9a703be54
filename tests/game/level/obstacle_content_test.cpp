#include <gtest/gtest.h>

#include "support/result_helpers.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/physics/collider.h"
#include "engine/reflect/assets.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "game/game_components.h"
#include "game/level/hammer.h"
#include "game/level/hole.h"
#include "game/level/masher.h"
#include "game/level/obstacle.h"
#include "game/level/obstacle_components.h"
#include "game/level/saturn.h"
#include "game/level/spike_smooth.h"
#include "support/game_fixture.h"
#include "support/math_assertions.h"
#include "support/provided_service.h"

namespace {

using engine::GameObject;
using testing_support::FindInTree;
using testing_support::Near;

// The hazard that touches cakes sits on a trigger volume.
bool TriggerOf(const engine::Component* c) {
    // Null is accepted and gives false, so a failed search can be passed straight in. The collider
    // is looked up on the component's own object, so a trigger elsewhere in the template does not
    // count.
    const auto* volume = c != nullptr ? c->GetComponent<engine::Collider>() : nullptr;
    return volume != nullptr && volume->isTrigger();
}

struct TemplateCase {
    // Both the asset name under "Obstacles/" and the test's suffix.
    const char* name;
    std::function<bool(GameObject&)> check;
};

class ObstacleContentTest : public testing_support::GameContentTest,
                            public ::testing::WithParamInterface<TemplateCase> {
  protected:
    void SetUp() override {
        GameContentTest::SetUp();
        assets_.emplace(engine());
    }

    std::optional<testing_support::ProvidedService<engine::RenderAssets>> assets_;
};

TEST_P(ObstacleContentTest, LoadsWithItsPartsAndFields) {
    GameObject* o = engine::Assets::Instantiate(std::string("Obstacles/") + GetParam().name);
    ASSERT_NE(o, nullptr);
    EXPECT_NE(FindInTree<engine::MeshRenderer>(*o), nullptr) << "it has a look";
    EXPECT_TRUE(GetParam().check(*o));
    // About 3.3 s at 60 frames a second, with nothing asserted afterwards: the template just has
    // to run.
    Tick(200);
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, ObstacleContentTest,
    ::testing::Values(
        TemplateCase{"Obstacle",
                     [](GameObject& o) { return TriggerOf(FindInTree<game::Obstacle>(o)); }},
        TemplateCase{"Hole", [](GameObject& o) { return TriggerOf(FindInTree<game::Hole>(o)); }},
        TemplateCase{"SpikeSmooth",
                     [](GameObject& o) {
                         auto* spike = FindInTree<game::SpikeSmooth>(o);
                         // The order matters: a missing spike makes TriggerOf false, which ends
                         // the test before spike is dereferenced. An unset smoothPart is rejected
                         // before the lines below use it.
                         if (!TriggerOf(spike) || !spike->smoothPart) {
                             return false;
                         }
                         // Flattening squashes the spikes down onto their plate.
                         const engine::Transform* part = spike->smoothPart->transform();
                         // Flattening takes the part's local z scale to 0, so its z axis has to
                         // point up in the world; with z lying level, the spikes would thin
                         // sideways and keep their height. The cast is needed because the result
                         // of Near does not convert to bool implicitly in a return.
                         return static_cast<bool>(Near(part->forward(), {0, 1, 0}));
                     }},
        TemplateCase{"Hammer",
                     [](GameObject& o) {
                         auto* hammer = FindInTree<game::Hammer>(o);
                         // The search starts at the hammer's own object and not at the template's
                         // root, so the hazard has to be on or under the part that swings and move
                         // with it.
                         return hammer != nullptr &&
                                TriggerOf(FindInTree<game::Obstacle>(*hammer->gameObject()));
                     }},
        TemplateCase{"Masher",
                     [](GameObject& o) {
                         // The hit effect must be assigned and must not play on waking, otherwise
                         // it would show before the first slam. It is tested for being set before
                         // its field is read.
                         auto* masher = FindInTree<game::Masher>(o);
                         return masher != nullptr && masher->MaxRange == 2.0f &&
                                masher->speed == 10.0f && Near(masher->axis, {0, 1, 0}) &&
                                masher->hitVFX && !masher->hitVFX->playOnAwake &&
                                TriggerOf(FindInTree<game::Obstacle>(*masher->gameObject()));
                     }},
        TemplateCase{"Saturn",
                     [](GameObject& o) {
                         // Unlike the Masher, this one is designed without a hit effect, so the
                         // reference must be empty.
                         auto* saturn = FindInTree<game::Saturn>(o);
                         return saturn != nullptr && saturn->MaxRange == 5.0f &&
                                saturn->speed == 2.0f && Near(saturn->axis, {1, 0, 0}) &&
                                !saturn->hitVFX &&
                                TriggerOf(FindInTree<game::Obstacle>(*saturn->gameObject()));
                     }}),
    [](const ::testing::TestParamInfo<TemplateCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
