#pragma once

#include "engine/core/result.h"
#include "engine/render/bitmap.h"

namespace engine {

class Camera;

// Takes a camera's picture at once, for tools that photograph models (icons). The runtime
// provides one as a world service (`World::Current().Service<CameraCapture>()`) where a
// renderer is up; a headless run has none.
class CameraCapture {
  public:
    virtual ~CameraCapture() = default;

    // What `camera` sees now, through its culling mask and on its background with the
    // background's alpha kept, `width` x `height` pixels (1 to Camera::MaxTargetSize), top row
    // first. Fails on a size outside that range or when the picture cannot be made.
    virtual Result<Bitmap> Capture(const Camera& camera, int width, int height) = 0;
};

}  // namespace engine
