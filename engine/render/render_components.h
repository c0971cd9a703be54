#pragma once

#include <string>

#include "engine/core/result.h"

namespace engine {

class LoadContext;

// Checks a text field that names a picture ("Textures/Coin"; "" for none) as a picture path is
// checked, so that a sprite which does not load stops the start-up instead of drawing white.
Status CheckPicturePath(const std::string& path, LoadContext& context);

// Makes cameras, lights, mesh renderers, particle systems, world texts and sprites, and text
// outlines known to content. Called by the
// engine's own registration.
void RegisterRenderComponents();

}  // namespace engine
