#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_source.h"

namespace engine {

class AssetDatabase;

// The scenes of the content's build order (project.json "scenes"), for World::SetSceneSource.
// A scene's name is the last part of its path: "Scenes/Level" is "Level".
class ContentSceneSource : public SceneSource {
  public:
    // The database must outlive this source.
    explicit ContentSceneSource(AssetDatabase& database) : database_(&database) {}
    // Owns the database, so that it lives as long as the engine that holds this source.
    explicit ContentSceneSource(std::unique_ptr<AssetDatabase> database);
    ~ContentSceneSource() override;

    int SceneCount() const override;
    std::string SceneName(int buildIndex) const override;
    Result<std::vector<GameObject*>> Build(World& world, int buildIndex) override;

    AssetDatabase& database() const { return *database_; }

  private:
    std::unique_ptr<AssetDatabase> owned_;
    AssetDatabase* database_;
};

}  // namespace engine
