#pragma once

namespace engine {

// The interface's component types (rect transforms, canvases, texts, images, buttons with their
// click bindings) and the enums they use. Safe to call any number of times.
void RegisterUiComponents();

}  // namespace engine
