#pragma once

#include <string>
#include <vector>

#include "engine/core/result.h"

namespace engine {

class GameObject;
class World;

// Where scenes come from: the content layer implements this over its build order file.
class SceneSource {
  public:
    virtual ~SceneSource() = default;
    virtual int SceneCount() const = 0;
    virtual std::string SceneName(int buildIndex) const = 0;
    // Builds the scene's root objects staged (no lifecycle calls yet). A failure names what is
    // wrong in one message and leaves nothing behind.
    virtual Result<std::vector<GameObject*>> Build(World& world, int buildIndex) = 0;
};

struct Scene {
    int buildIndex = -1;
    std::string name;
    int handle = -1;
};

// The level designers' view of scene loading. A load replaces the active scene at the start of
// the next frame; objects marked to survive loads stay.
class SceneManager {
  public:
    static void LoadScene(int buildIndex);
    static Scene GetActiveScene();
    static int sceneCountInBuildSettings();
};

}  // namespace engine
