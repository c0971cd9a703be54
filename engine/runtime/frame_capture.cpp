/*
 * Stands as the world's CameraCapture service while it lives and hands requests to the frame
 * renderer, so renderer and world must both outlive it.
 */
#include "engine/runtime/frame_capture.h"

#include "engine/core/world.h"
#include "engine/runtime/frame_renderer.h"

namespace engine {

FrameCapture::FrameCapture(FrameRenderer& renderer, World& world, RenderAssets* assets)
    : renderer_(renderer), world_(world), assets_(assets) {
    world_.Provide<CameraCapture>(this);
}

FrameCapture::~FrameCapture() {
    // Leaves the world no pointer to a destroyed object.
    world_.Provide<CameraCapture>(nullptr);
}

Result<Bitmap> FrameCapture::Capture(const Camera& camera, int width, int height) {
    return renderer_.Capture(world_, assets_, camera, width, height);
}

}  // namespace engine
