#pragma once

#include <vector>

namespace engine {

class Camera;
class Component;
class Light;
class SpriteRenderer;
class Transform;
class World;
class WorldText;

// What a frame draws, found in one walk of the active objects, so that the camera lookup, the
// batches and the texts in the world do not each walk the whole scene. Components are told
// apart by their registered type, which costs a pointer compare where a cast per component
// would search the class hierarchy.
struct SceneView {
    // An object with a text or a sprite to show in the world (its first of each).
    struct Marker {
        Transform* at;
        WorldText* text;
        const SpriteRenderer* sprite;
    };

    // As `Camera::main` picks it.
    const Camera* camera = nullptr;
    // The first enabled light.
    const Light* light = nullptr;
    // Enabled mesh renderers and particle systems, in the order of the walk.
    std::vector<Component*> drawables;
    std::vector<Marker> markers;

    static SceneView Collect(const World& world);
};

}  // namespace engine
