#pragma once

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace engine {

struct Bounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};
    bool Intersects(const Bounds& other) const;
};

// A 3D volume. While enabled on an active object it takes part in overlap detection; an overlap
// raises trigger entry when at least one of the two volumes is a trigger.
class Collider : public Component {
public:
    bool isTrigger = false;

    virtual Bounds WorldBounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

// An axis-aligned box in the object's space; in the world it covers the box of its turned corners.
class BoxCollider : public Collider {
public:
    Vector3 center{0.0f};
    Vector3 size{1.0f};

    Bounds WorldBounds() const override;
};

}  // namespace engine
