#include "engine/render/scene_view.h"

#include <string>
#include <vector>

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
    // An untagged camera comes first, so going by order alone would pick the wrong one; the tag
    // has to win.
    engine().CreateGameObject("First")->AddComponent<Camera>();
    GameObject* tagged = engine().CreateGameObject("Tagged");
    tagged->tag = "MainCamera";
    auto* main = tagged->AddComponent<Camera>();
    engine().CreateGameObject("Off")->AddComponent<Camera>()->SetEnabled(false);
    const SceneView view = SceneView::Collect(engine());
    EXPECT_EQ(view.camera, main);
    EXPECT_EQ(view.camera, Camera::main(engine()));
    // With the tagged camera off, the choice falls back to an enabled camera without the tag.
    main->SetEnabled(false);
    EXPECT_EQ(SceneView::Collect(engine()).camera, Camera::main(engine()));
    EXPECT_NE(SceneView::Collect(engine()).camera, nullptr) << "the first enabled one";
}

TEST_F(SceneViewTest, TheMainCameraIsNeverOneThatDrawsAPicture) {
    GameObject* preview = engine().CreateGameObject("Preview");
    preview->tag = "MainCamera";
    auto* pictured = preview->AddComponent<Camera>();
    // A target texture takes the camera out of the choice for the main one and puts it into
    // targetCameras.
    pictured->targetTexture = "ShopPreview";
    auto* plain = engine().CreateGameObject("Plain")->AddComponent<Camera>();
    const SceneView view = SceneView::Collect(engine());
    EXPECT_EQ(view.camera, plain) << "though the other is tagged and comes first";
    EXPECT_EQ(Camera::main(engine()), plain);
    ASSERT_EQ(view.targetCameras.size(), 1u);
    EXPECT_EQ(view.targetCameras[0], pictured);

    // With the plain camera off there is no main camera at all: null is expected, not the camera
    // with the target texture as a last resort.
    plain->SetEnabled(false);
    EXPECT_EQ(SceneView::Collect(engine()).camera, nullptr);
    EXPECT_EQ(Camera::main(engine()), nullptr);
    pictured->SetEnabled(false);
    EXPECT_TRUE(SceneView::Collect(engine()).targetCameras.empty());
}

// One object on each of three layers, each with a mesh and a text to show in the world.
TEST_F(SceneViewTest, EachCameraSeesTheItemsOnTheLayersOfItsMask) {
    struct Case {
        const char* name;
        int mask;
        std::vector<int> seen;
    };
    // Bit n of the mask stands for layer n: 1 << 5 shows layer 5, and -1 has every bit set. Bit 31
    // is shifted as unsigned and then cast, because it is the sign bit of an int.
    const std::vector<Case> cases = {
        {"every layer", -1, {0, 5, 31}},
        {"none", 0, {}},
        {"one", 1 << 5, {5}},
        {"the lowest and the highest", static_cast<int>(1u | 1u << 31), {0, 31}},
        {"all but one", ~(1 << 5), {0, 31}},
        {"layers with nothing on them", 1 << 7 | 1 << 30, {}},
    };
    for (const int layer : {0, 5, 31}) {
        GameObject* object = engine().CreateGameObject("On " + std::to_string(layer));
        object->layer = layer;
        object->AddComponent<MeshRenderer>();
        // The text must not be empty, or the object would get no marker.
        object->AddComponent<WorldText>()->text = "$1";
    }
    auto* camera = engine().CreateGameObject("Camera")->AddComponent<Camera>();
    // Collected once, before the loop sets any mask: SeenBy has to go by the mask the camera has
    // when it is called.
    const SceneView view = SceneView::Collect(engine());
    // Shared by all the cases, so items left over from one would show up in the next. SeenBy
    // returns a reference, which each pass finishes reading before scratch is handed over again.
    SceneView scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->cullingMask = c.mask;
        const SceneView& seen = view.SeenBy(*camera, scratch);
        std::vector<int> drawn;
        for (const SceneView::Drawable& d : seen.drawables) {
            drawn.push_back(d.component->gameObject()->layer);
        }
        std::vector<int> marked;
        for (const SceneView::Marker& m : seen.markers) {
            marked.push_back(m.at->gameObject()->layer);
        }
        // Filtering must keep the order in which the objects were made: layers 0, 5, 31.
        EXPECT_EQ(drawn, c.seen);
        EXPECT_EQ(marked, c.seen);
        EXPECT_EQ(seen.camera, view.camera);
    }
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
    // Takes out the mesh and the light together. This light was made before the sun's, so it would
    // be the one picked if inactive objects counted.
    hidden->SetActive(false);
    engine().CreateGameObject("Off")->AddComponent<MeshRenderer>()->SetEnabled(false);
    auto* light = engine().CreateGameObject("Sun")->AddComponent<Light>();
    engine().CreateGameObject("Second sun")->AddComponent<Light>();

    const SceneView view = SceneView::Collect(engine());
    // Meshes and particles share one list, the parent's entry before the child's.
    ASSERT_EQ(view.drawables.size(), 2u);
    EXPECT_EQ(view.drawables[0].component, mesh);
    EXPECT_EQ(view.drawables[1].component, particles);
    // Of the two active lights the first is taken.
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
    // An empty text beside a sprite: the object is still marked for the sprite, but the marker's
    // text stays null.
    spriteOnly->AddComponent<WorldText>();

    const SceneView view = SceneView::Collect(engine());
    // A text and a sprite on one object share a single marker. The objects with just an empty text
    // or a disabled sprite get none.
    ASSERT_EQ(view.markers.size(), 2u);
    EXPECT_EQ(view.markers[0].text, text);
    EXPECT_EQ(view.markers[0].sprite, sprite);
    EXPECT_EQ(view.markers[1].at, spriteOnly->transform());
    EXPECT_EQ(view.markers[1].text, nullptr) << "an empty text shows nothing";
}

// The view tells components apart as GetComponent does: a subclass of a kind it lists counts as
// that kind.
class ViewedWideCamera final : public Camera {};
class ViewedShadedMesh final : public MeshRenderer {};
class ViewedWarmLight final : public Light {};
class ViewedLabel final : public WorldText {};

TEST_F(SceneViewTest, TakesSubclassesOfWhatItListsAsGetComponentDoes) {
    GameObject* object = engine().CreateGameObject("Subclassed");
    auto* camera = object->AddComponent<ViewedWideCamera>();
    auto* mesh = object->AddComponent<ViewedShadedMesh>();
    auto* light = object->AddComponent<ViewedWarmLight>();
    auto* label = object->AddComponent<ViewedLabel>();
    label->text = "7";

    const SceneView view = SceneView::Collect(engine());
    EXPECT_EQ(view.camera, camera);
    EXPECT_EQ(view.camera, Camera::main(engine()));
    ASSERT_EQ(view.drawables.size(), 1u);
    EXPECT_EQ(view.drawables[0].component, mesh);
    EXPECT_EQ(view.light, light);
    ASSERT_EQ(view.markers.size(), 1u);
    EXPECT_EQ(view.markers[0].text, label);
}

}  // namespace
}  // namespace engine
