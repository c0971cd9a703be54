#include <string>

#include <nlohmann/json.hpp>

#include "engine/reflect/load_context.h"
#include "engine/render/camera_capture.h"
#include "engine/render/gl_renderer_fixture.h"
#include "engine/runtime/frame_capture.h"
#include "engine/ui/raw_image.h"

namespace engine {
namespace {

constexpr int PreviewLayer = 8;
const Color Red{0.9f, 0.1f, 0.1f, 1.0f};
// Where the cube stands; the main camera at the origin would see it right of and above the
// centre, were it not on a layer that camera leaves out.
const Vector3 CubeAt(1.5f, 1.0f, 10.0f);

// A red cube that only a second camera sees, drawing into "Preview", shown by an interface
// image in the lower-left quarter of the screen.
class CameraPictureTest : public GlRendererTest {
  protected:
    void SetUp() override {
        GlRendererTest::SetUp();
        main_ = MakeCamera();
        main_->cullingMask = ~(1 << PreviewLayer);
        MakeBox(CubeAt, Red)->gameObject()->layer = PreviewLayer;
        preview_ = engine().CreateGameObject("Preview")->AddComponent<Camera>();
        preview_->transform()->SetPosition(CubeAt - Vector3(0.0f, 0.0f, 3.0f));
        preview_->cullingMask = 1 << PreviewLayer;
        preview_->targetTexture = "Preview";
        preview_->targetSize = {64, 64};
        preview_->backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
        preview_->horizonColor = {1.0f, 1.0f, 0.0f, 1.0f};  // a sky it must not draw
    }

    // Made through its content fields, as the shop's card spells them.
    void ShowPreviewOnCard() {
        RectTransform* canvas = MakeScreenCanvas();
        auto* image = MakeFullScreen<RawImage>(canvas);
        auto* rect = image->GetComponent<RectTransform>();
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {0.5f, 0.5f};
        LoadContext context(nullptr, nullptr);
        const nlohmann::json fields = {{"texture", "Preview"}, {"color", {1, 1, 1, 1}}};
        for (const auto& [name, value] : fields.items()) {
            ASSERT_TRUE(image->Type().FindField(name)->read(*image, value, context)) << name;
        }
    }

    Camera* main_ = nullptr;
    Camera* preview_ = nullptr;
};

TEST_F(CameraPictureTest, ATargetCamerasPictureShowsOnlyInTheInterfaceImage) {
    ShowPreviewOnCard();
    const Vector3 onScreen = main_->WorldToScreenPoint(CubeAt, Size, Size);
    const FrameRenderer::Smoothing chosen = renderer_->smoothing();
    for (const FrameRenderer::Smoothing smoothing :
         {FrameRenderer::Smoothing::Multisampling, FrameRenderer::Smoothing::EdgeFilter}) {
        SCOPED_TRACE(smoothing == FrameRenderer::Smoothing::Multisampling ? "samples" : "filter");
        renderer_->SetSmoothing(smoothing);
        const Bitmap frame = Draw();
        EXPECT_TRUE(Near(At(frame, onScreen.x, onScreen.y), Sky)) << "the main camera skips it";
        EXPECT_TRUE(Near(At(frame, Size * 0.25f, Size * 0.25f), Red)) << "the card's middle";
        EXPECT_TRUE(Near(At(frame, 2.0f, 2.0f), Sky)) << "the picture is clear around the cube";
        EXPECT_TRUE(Near(At(frame, Size * 0.75f, Size * 0.25f), Sky)) << "outside the card";
    }
    renderer_->SetSmoothing(chosen);

    preview_->SetEnabled(false);
    EXPECT_TRUE(Near(At(Draw(), Size * 0.25f, Size * 0.25f), Sky))
        << "no camera draws the picture, so the card shows nothing";
}

TEST_F(CameraPictureTest, ACaptureIsTheCamerasPictureOnAClearBackground) {
    EXPECT_EQ(engine().Service<CameraCapture>(), nullptr) << "nothing draws yet";
    {
        const FrameCapture provided(*renderer_, engine(), &assets_);
        CameraCapture* capture = engine().Service<CameraCapture>();
        ASSERT_EQ(capture, &provided);

        target_.Bind();
        const Result<Bitmap> picture = capture->Capture(*preview_, 48, 32);
        ASSERT_TRUE(picture) << picture.error();
        ASSERT_EQ(picture->width(), 48);
        ASSERT_EQ(picture->height(), 32);
        const Rgba8 middle = picture->Pixel(24, 16);
        EXPECT_TRUE(Near(middle, Red));
        EXPECT_EQ(middle.a, 255);
        EXPECT_EQ(picture->Pixel(0, 0).a, 0) << "no sky, no background";
        EXPECT_EQ(picture->Pixel(47, 31).a, 0);

        // The frame it was taken in goes on into the buffer and the viewport it had.
        renderer_->Render(engine(), &assets_, Size, Size);
        const Bitmap frame = target_.Read();
        EXPECT_TRUE(Near(At(frame, Size - 2.0f, Size - 2.0f), Sky));

        for (const int side : {0, -3, Camera::MaxTargetSize + 1}) {
            const Result<Bitmap> refused = capture->Capture(*preview_, side, 32);
            ASSERT_FALSE(refused);
            EXPECT_NE(refused.error().find("from 1 to 4096"), std::string::npos) << refused.error();
        }
    }
    EXPECT_EQ(engine().Service<CameraCapture>(), nullptr) << "gone with the renderer's capture";
}

}  // namespace
}  // namespace engine
