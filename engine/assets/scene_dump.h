#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class World;

// Every live object of the engine, depth first from its root objects, for tests, bug reports and
// comparing runs:
//   { "scene": {"name": "Level", "buildIndex": 2},
//     "objects": [ { "name", "path", "tag", "layer", "active", "activeInHierarchy",
//                    "position", "localPosition", "eulerAngles", "localEulerAngles",
//                    "localScale", "parent", "siblingIndex",
//                    "components": [ {"type", "enabled", "fields": {...}} ] } ] }
// Fields are the registered ones, written as content spells them (references as the path of
// the object referred to). The transform is left out of "components": the placement above is it.
// Objects waiting to be destroyed are left out.
nlohmann::json DumpScene(const World& world);

}  // namespace engine
