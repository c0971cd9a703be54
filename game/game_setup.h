#pragma once

#include <memory>
#include <string>

#include "engine/core/result.h"

namespace engine {
class Engine;
class AssetDatabase;
}  // namespace engine

namespace game {

// Makes an engine ready to play the game from a content folder: registers the components, opens
// and checks the content (every scene and template, so a bad file stops the game before it
// starts rather than in the middle of a level), declares the tags and layers and installs the
// scene build order. Gives the asset database, which must outlive the engine's use of it, or a
// message naming what is wrong.
engine::Result<std::unique_ptr<engine::AssetDatabase>> SetUpGame(engine::Engine& engine,
                                                                 const std::string& contentDir);

}  // namespace game
