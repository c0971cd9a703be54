#pragma once

#include <vector>

namespace engine {

class Camera;
class Component;
class Light;
class OccluderFade;
class SpriteRenderer;
class Transform;
class World;
class WorldText;

// What a frame draws, found in one walk of the active objects, so that the camera lookup, the
// batches and the texts in the world do not each walk the whole scene. Components are told
// apart as GetComponent tells them, by their registered types (ComponentType::Derives), which
// costs a compare or two loads where a cast per component would search the class hierarchy. Each
// item keeps its object's layer, so that every camera of the frame (the main one and those drawing
// into pictures) takes its share of the one walk.
struct SceneView {
    // A mesh renderer or a particle system.
    struct Drawable {
        Component* component;
        int layer;
        // The nearest enabled one on its object or above it, if any.
        const OccluderFade* fade = nullptr;
    };
    // An object with a text or a sprite to show in the world (its first of each).
    struct Marker {
        Transform* at;
        WorldText* text;
        const SpriteRenderer* sprite;
        int layer;
        const OccluderFade* fade = nullptr;
    };

    // As `Camera::main` picks it, from every enabled camera of the walk.
    const Camera* camera = nullptr;
    std::vector<Camera*> cameras;
    // Enabled cameras with a target texture, in the order of the walk.
    std::vector<const Camera*> targetCameras;
    // The first enabled light.
    const Light* light = nullptr;
    // Enabled mesh renderers and particle systems, in the order of the walk.
    std::vector<Drawable> drawables;
    std::vector<Marker> markers;

    static SceneView Collect(const World& world);
    // Walks the world again into this view, keeping its lists' room from the last frame.
    void Recollect(const World& world);

    // What `camera`'s culling mask lets it see: this view itself when the mask takes every
    // layer, else `scratch` filled with the items on its layers (the cameras and the light
    // stay).
    const SceneView& SeenBy(const Camera& camera, SceneView& scratch) const;
};

}  // namespace engine
