/*
 * Answers scene queries by build index from the database's project list and has the database build
 * the chosen scene; both lookups check the index against SceneCount first.
 */
#include "engine/assets/content_scene_source.h"

#include "engine/assets/asset_database.h"

namespace engine {

// The class declares owned_ before database_, so owned_ already holds the database when get() is
// called.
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
    // Without a slash, rfind gives npos and npos + 1 wraps to 0, so "Level" comes back whole.
    return path.substr(path.rfind('/') + 1);
}

Result<std::vector<GameObject*>> ContentSceneSource::Build(World& world, int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        return Fail("there is no scene with build index " + std::to_string(buildIndex));
    }
    return database_->BuildScene(world,
                                 database_->project().scenes[static_cast<std::size_t>(buildIndex)]);
}

}  // namespace engine
