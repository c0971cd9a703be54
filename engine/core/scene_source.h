#pragma once

#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

// Where scenes come from: the content layer implements this over its build order file.
class SceneSource {
  public:
    virtual ~SceneSource() = default;
    virtual int SceneCount() const = 0;
    virtual std::string SceneName(int buildIndex) const = 0;
    // Builds the scene's root objects staged (no lifecycle calls yet). On failure, returns false
    // with one message naming what is wrong and leaves nothing behind.
    virtual bool Build(Engine& engine, int buildIndex, std::vector<GameObject*>& roots,
                       std::string& error) = 0;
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
