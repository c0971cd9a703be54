/*
 * Binds the scenery and prop-motion classes to the names content uses for them. Each Register call
 * names a component and each Field pairs a key with a public member, while private working state,
 * such as a phase or a cached material, gets no key. The names of the tween eases are registered
 * in the same function, ahead of the motion components.
 */
#include "game/level/level_components.h"

#include "engine/reflect/component_registry.h"
#include "engine/render/asset_path_codecs.h"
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
#include "game/tools/content_checks.h"

namespace game {

using engine::ComponentRegistry;
using engine::Ease;

// The two fields with a check are the palettes that EnvManager indexes by theme, modulo their
// size: with three textures, level 17 gives theme 17 / 5 = 3 and so texture 3 % 3 = 0.
void RegisterLevelComponents() {
    ComponentRegistry::Register<EnvManager>("EnvManager")
        .Field("roadMaterial", &EnvManager::roadMaterial)
        .Field("smallRoadMaterial", &EnvManager::smallRoadMaterial)
        .Field("miniRoadMaterial", &EnvManager::miniRoadMaterial)
        .Field("roadTextures", &EnvManager::roadTextures, CheckTextureList)
        .Field("backgroundColors", &EnvManager::backgroundColors, CheckPalette);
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

    // axis scales the swing for each Euler angle: a deflection of 30 with axis (0, 0, 1) swings z
    // between -30 and 30, while an axis left at zero holds the object at zero local rotation.
    ComponentRegistry::Register<Pendulum>("Pendulum")
        .Field("MaxAngleDeflection", &Pendulum::MaxAngleDeflection)
        .Field("SpeedOfPendulum", &Pendulum::SpeedOfPendulum)
        .Field("axis", &Pendulum::axis);
    ComponentRegistry::Register<Rotator>("Rotator").Field("speed", &Rotator::speed);
    ComponentRegistry::Register<RotatorX>("RotatorX")
        .Field("minSpeed", &RotatorX::minSpeed)
        .Field("maxSpeed", &RotatorX::maxSpeed)
        .Field("axis", &RotatorX::axis)
        .Field("randomizeDirection", &RotatorX::randomizeDirection);
    ComponentRegistry::Register<Yoyo>("Yoyo")
        .Field("MaxRange", &Yoyo::MaxRange)
        .Field("speed", &Yoyo::speed)
        .Field("axis", &Yoyo::axis)
        .Field("pause", &Yoyo::pause);
    ComponentRegistry::Register<YoYoEase>("YoYoEase")
        .Field("easeType", &YoYoEase::easeType)
        .Field("axis", &YoYoEase::axis)
        .Field("duration", &YoYoEase::duration)
        .Field("startDelay", &YoYoEase::startDelay)
        .Field("endDelay", &YoYoEase::endDelay);
    // Both values set the size of the path: at a steady 60 frames per second, range 0.1 and speed
    // 10 give a radius of about 0.1 / (10 / 60) = 0.6.
    ComponentRegistry::Register<Circulator>("Circulator")
        .Field("range", &Circulator::range)
        .Field("speed", &Circulator::speed);
    // It has no fields because its candidates are the object's own children, read in Start.
    ComponentRegistry::Register<RandomActive>("RandomActive");
    // The two intervals bound a single draw made in Awake, and that one wait separates all the
    // swaps. A materials list shorter than the renderer's slots cuts the slot count while it is
    // shown.
    ComponentRegistry::Register<ChangeMaterial>("ChangeMaterial")
        .Field("materials", &ChangeMaterial::materials)
        .Field("minInterval", &ChangeMaterial::minInterval)
        .Field("maxInterval", &ChangeMaterial::maxInterval);
    ComponentRegistry::Register<Head>("Head");
}

}  // namespace game
