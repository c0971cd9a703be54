/*
 * Checks three duties of CameraManager: fitting the field of view to the screen, publishing a
 * single shared instance and starting the end-level particles. The fit is read straight after
 * Adopt, with no tick, so screen size, camera angle and base size must all be in place first. The
 * particle test starts from stopped systems and one dead list entry.
 */
#include "game/runner/camera_manager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "support/game_fixture.h"

namespace {

using game::CameraManager;
using testing_support::GameTest;

struct FitCase {
    const char* name;
    int baseWidth;
    int baseHeight;
    int screenWidth;
    int screenHeight;
    bool activeRatio;
    // The angle in the scene before the fit; the field after it is the expected result.
    float sceneFieldOfView;
    float fieldOfView;
};

class CameraManagerFitTest : public GameTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(CameraManagerFitTest, WidensTheViewOnlyOnTallerScreens) {
    const FitCase c = GetParam();
    engine().SetScreenSize(c.screenWidth, c.screenHeight);
    engine::GameObject* cameraObject = engine().CreateStaged("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = c.sceneFieldOfView;
    auto* manager = cameraObject->AddComponent<CameraManager>();
    manager->baseWidth = c.baseWidth;
    manager->baseHeight = c.baseHeight;
    manager->activeRatio = c.activeRatio;
    engine().Adopt(cameraObject);
    // On the taller phone width over height drops from 0.5625 to 0.45, a fifth less, and the angle
    // grows by a fifth, from 60 to 72. Screens of the same or a wider ratio keep the scene's
    // angle, as does a manager with activeRatio off.
    EXPECT_NEAR(camera->fieldOfView, c.fieldOfView, 1e-3f);
    EXPECT_EQ(CameraManager::instance.Get(), manager);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CameraManagerFitTest,
    ::testing::Values(FitCase{"TallerPhone", 1080, 1920, 1080, 2400, true, 60, 72},
                      FitCase{"TallerAtAnotherSize", 720, 1280, 1440, 3200, true, 40, 48},
                      FitCase{"SameRatio", 1080, 1920, 540, 960, true, 60, 60},
                      FitCase{"WiderTablet", 1080, 1920, 1536, 2048, true, 60, 60},
                      FitCase{"FittingOff", 1080, 1920, 1080, 2400, false, 60, 60}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST_F(CameraManagerFitTest, OnlyTheFirstManagerIsPublished) {
    const auto first = MakeObject("First");
    auto* published = first->AddComponent<CameraManager>();
    const auto second = MakeObject("Second");
    second->AddComponent<CameraManager>();
    // The instance is static and set without waiting for a tick; a second manager must leave it
    // alone.
    EXPECT_EQ(CameraManager::instance.Get(), published);
}

TEST_F(CameraManagerFitTest, PlaysEveryFireworkOfTheList) {
    const auto holder = MakeObject("Fireworks");
    auto* manager = holder->AddComponent<CameraManager>();
    std::vector<engine::ParticleSystem*> systems;
    for (int i = 0; i < 3; ++i) {
        const auto object = MakeObject("Firework" + std::to_string(i));
        auto* system = object->AddComponent<engine::ParticleSystem>();
        system->playOnAwake = false;
        // The system is added to a live object, so clearing playOnAwake alone might come too late.
        // Stopping it makes sure that playing later can only come from the manager.
        system->Stop();
        systems.push_back(system);
    }
    const auto gone = MakeObject("Gone");
    // The middle entry belongs to an object about to be destroyed, and systems[1] is left out of
    // the list on purpose.
    manager->endLevelParticels = {systems[0], gone->AddComponent<engine::ParticleSystem>(),
                                  systems[2]};
    engine().Destroy(gone.Get());
    // Lets the destruction take effect, so the manager meets a dead entry and must pass over it to
    // reach systems[2].
    Tick();
    manager->PlayEndLevelParticle();
    EXPECT_TRUE(systems[0]->isPlaying());
    // Stays stopped because only listed systems may be started.
    EXPECT_FALSE(systems[1]->isPlaying());
    EXPECT_TRUE(systems[2]->isPlaying());
}

}  // namespace
