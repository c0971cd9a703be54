#pragma once

#include "engine/render/camera_capture.h"

namespace engine {

class FrameRenderer;
class RenderAssets;
class World;

// The camera capture of a run that draws: pictures through its frame renderer. It is the
// world's CameraCapture service for as long as it lives.
class FrameCapture : public CameraCapture {
  public:
    FrameCapture(FrameRenderer& renderer, World& world, RenderAssets* assets);
    ~FrameCapture() override;
    FrameCapture(const FrameCapture&) = delete;
    FrameCapture& operator=(const FrameCapture&) = delete;

    Result<Bitmap> Capture(const Camera& camera, int width, int height) override;

  private:
    FrameRenderer& renderer_;
    World& world_;
    RenderAssets* assets_;
};

}  // namespace engine
