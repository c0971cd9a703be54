#pragma once

namespace engine {

// Registers every engine module's component types with their fields and the enums they use,
// so that content can name them. Safe to call any number of times; each engine calls it.
void RegisterEngineComponents();

}  // namespace engine
