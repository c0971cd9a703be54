#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/level/hole.h"
#include "game/level/obstacle.h"
#include "game/level/spike_smooth.h"
#include "game/stack/base_collectable.h"
#include "game/state/game_manager.h"
#include "support/drawn_bounds.h"
#include "support/level_scenes.h"
#include "support/temp_folder.h"
#include "support/test_level_options.h"

// Each level scene of the build order, played headless: where its things stand when it opens,
// and that the camera following the run never enters any of them.
namespace {

using engine::Bounds;
using engine::GameObject;
using testing_support::Describe;
using testing_support::DrawnBounds;
using testing_support::DrawnBoundsBelow;
using testing_support::PathOf;

using testing_support::Dt;
// From the start panel past the tower's climb to the end-level panel, on the longest level
// (63 s of track).
constexpr long long GeometryFrames = 5600;
// Bevels, and a thin marker lying half in the surface.
constexpr float Margin = 0.15f;

// The walk begins at the object itself, so a component on it counts as well as one on a parent.
template <class T>
bool Under(const GameObject& object) {
    for (const engine::Transform* t = object.transform(); t != nullptr; t = t->parent()) {
        if (t->GetComponent<T>() != nullptr) {
            return true;
        }
    }
    return false;
}

// The pointers hold good only until objects are destroyed, so the list is gathered anew for each
// frame rather than kept across a Tick.
std::vector<const engine::MeshRenderer*> Renderers(engine::Engine& engine) {
    std::vector<const engine::MeshRenderer*> all;
    for (GameObject* root : engine.RootObjects()) {
        for (const engine::MeshRenderer* r :
             root->GetComponentsInChildren<engine::MeshRenderer>()) {
            if (r->enabled()) {
                all.push_back(r);
            }
        }
    }
    return all;
}

// Height is left out, so a cake hovering above a hole still counts as being on it. The comparisons
// are strict: boxes that merely share an edge, such as x from 0 to 1 and from 1 to 2, do not
// overlap.
bool OverlapOnTheGround(const Bounds& a, const Bounds& b) {
    return a.min.x < b.max.x && a.max.x > b.min.x && a.min.z < b.max.z && a.max.z > b.min.z;
}

// What meets a cake: holes, obstacles and spikes, as drawn and as their triggers reach.
std::vector<std::pair<std::string, Bounds>> Hazards(engine::Engine& engine) {
    std::vector<std::pair<std::string, Bounds>> hazards;
    // Adds up to two entries for one hazard, since the trigger can reach further than the drawn
    // shape or not as far.
    const auto add = [&hazards](const engine::Component* hazard) {
        const GameObject& object = *hazard->gameObject();
        if (const std::optional<Bounds> drawn = DrawnBoundsBelow(object)) {
            hazards.emplace_back(PathOf(object), *drawn);
        }
        if (const auto* trigger = hazard->GetComponent<engine::Collider>()) {
            hazards.emplace_back(PathOf(object) + " (trigger)", trigger->WorldBounds());
        }
    };
    for (GameObject* root : engine.RootObjects()) {
        for (const auto* c : root->GetComponentsInChildren<game::Hole>())
            add(c);
        for (const auto* c : root->GetComponentsInChildren<game::Obstacle>())
            add(c);
        for (const auto* c : root->GetComponentsInChildren<game::SpikeSmooth>())
            add(c);
    }
    return hazards;
}

void ExpectPlacedOnTheRoad(engine::Engine& engine, const std::string& scene) {
    for (const engine::MeshRenderer* renderer : Renderers(engine)) {
        const std::optional<Bounds> drawn = DrawnBounds(*renderer);
        ASSERT_TRUE(drawn) << scene << ": \"" << PathOf(*renderer->gameObject())
                           << "\": unknown mesh " << renderer->mesh.path;
        const float middle = (drawn->min.x + drawn->max.x) * 0.5f;
        // The road itself and the ground lie under the surface; rails stand beside it.
        const bool standsOnTheRoad =
            drawn->max.y > Margin && std::abs(middle) < testing_support::RoadHalfWidth;
        EXPECT_FALSE(standsOnTheRoad && drawn->min.y < -Margin &&
                     !Under<game::Hole>(*renderer->gameObject()))
            << scene << ": \"" << PathOf(*renderer->gameObject())
            << "\" sinks under the road: " << Describe(*drawn);
    }
    const auto hazards = Hazards(engine);
    for (GameObject* root : engine.RootObjects()) {
        for (const game::BaseCollectable* cake :
             root->GetComponentsInChildren<game::BaseCollectable>()) {
            const std::optional<Bounds> drawn = DrawnBoundsBelow(*cake->gameObject());
            ASSERT_TRUE(drawn);
            std::vector<Bounds> reach = {*drawn};
            if (const auto* trigger = cake->GetComponent<engine::Collider>()) {
                reach.push_back(trigger->WorldBounds());
            }
            for (const auto& [hazard, bounds] : hazards) {
                for (const Bounds& cakeBounds : reach) {
                    EXPECT_FALSE(OverlapOnTheGround(cakeBounds, bounds))
                        << scene << ": the loose cake \"" << PathOf(*cake->gameObject())
                        << "\" starts on \"" << hazard << "\": " << Describe(cakeBounds)
                        << " against " << Describe(bounds);
                }
            }
        }
    }
}

// The drag is an input script with one event to a line; an empty one leaves the steering alone.
struct GeometryCase {
    const char* name;
    const char* drag;
};

// Steered from one rail to the other and back, so the camera's sideways lag sweeps the lane.
const char* const Weave =
    "60 press 270 300\n61 move 180 300\n62 release 180 300\n"
    "300 press 270 300\n301 move 360 300\n302 release 360 300\n"
    "540 press 270 300\n541 move 180 300\n542 release 180 300\n"
    "780 press 270 300\n781 move 360 300\n782 release 360 300\n"
    "1020 press 270 300\n1021 move 180 300\n1022 release 180 300\n"
    "1260 press 270 300\n1261 move 300 300\n1262 release 300 300\n";

const GeometryCase Drags[] = {{"Straight", ""}, {"Weave", Weave}};

void PrintTo(const GeometryCase& c, std::ostream* out) {
    *out << c.name;
}

// Combined from both lists, so each scene is played once for each drag.
class LevelGeometry : public ::testing::TestWithParam<std::tuple<std::string, GeometryCase>> {};

TEST_P(LevelGeometry, OpensWithEverythingOnTheRoadAndTheCameraNeverEntersAnything) {
    const auto& [scene, drag] = GetParam();
    testing_support::TempFolder folder;
    auto opened = app::GameSession::Open(testing_support::TestLevelRun(folder, drag.drag, scene));
    ASSERT_TRUE(opened) << opened.error();
    std::unique_ptr<app::GameSession> session = std::move(*opened);
    engine::Engine& engine = session->engine();
    // Stays true until the level is there, and makes the placement check run just once, before the
    // run has moved anything far.
    bool opening = true;
    // The first frame each renderer had the camera inside it.
    std::map<std::string, long long> entered;
    for (long long frame = 1; frame <= GeometryFrames; ++frame) {
        session->Tick(frame, Dt);
        // Until there is a manager no level is running, so neither the placement nor the camera is
        // looked at.
        if (game::GameManager::instance.Get() == nullptr) {
            continue;
        }
        if (opening) {
            ExpectPlacedOnTheRoad(engine, scene);
            opening = false;
        }
        // Looked up again after each Tick, so a change of main camera is followed. Without one the
        // test ends here, before the pointer is used.
        const engine::Camera* camera = engine::Camera::main(engine);
        ASSERT_NE(camera, nullptr);
        const engine::Vector3 eye = camera->transform()->position();
        for (const engine::MeshRenderer* renderer : Renderers(engine)) {
            const std::optional<Bounds> drawn = DrawnBounds(*renderer);
            // The eye has to lie strictly between the two corners on all three axes; resting on a
            // face is not inside. A renderer without known bounds is passed over.
            if (drawn && glm::all(glm::greaterThan(eye, drawn->min)) &&
                glm::all(glm::lessThan(eye, drawn->max))) {
                // emplace leaves an existing entry alone, so the first frame is kept however long
                // the camera stays inside. Objects that share a path share one entry.
                entered.emplace(PathOf(*renderer->gameObject()), frame);
            }
        }
    }
    // Without this, a scene whose manager never appeared would pass with nothing checked.
    EXPECT_FALSE(opening) << "the level never opened";
    for (const auto& [object, frame] : entered) {
        // Reported after the run, once per path, instead of once for each frame spent inside.
        ADD_FAILURE() << scene << ": the camera enters \"" << object << "\" at frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    LevelScenes, LevelGeometry,
    ::testing::Combine(::testing::ValuesIn(testing_support::PlayableLevelScenes()),
                       ::testing::ValuesIn(Drags)),
    [](const auto& info) {
        std::string name = std::get<0>(info.param) + "_" + std::get<1>(info.param).name;
        std::replace(name.begin(), name.end(), '/', '_');
        return name;
    });

}  // namespace
