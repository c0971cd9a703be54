#include <array>

#include "engine/render/gl_renderer_fixture.h"

namespace engine {
namespace {

// The window's back buffer as the next swap would show it.
Bitmap ShownOnScreen() {
    gl::RenderTarget::BindScreen();
    Bitmap shown(Size, Size);
    gl::glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::glReadPixels(0, 0, Size, Size, GL_RGBA, GL_UNSIGNED_BYTE, shown.pixels().data());
    return shown;
}

// The warm-up draws through every program before the content is there; whatever it leaves
// behind (state, buffers, a few pixels) must not show in the frames that follow, smoothed either
// way, on the window or in a picture.
TEST_F(GlRendererTest, WarmingTheDrawsChangesNoFrameAndNoBinding) {
    MakeCamera()->horizonColor = {0.9f, 0.8f, 0.2f, 1.0f};
    MakeBox({-1.0f, 0.0f, 6.0f}, {0.9f, 0.1f, 0.1f, 1.0f}, false);
    MeshRenderer* glass = MakeBox({1.0f, 0.5f, 6.0f}, {0.0f, 0.0f, 1.0f, 0.5f});
    glass->sharedMaterial(0)->transparent = true;
    MakeLabel({0.0f, -1.0f, 5.0f}, 0.5f);
    auto* panel = MakeFullScreen<Image>(MakeScreenCanvas());
    panel->color = {0.2f, 0.9f, 0.3f, 0.4f};

    const FrameRenderer::Smoothing chosen = renderer_->smoothing();
    for (const FrameRenderer::Smoothing smoothing :
         {FrameRenderer::Smoothing::EdgeFilter, FrameRenderer::Smoothing::Multisampling}) {
        SCOPED_TRACE(smoothing == FrameRenderer::Smoothing::EdgeFilter ? "filtered"
                                                                       : "multisampled");
        renderer_->SetSmoothing(smoothing);
        renderer_->RenderToScreen(engine(), &assets_, Size, Size);
        const Bitmap screen = ShownOnScreen();
        const Result<Bitmap> picture = renderer_->RenderPicture(engine(), &assets_, Size, Size);
        ASSERT_TRUE(picture) << picture.error();

        target_.Bind();
        gl::glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
        gl::glClear(GL_COLOR_BUFFER_BIT);
        const Bitmap cleared = target_.Read();
        target_.Bind();
        gl::glViewport(3, 4, 50, 60);
        GLint before = 0;
        gl::glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &before);
        renderer_->Warm(Size, Size);
        GLint after = 0;
        gl::glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &after);
        EXPECT_EQ(after, before);
        std::array<GLint, 4> viewport{};
        gl::glGetIntegerv(GL_VIEWPORT, viewport.data());
        EXPECT_EQ(viewport, (std::array<GLint, 4>{3, 4, 50, 60}));
        EXPECT_TRUE(target_.Read().pixels() == cleared.pixels())
            << "the bound buffer took none of the warm-up's pixels";

        renderer_->RenderToScreen(engine(), &assets_, Size, Size);
        EXPECT_TRUE(ShownOnScreen().pixels() == screen.pixels()) << "the window's next frame";
        const Result<Bitmap> again = renderer_->RenderPicture(engine(), &assets_, Size, Size);
        ASSERT_TRUE(again) << again.error();
        EXPECT_TRUE(again->pixels() == picture->pixels()) << "the next picture";
    }
    renderer_->SetSmoothing(chosen);
}

}  // namespace
}  // namespace engine
