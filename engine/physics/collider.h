#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace engine {

class PhysicsWorld;

struct Bounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};
    bool Intersects(const Bounds& other) const;
};

// Where a volume lies in the world, as the overlap tests see it: a sphere (radius >= 0 around
// centre) or, for every other shape, its world bounds themselves.
struct WorldVolume {
    Bounds bounds;
    Vector3 center{0.0f};
    float radius = -1.0f;

    bool IsSphere() const { return radius >= 0.0f; }
    bool Overlaps(const WorldVolume& other) const;
};

// A 3D volume. While enabled on an active object it takes part in overlap detection; an overlap
// raises trigger entry when at least one of the two volumes is a trigger. Volumes never push each
// other apart: the game only needs to know when they meet, so there is no collision response.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;

    // Read from the transform chain every physics step, so a volume follows its parents.
    virtual WorldVolume WorldShape() const = 0;
    Bounds WorldBounds() const { return WorldShape().bounds; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    std::uint32_t proxy_ = 0;
};

// An axis-aligned box in the object's space. In the world it covers the axis-aligned box of its
// turned corners: a turned box reaches a little further than itself, which suits trigger zones.
class BoxCollider : public Collider {
public:
    Vector3 center{0.0f};
    Vector3 size{1.0f};

    WorldVolume WorldShape() const override;
};

// A ball in the object's space. Its world radius grows with the largest axis of the object's
// world scale, so a squashed object keeps a round volume that still holds all of it.
class SphereCollider : public Collider {
public:
    Vector3 center{0.0f};
    float radius = 0.5f;

    WorldVolume WorldShape() const override;
};

}  // namespace engine
