#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/sdl_window.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_assets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/frame_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"

namespace engine {

constexpr int Size = 128;
inline const Color Sky{0.1f, 0.2f, 0.3f, 1.0f};

// `c` the given share of the way to the sky's colour, as fog at that share shows it.
inline Color TowardSky(const Color& c, float share) {
    return {c.r + (Sky.r - c.r) * share, c.g + (Sky.g - c.g) * share, c.b + (Sky.b - c.b) * share,
            1.0f};
}

inline bool Near(Rgba8 pixel, const Color& c, int tolerance = 6) {
    auto close = [&](std::uint8_t v, float f) {
        return std::abs(static_cast<int>(v) - static_cast<int>(f * 255.0f + 0.5f)) <= tolerance;
    };
    return close(pixel.r, c.r) && close(pixel.g, c.g) && close(pixel.b, c.b);
}

// Draws small scenes and interfaces into an offscreen buffer on the software rasteriser and reads
// the pixels back, as a player's screen would show them.
class GlRendererTest : public testing_support::EngineTest {
  protected:
    static void SetUpTestSuite() {
        platform::SdlWindow::Settings settings;
        settings.width = Size;
        settings.height = Size;
        settings.hidden = true;
        settings.vsync = false;
        settings.offscreen = true;
        Result<std::unique_ptr<platform::SdlWindow>> window = platform::SdlWindow::Open(settings);
        ASSERT_TRUE(window) << window.error();
        window_ = window->release();
        Font font;
        const Status loaded = font.Load(CAKERUN_CONTENT_DIR "/Fonts/DejaVuSans-Bold.ttf");
        ASSERT_TRUE(loaded) << loaded.error();
        Result<std::unique_ptr<FrameRenderer>> renderer =
            FrameRenderer::Create(window_->es(), std::move(font));
        ASSERT_TRUE(renderer) << renderer.error();
        renderer_ = renderer->release();
    }
    static void TearDownTestSuite() {
        delete renderer_;
        delete window_;
        keptAssets_.clear();
    }

    void SetUp() override {
        ASSERT_NE(renderer_, nullptr);
        engine().Provide<RenderAssets>(&assets_);
        engine().SetScreenSize(Size, Size);
        const Status made = target_.Create(Size, Size);
        ASSERT_TRUE(made) << made.error();
    }

    Camera* MakeCamera() {
        Camera* camera = engine().CreateGameObject("Camera")->AddComponent<Camera>();
        camera->backgroundColor = Sky;
        camera->horizonColor.a = 0.0f;
        return camera;
    }

    // A sun whose fog, in the sky's colour (see MakeCamera), covers from `start` to `end`.
    Light* MakeFog(float start, float end) {
        auto* sun = engine().CreateGameObject("Sun")->AddComponent<Light>();
        sun->fog = true;
        sun->fogStart = start;
        sun->fogEnd = end;
        return sun;
    }

    // "88" in the world at `position`.
    WorldText* MakeLabel(const Vector3& position, float characterSize) {
        auto* label = engine().CreateGameObject("Label")->AddComponent<WorldText>();
        label->transform()->SetPosition(position);
        label->text = "88";
        label->characterSize = characterSize;
        return label;
    }

    MeshRenderer* MakeBox(const Vector3& position, const Color& colour, bool unlit = true) {
        GameObject* box = engine().CreateGameObject("Box");
        box->transform()->SetPosition(position);
        auto* renderer = box->AddComponent<MeshRenderer>();
        renderer->mesh.path = "Box";
        auto material = std::make_shared<Material>();
        material->color = colour;
        material->unlit = unlit;
        renderer->SetSharedMaterial(0, material);
        return renderer;
    }

    RectTransform* MakeScreenCanvas() {
        GameObject* canvas = engine().CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        auto* rect = canvas->AddComponent<RectTransform>();
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {1.0f, 1.0f};
        rect->sizeDelta = {0.0f, 0.0f};
        return rect;
    }

    template <class T>
    T* MakeFullScreen(RectTransform* canvas) {
        GameObject* object = engine().CreateGameObject("Element");
        object->transform()->SetParent(canvas->transform(), false);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {1.0f, 1.0f};
        rect->sizeDelta = {0.0f, 0.0f};
        return object->AddComponent<T>();
    }

    Bitmap Draw(gl::FrameStats* stats = nullptr) {
        target_.Bind();
        const gl::FrameStats s = renderer_->Render(engine(), &assets_, Size, Size);
        if (stats != nullptr) {
            *stats = s;
        }
        return target_.Read();
    }

    // Screen pixels have their origin at the bottom-left; bitmaps at the top-left.
    static Rgba8 At(const Bitmap& bitmap, float x, float y) {
        return bitmap.Pixel(static_cast<int>(x), Size - 1 - static_cast<int>(y));
    }

    // The GPU cache knows a mesh by its address for the life of the context, as a game's assets
    // live as long as its renderer: each test's assets stay until the suite's context goes, so
    // that no later test's mesh takes an address the cache holds another mesh under.
    inline static std::vector<std::unique_ptr<RenderAssets>> keptAssets_;
    RenderAssets& assets_ = *keptAssets_.emplace_back(std::make_unique<RenderAssets>());
    gl::RenderTarget target_;
    inline static platform::SdlWindow* window_ = nullptr;
    inline static FrameRenderer* renderer_ = nullptr;
};

}  // namespace engine
