#pragma once

#include <vector>

#include "engine/core/object.h"
#include "game/tools/stack_view.h"
#include "game/tools/track_layout.h"

namespace engine {
class Collider;
class Component;
class Transform;
class World;
}  // namespace engine

namespace game {

// Reads the open level through the game's component types (never the objects' names): the
// gates and what they would give the stack, the sell gates, the obstacles and holes, the free
// cakes, and the stack itself. The level is searched once, as it opens: after that only cakes
// come and go (scattered from the stack onto the road, taken up again), so a read looks at the
// features found then and at the cakes lying among the roots. Moving obstacles are watched every
// frame, so that their paths can be foreseen.
class LayoutReader {
  public:
    // Forgets the level: the next Watch searches it anew.
    void Reset();
    // Records where the moving obstacles are at game time `time`; call once per frame.
    void Watch(const engine::World& world, double time);
    // The level's road as it stands now, its gates valued for the cakes on the stack; those that
    // end before `from`, which the stack has left behind, are worth nothing.
    const TrackLayout& Read(const engine::World& world, float from);
    // The stack and the hand now; false when the level has none.
    bool ReadStack(double time, StackView& view) const;

  private:
    struct Watched {
        FeatureKind kind;
        engine::Ref<engine::Collider> volume;
        engine::Ref<engine::Component> source;
        int mover = -1;
        // Where a free cake lay when the level opened; it counts there only while it lies there.
        engine::Ref<engine::Transform> place;
    };
    struct Mover {
        engine::Ref<engine::Collider> volume;
        int path = -1;
    };

    void Find(const engine::World& world);
    void Take(const engine::Component& component);
    int MoverFor(const engine::Collider& volume);
    // What a search of the whole level would find now, in its order.
    void Present(const engine::World& world, std::vector<const Watched*>& found);

    bool searched_ = false;
    std::vector<Watched> watched_;
    // The cakes lying among the roots at the last read.
    std::vector<Watched> loose_;
    std::vector<Mover> moving_;
    TrackLayout layout_;
};

}  // namespace game
