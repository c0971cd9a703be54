#include "game/level/saturn.h"

#include "engine/core/transform.h"
#include "engine/reflect/component_builder.h"

namespace game {

using engine::Ease;
using engine::Tweens;

namespace {

// Divided by `speed` to give seconds: at speed 2 the glide takes 5 and the slam 1.
constexpr float MoveOutPace = 10.0f;
constexpr float SlamPace = 2.0f;

}  // namespace

void Saturn::Start() {
    engine::Transform* t = transform();
    seq =
        Tweens::Sequence(this)
            .Then(Tweens::LocalMove(t, MaxRange * axis, MoveOutPace / speed).Eased(Ease::InOutSine))
            .Then(Tweens::LocalMove(t, -MaxRange * axis, SlamPace / speed)
                      .Eased(Ease::Linear)
                      .WhenDone([this] { PlayHit(); }))
            .Looped(-1);
}

void Saturn::Describe(engine::ComponentBuilder<Saturn>& type) {
    engine::ComponentBuilder<Slammer> slammer = type.As<Slammer>();
    Slammer::Describe(slammer);
}

}  // namespace game
