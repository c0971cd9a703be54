#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "game/tools/stack_view.h"
#include "game/tools/track_layout.h"

namespace engine {
class Collider;
class Component;
class World;
}  // namespace engine

namespace game {

// Reads the open level through the game's component types (never the objects' names): the
// gates and what they would give the stack, the sell gates, the obstacles and holes, the free
// cakes, and the stack itself. Moving obstacles are watched every frame, so that their paths can
// be foreseen.
class LayoutReader {
  public:
    // Forgets the level: the next Read finds everything anew.
    void Reset();
    // Records where the moving obstacles are at game time `time`; call once per frame.
    void Watch(const engine::World& world, double time);
    // The level's road as it stands now, its gates valued for the cakes on the stack.
    const TrackLayout& Read(const engine::World& world);
    // The stack and the hand now; false when the level has none.
    bool ReadStack(double time, StackView& view) const;

  private:
    struct Watched {
        FeatureKind kind;
        engine::Ref<engine::Collider> volume;
        engine::Ref<engine::Component> source;
        int mover = -1;
    };
    struct Mover {
        engine::Ref<engine::Collider> volume;
        int path = -1;
    };

    void Find(const engine::World& world);
    void Take(const engine::Component& component);
    int MoverFor(const engine::Collider& volume);

    std::uint64_t stamp_ = 0;
    std::vector<Watched> watched_;
    std::vector<Mover> moving_;
    TrackLayout layout_;
};

}  // namespace game
