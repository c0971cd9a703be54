#include "engine/render/scene_view.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using SceneViewTest = testing_support::EngineTest;

TEST_F(SceneViewTest, FindsTheMainCameraAsCameraMainDoes) {
    engine().CreateGameObject("First")->AddComponent<Camera>();
    GameObject* tagged = engine().CreateGameObject("Tagged");
    tagged->tag = "MainCamera";
    auto* main = tagged->AddComponent<Camera>();
    engine().CreateGameObject("Off")->AddComponent<Camera>()->SetEnabled(false);
    const SceneView view = SceneView::Collect(engine());
    EXPECT_EQ(view.camera, main);
    EXPECT_EQ(view.camera, Camera::main(engine()));
    main->SetEnabled(false);
    EXPECT_EQ(SceneView::Collect(engine()).camera, Camera::main(engine()));
    EXPECT_NE(SceneView::Collect(engine()).camera, nullptr) << "the first enabled one";
}

TEST_F(SceneViewTest, ListsWhatIsDrawnInOrderAndSkipsWhatIsOff) {
    GameObject* parent = engine().CreateGameObject("Parent");
    auto* mesh = parent->AddComponent<MeshRenderer>();
    GameObject* child = engine().CreateGameObject("Child");
    child->transform()->SetParent(parent->transform(), false);
    auto* particles = child->AddComponent<ParticleSystem>();
    GameObject* hidden = engine().CreateGameObject("Hidden");
    hidden->AddComponent<MeshRenderer>();
    hidden->AddComponent<Light>();
    hidden->SetActive(false);
    engine().CreateGameObject("Off")->AddComponent<MeshRenderer>()->SetEnabled(false);
    auto* light = engine().CreateGameObject("Sun")->AddComponent<Light>();
    engine().CreateGameObject("Second sun")->AddComponent<Light>();

    const SceneView view = SceneView::Collect(engine());
    ASSERT_EQ(view.drawables.size(), 2u);
    EXPECT_EQ(view.drawables[0], mesh);
    EXPECT_EQ(view.drawables[1], particles);
    EXPECT_EQ(view.light, light);
}

TEST_F(SceneViewTest, MarksObjectsWithATextOrASpriteToShow) {
    GameObject* both = engine().CreateGameObject("Both");
    auto* text = both->AddComponent<WorldText>();
    text->text = "$3";
    auto* sprite = both->AddComponent<SpriteRenderer>();
    engine().CreateGameObject("Empty text")->AddComponent<WorldText>();
    engine().CreateGameObject("Off sprite")->AddComponent<SpriteRenderer>()->SetEnabled(false);
    GameObject* spriteOnly = engine().CreateGameObject("Sprite");
    spriteOnly->AddComponent<SpriteRenderer>();
    spriteOnly->AddComponent<WorldText>();

    const SceneView view = SceneView::Collect(engine());
    ASSERT_EQ(view.markers.size(), 2u);
    EXPECT_EQ(view.markers[0].text, text);
    EXPECT_EQ(view.markers[0].sprite, sprite);
    EXPECT_EQ(view.markers[1].at, spriteOnly->transform());
    EXPECT_EQ(view.markers[1].text, nullptr) << "an empty text shows nothing";
}

}  // namespace
}  // namespace engine
