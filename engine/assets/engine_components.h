#pragma once

namespace engine {

// Registers the engine's own component types (colliders, interface elements) with their fields
// and the enums they use. Safe to call any number of times; AssetDatabase::Open calls it.
void RegisterEngineComponents();

}  // namespace engine
