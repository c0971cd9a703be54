#include "engine/assets/content_scene_source.h"

#include "engine/assets/asset_database.h"

namespace engine {

ContentSceneSource::ContentSceneSource(std::unique_ptr<AssetDatabase> database)
    : owned_(std::move(database)), database_(owned_.get()) {}

ContentSceneSource::~ContentSceneSource() = default;

int ContentSceneSource::SceneCount() const {
    return static_cast<int>(database_->project().scenes.size());
}

std::string ContentSceneSource::SceneName(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        return {};
    }
    const std::string& path = database_->project().scenes[static_cast<std::size_t>(buildIndex)];
    return path.substr(path.rfind('/') + 1);
}

bool ContentSceneSource::Build(Engine& engine, int buildIndex, std::vector<GameObject*>& roots,
                               std::string& error) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        error = "there is no scene with build index " + std::to_string(buildIndex);
        return false;
    }
    return database_->BuildScene(
        engine, database_->project().scenes[static_cast<std::size_t>(buildIndex)], roots, error);
}

}  // namespace engine
