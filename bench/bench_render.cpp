#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl_window.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/render/scene_batches.h"
#include "engine/render/scene_view.h"
#include "engine/runtime/engine.h"

namespace {

// A level's worth of props: 2,000 objects in 20 materials seen by one camera. Argument 0 uses
// four shapes (boxes, cylinders, spheres, rounded boxes: about 300 triangles on average), 1
// only boxes, so the driver's geometry work and the draw submission can be told apart.
struct Scene {
    engine::RenderAssets assets;
    engine::Engine world{1};
    std::vector<std::shared_ptr<engine::Material>> materials;

    Scene(int objects, bool boxesOnly) {
        world.CreateGameObject("Camera")->AddComponent<engine::Camera>()->farClipPlane = 2000.0f;
        for (int i = 0; i < 20; ++i) {
            auto material = std::make_shared<engine::Material>();
            material->color = {0.3f + 0.03f * static_cast<float>(i), 0.5f, 0.7f, 1.0f};
            materials.push_back(material);
        }
        const char* shapes[] = {"Box", "Cylinder", "Sphere", "RoundedBox"};
        for (int i = 0; i < objects; ++i) {
            engine::GameObject* prop = world.CreateGameObject("Prop");
            prop->transform()->SetPosition({static_cast<float>(i % 20) - 10.0f,
                                            static_cast<float>((i / 20) % 10) - 5.0f,
                                            10.0f + static_cast<float>(i / 200) * 3.0f});
            auto* renderer = prop->AddComponent<engine::MeshRenderer>();
            renderer->mesh.path = boxesOnly ? "Box" : shapes[i % 4];
            renderer->SetSharedMaterial(0, materials[static_cast<std::size_t>(i % 20)]);
        }
        world.Tick(1.0f / 60.0f);
    }
};

// The CPU half: walking the scene and building the instanced draw list.
void BM_GatherDrawList(benchmark::State& state) {
    Scene scene(2000, state.range(0) == 1);
    const engine::Camera* camera = engine::Camera::main(scene.world);
    std::size_t batches = 0;
    for (auto _ : state) {
        const engine::SceneBatches gathered = engine::SceneBatches::Gather(
            engine::SceneView::Collect(scene.world), *camera, scene.assets);
        batches = gathered.opaque.size();
        benchmark::DoNotOptimize(batches);
    }
    state.counters["draw_calls"] = static_cast<double>(batches);
}
BENCHMARK(BM_GatherDrawList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole frame as the game thread pays for it: gathering, uniforms, instance uploads and the
// draw calls. On Mesa's software rasteriser the calls also run the vertex stage and triangle
// setup in this thread, so this grows with the triangles drawn, unlike on a GPU.
void BM_RenderFrame(benchmark::State& state) {
    engine::platform::SdlWindow::Settings settings;
    settings.hidden = true;
    settings.vsync = false;
    settings.offscreen = true;
    engine::Result<std::unique_ptr<engine::platform::SdlWindow>> window =
        engine::platform::SdlWindow::Open(settings);
    if (!window) {
        state.SkipWithError(window.error().c_str());
        return;
    }
    auto created = engine::gl::GlRenderer::Create((*window)->es(), "");
    if (!created) {
        state.SkipWithError(created.error().c_str());
        return;
    }
    engine::gl::RenderTarget target;
    if (const engine::Status made = target.Create(540, 960); !made) {
        state.SkipWithError(made.error().c_str());
        return;
    }
    std::unique_ptr<engine::gl::GlRenderer> renderer = std::move(*created);
    Scene scene(2000, state.range(0) == 1);
    target.Bind();
    engine::gl::FrameStats stats = renderer->Render(scene.world, &scene.assets, 540, 960);
    target.Read();  // the first frame uploads the meshes; the steady state is what counts
    for (auto _ : state) {
        stats = renderer->Render(scene.world, &scene.assets, 540, 960);
    }
    target.Read();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["objects"] = stats.meshObjects;
}
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
