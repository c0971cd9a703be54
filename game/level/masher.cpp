#include "game/level/masher.h"

#include "engine/core/transform.h"
#include "engine/reflect/component_builder.h"

namespace game {

using engine::Ease;
using engine::Tweens;
using engine::Vector3;

namespace {

constexpr float StartDelay = 0.1f;
constexpr float MoveOutPace = 10.0f;
constexpr float UnsquashPace = 4.0f;
constexpr float SlamPace = 2.0f;
constexpr float SquashPace = 2.0f;

}  // namespace

void Masher::Start() {
    engine::Transform* t = transform();
    seq = Tweens::Sequence(this)
              .Then(Tweens::LocalMove(t, MaxRange * axis, MoveOutPace / speed)
                        .Eased(Ease::OutSine)
                        .Delayed(StartDelay))
              .With(Tweens::Scale(t, Vector3(1.0f), UnsquashPace / speed).Eased(Ease::OutSine))
              .Then(Tweens::LocalMove(t, -MaxRange * axis, SlamPace / speed)
                        .Eased(Ease::Linear)
                        .WhenDone([this] { PlayHit(); }))
              .Then(Tweens::Scale(t, {1.3f, 0.7f, 1.3f}, SquashPace / speed).Eased(Ease::Linear))
              .Looped(-1);
}

void Masher::Describe(engine::ComponentBuilder<Masher>& type) {
    engine::ComponentBuilder<Slammer> slammer = type.As<Slammer>();
    Slammer::Describe(slammer);
}

}  // namespace game
