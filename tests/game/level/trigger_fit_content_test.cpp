#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/physics/collider.h"
#include "engine/reflect/assets.h"
#include "engine/render/render_assets.h"
#include "game/game_components.h"
#include "support/drawn_bounds.h"
#include "support/game_fixture.h"
#include "support/provided_service.h"
#include "support/result_helpers.h"

// What meets on the track is what the player sees there: every trigger of a track template lies
// within what its object and those under it draw, and covers most of their width.
namespace {

using testing_support::Describe;
using testing_support::DrawnBoundsBelow;

// Rounded corners and bevels reach a little short of a mesh's box.
constexpr float Margin = 0.1f;
// Across the lane is where a player aims past or into something.
constexpr float LeastShareOfWidth = 0.5f;

// Every template of the folders whose templates are placed on the track.
std::vector<std::string> TrackTemplates() {
    std::vector<std::string> paths;
    for (const char* folder : {"Prefabs", "Obstacles", "Gates", "Props"}) {
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(CAKERUN_CONTENT_DIR) / folder)) {
            if (entry.path().extension() == ".json") {
                paths.push_back(std::string(folder) + "/" + entry.path().stem().string());
            }
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Where `trigger` reaches out of `drawn` or falls far short of it; empty when it fits.
std::string Misfit(const engine::Bounds& trigger, const engine::Bounds& drawn) {
    std::string what;
    const char* axes[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        if (trigger.min[i] < drawn.min[i] - Margin || trigger.max[i] > drawn.max[i] + Margin) {
            what += std::string(" reaches out along ") + axes[i] + ";";
        }
    }
    if (trigger.max.x - trigger.min.x < LeastShareOfWidth * (drawn.max.x - drawn.min.x)) {
        what += " covers under half the drawn width;";
    }
    return what;
}

class TriggerFitTest : public testing_support::GameContentTest,
                       public ::testing::WithParamInterface<std::string> {
  protected:
    testing_support::ProvidedService<engine::RenderAssets> assets_{engine()};
};

TEST_P(TriggerFitTest, EveryTriggerLiesWithinWhatItsObjectDraws) {
    engine::GameObject* root = engine::Assets::Instantiate(GetParam());
    ASSERT_NE(root, nullptr);
    for (const engine::Collider* collider : root->GetComponentsInChildren<engine::Collider>()) {
        if (!collider->isTrigger()) {
            continue;
        }
        const std::string object = testing_support::PathOf(*collider->gameObject());
        const std::optional<engine::Bounds> drawn = DrawnBoundsBelow(*collider->gameObject());
        if (!drawn) {
            ADD_FAILURE() << GetParam() << ": \"" << object << "\": a trigger with nothing drawn";
            continue;
        }
        const engine::Bounds trigger = collider->WorldBounds();
        const std::string misfit = Misfit(trigger, *drawn);
        EXPECT_TRUE(misfit.empty())
            << GetParam() << ": \"" << object << "\":" << misfit << "\n  trigger "
            << Describe(trigger) << "\n  drawn   " << Describe(*drawn);
    }
}

INSTANTIATE_TEST_SUITE_P(TrackTemplates, TriggerFitTest, ::testing::ValuesIn(TrackTemplates()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

}  // namespace
