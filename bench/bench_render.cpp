#include <benchmark/benchmark.h>

#include <time.h>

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
#include "engine/runtime/frame_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"

namespace {

// A hidden window with a GL context to draw offscreen in; null (and the benchmark skipped with
// the reason) where none opens.
std::unique_ptr<engine::platform::SdlWindow> OpenHiddenWindow(benchmark::State& state) {
    engine::platform::SdlWindow::Settings settings;
    settings.hidden = true;
    settings.vsync = false;
    settings.offscreen = true;
    engine::Result<std::unique_ptr<engine::platform::SdlWindow>> window =
        engine::platform::SdlWindow::Open(settings);
    if (!window) {
        state.SkipWithError(window.error().c_str());
        return nullptr;
    }
    return std::move(*window);
}

// A level's worth of props: 2,000 objects in 20 materials seen by one camera. Argument 0 uses
// four shapes (boxes, cylinders, spheres, rounded boxes: about 300 triangles on average), 1
// only boxes, so the driver's geometry work and the draw submission can be told apart.
struct Scene {
    engine::RenderAssets assets;
    engine::Engine world{1};
    std::vector<std::shared_ptr<engine::Material>> materials;

    Scene(int objects, bool boxesOnly) {
        world.Provide<engine::RenderAssets>(&assets);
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

// Seconds of CPU this thread has spent: the game thread's share of a frame, without the
// rasteriser's own threads.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The shop's live preview on top of a level: one 512x512 target camera viewing one small model
// on a layer of its own, shown by a raw image on a canvas. Each iteration draws the frame once
// without the preview camera and once with it; the counters are the game thread's CPU for the
// preview per frame and the frame with it over the frame without.
void BM_PreviewCamera(benchmark::State& state) {
    const std::unique_ptr<engine::platform::SdlWindow> window = OpenHiddenWindow(state);
    if (!window) {
        return;
    }
    auto created = engine::FrameRenderer::Create(window->es(), engine::Font{});
    if (!created) {
        state.SkipWithError(created.error().c_str());
        return;
    }
    engine::gl::RenderTarget target;
    if (const engine::Status made = target.Create(540, 960); !made) {
        state.SkipWithError(made.error().c_str());
        return;
    }
    std::unique_ptr<engine::FrameRenderer> renderer = std::move(*created);
    // Boxes only: the level's vertex work on the software rasteriser would drown the preview's
    // cost in its noise.
    Scene scene(2000, true);
    constexpr int PreviewLayer = 8;
    scene.world.tags.SetLayerName(PreviewLayer, "Preview");
    engine::Camera::main(scene.world)->cullingMask = ~(1 << PreviewLayer);
    engine::GameObject* model = scene.world.CreateGameObject("Model");
    model->layer = PreviewLayer;
    model->transform()->SetPosition({0.0f, -100.0f, 3.0f});
    auto* modelRenderer = model->AddComponent<engine::MeshRenderer>();
    modelRenderer->mesh.path = "RoundedBox";
    modelRenderer->SetSharedMaterial(0, scene.materials.front());
    engine::GameObject* eye = scene.world.CreateGameObject("PreviewCamera");
    eye->transform()->SetPosition({0.0f, -100.0f, 0.0f});
    auto* preview = eye->AddComponent<engine::Camera>();
    preview->cullingMask = 1 << PreviewLayer;
    preview->targetTexture = "Preview";
    preview->backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
    engine::GameObject* canvas = scene.world.CreateGameObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    engine::GameObject* card = scene.world.CreateGameObject("Card");
    card->transform()->SetParent(canvas->transform(), false);
    card->AddComponent<engine::RectTransform>()->sizeDelta = {300.0f, 300.0f};
    card->AddComponent<engine::RawImage>()->texture = "Preview";
    scene.world.SetScreenSize(540, 960);
    scene.world.Tick(1.0f / 60.0f);

    auto frame = [&](bool withPreview) {
        preview->SetEnabled(withPreview);
        target.Bind();
        const double start = ThreadSeconds();
        renderer->Render(scene.world, &scene.assets, 540, 960);
        const double spent = ThreadSeconds() - start;
        // Each frame finished before the next is timed, as a swap would.
        target.Read();
        return spent;
    };
    frame(true);  // the first frames upload the meshes and make the picture
    frame(false);
    double without = 0.0;
    double with = 0.0;
    for (auto _ : state) {
        without += frame(false);
        with += frame(true);
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = without / frames * 1000.0;
    state.counters["preview_ms_per_frame"] = (with - without) / frames * 1000.0;
    state.counters["ratio"] = with / without;
}
BENCHMARK(BM_PreviewCamera)->MinTime(5.0)->Unit(benchmark::kMillisecond);

// The CPU half: walking the scene and building the instanced draw list, for a level's worth of
// renderers (a level has about 270) and ten times as many, in the four shapes. Each iteration
// gathers once into fresh lists and once into the lists of the last frame, as the renderer
// does; `kept_over_fresh` is the second's time over the first's.
void BM_GatherDrawList(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), false);
    const engine::Camera* camera = engine::Camera::main(scene.world);
    engine::SceneView view;
    engine::SceneBatches kept;
    double fresh = 0.0;
    double reused = 0.0;
    for (auto _ : state) {
        double start = ThreadSeconds();
        const engine::SceneBatches gathered = engine::SceneBatches::Gather(
            engine::SceneView::Collect(scene.world), *camera, 9.0f / 16.0f, scene.assets);
        benchmark::DoNotOptimize(gathered.opaque.data());
        fresh += ThreadSeconds() - start;
        start = ThreadSeconds();
        view.Recollect(scene.world);
        kept.Regather(view, *camera, 9.0f / 16.0f, scene.assets);
        benchmark::DoNotOptimize(kept.opaque.data());
        reused += ThreadSeconds() - start;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["fresh_us"] = fresh / frames * 1e6;
    state.counters["kept_us"] = reused / frames * 1e6;
    state.counters["kept_over_fresh"] = reused / fresh;
    state.counters["draw_calls"] = static_cast<double>(kept.opaque.size());
}
BENCHMARK(BM_GatherDrawList)->Arg(268)->Arg(2680)->Unit(benchmark::kMillisecond);

// The whole frame as the game thread pays for it: gathering, uniforms, instance uploads and the
// draw calls. On Mesa's software rasteriser the calls also run the vertex stage and triangle
// setup in this thread, so this grows with the triangles drawn, unlike on a GPU.
void BM_RenderFrame(benchmark::State& state) {
    const std::unique_ptr<engine::platform::SdlWindow> window = OpenHiddenWindow(state);
    if (!window) {
        return;
    }
    auto created = engine::gl::GlRenderer::Create(window->es(), engine::Font{});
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
