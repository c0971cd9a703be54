#pragma once

namespace engine {

// Makes cameras, lights, mesh renderers, particle systems, world texts and sprites, and text
// outlines known to content. Called by the
// engine's own registration.
void RegisterRenderComponents();

}  // namespace engine
