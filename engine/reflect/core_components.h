#pragma once

namespace engine {

// Core's own component types (the transform), which core cannot register itself: the registry
// sits above it. Safe to call any number of times.
void RegisterCoreComponents();

}  // namespace engine
