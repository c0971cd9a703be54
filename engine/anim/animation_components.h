#pragma once

namespace engine {

// Makes Animator and Animation known to content, with their clip paths checked as content loads.
// Called by the engine's own registration.
void RegisterAnimationComponents();

}  // namespace engine
