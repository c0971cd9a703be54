#include "game/level/yo_yo_ease.h"

#include "engine/core/transform.h"
#include "engine/reflect/component_builder.h"

namespace game {

using engine::Tweens;

void YoYoEase::Start() {
    // Owned by this component, so the sequence ends with the prop.
    seq =
        Tweens::Sequence(this)
            .Then(
                Tweens::LocalMove(transform(), axis, duration).Eased(easeType).Delayed(startDelay))
            .Then(Tweens::LocalMove(transform(), engine::Vector3(0.0f), duration)
                      .Eased(easeType)
                      .Delayed(endDelay))
            .Looped(-1, engine::LoopMode::Restart);
}

void YoYoEase::Describe(engine::ComponentBuilder<YoYoEase>& type) {
    type.Field("easeType", &YoYoEase::easeType)
        .Field("axis", &YoYoEase::axis)
        .Field("duration", &YoYoEase::duration)
        .Field("startDelay", &YoYoEase::startDelay)
        .Field("endDelay", &YoYoEase::endDelay);
}

}  // namespace game
