#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace engine {

class PhysicsWorld;
struct WorldPlacement;

struct Bounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};
    // Touching counts as meeting.
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
};

// What a volume is made of in its object's space (a sphere keeps its radius in extent.x), which
// the physics step compares to tell that a volume has not changed since it was last placed.
struct ShapeParameters {
    Vector3 center{0.0f};
    Vector3 extent{0.0f};
    bool operator==(const ShapeParameters&) const = default;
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

    // Placed through the transform chain every physics step, so a volume follows its parents.
    WorldVolume WorldShape() const;
    Bounds WorldBounds() const { return WorldShape().bounds; }
    // The volume for its object's world placement.
    virtual WorldVolume ShapeAt(const WorldPlacement& placement) const = 0;
    virtual ShapeParameters Parameters() const = 0;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    std::uint32_t proxy_ = 0;
};

// An axis-aligned box in the object's space. In the world it covers the axis-aligned box of its
// turned corners: a turned box reaches a little further than itself, which suits trigger zones.
class BoxCollider final : public Collider {
  public:
    Vector3 center{0.0f};
    Vector3 size{1.0f};

    WorldVolume ShapeAt(const WorldPlacement& placement) const override;
    ShapeParameters Parameters() const override { return {center, size}; }
};

// A ball in the object's space. Its world radius grows with the largest axis of the object's
// world scale, so a squashed object keeps a round volume that still holds all of it.
class SphereCollider final : public Collider {
  public:
    Vector3 center{0.0f};
    float radius = 0.5f;

    WorldVolume ShapeAt(const WorldPlacement& placement) const override;
    ShapeParameters Parameters() const override { return {center, Vector3(radius, 0.0f, 0.0f)}; }
};

}  // namespace engine
