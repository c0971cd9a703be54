#include "game/level/level_components.h"

#include "engine/reflect/component_registry.h"
#include "engine/tween/ease.h"
#include "game/level/change_material.h"
#include "game/level/circulator.h"
#include "game/level/env_manager.h"
#include "game/level/head.h"
#include "game/level/pendulum.h"
#include "game/level/random_active.h"
#include "game/level/rotator.h"
#include "game/level/rotator_x.h"
#include "game/level/yo_yo_ease.h"
#include "game/level/yoyo.h"

namespace game {

using engine::ComponentRegistry;
using engine::Ease;

void RegisterLevelComponents() {
    ComponentRegistry::Register<EnvManager>("EnvManager");
    // Designers pick eases by their standard names.
    ComponentRegistry::RegisterEnum<Ease>({
        {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
        {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
        {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
        {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
        {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
        {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
        {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
        {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
        {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
        {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
        {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce},
    });

    ComponentRegistry::Register<Pendulum>("Pendulum");
    ComponentRegistry::Register<Rotator>("Rotator");
    ComponentRegistry::Register<RotatorX>("RotatorX");
    ComponentRegistry::Register<Yoyo>("Yoyo");
    ComponentRegistry::Register<YoYoEase>("YoYoEase");
    ComponentRegistry::Register<Circulator>("Circulator");
    ComponentRegistry::Register<RandomActive>("RandomActive");
    ComponentRegistry::Register<ChangeMaterial>("ChangeMaterial");
    ComponentRegistry::Register<Head>("Head");
}

}  // namespace game
