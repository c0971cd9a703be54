#pragma once

namespace game {

// Makes the tools' components (the icon maker and its helpers) known to content. Safe to call
// more than once.
void RegisterToolsComponents();

}  // namespace game
