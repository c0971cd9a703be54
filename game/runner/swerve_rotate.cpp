#include "game/runner/swerve_rotate.h"

#include "engine/math/mathf.h"
#include "engine/reflect/component_builder.h"
#include "game/runner/swerve_input.h"

namespace game {

void SwerveRotate::Awake() {
    swerveInput = GetComponent<SwerveInput>();
}

void SwerveRotate::Update() {
    const float direction = reverseMove ? -1.0f : 1.0f;
    const float moveX = swerveInput ? swerveInput->MoveX() : 0.0f;
    // With the defaults a 60 pixel drag gives -10 degrees, so a yaw of 100 would reach 90 and is
    // clamped to 95.
    swerveAmount = direction * moveX * swerveSpeed * SwerveInput::ReferenceFrameTime;
    engine::Vector3 euler = transform()->eulerAngles();
    euler.y = engine::Mathf::Clamp(euler.y + swerveAmount, minRange, maxRage);
    transform()->SetEulerAngles(euler);
}

void SwerveRotate::Describe(engine::ComponentBuilder<SwerveRotate>& type) {
    type.Field("maxRage", &SwerveRotate::maxRage)
        .Field("minRange", &SwerveRotate::minRange)
        .Field("swerveSpeed", &SwerveRotate::swerveSpeed)
        .Field("reverseMove", &SwerveRotate::reverseMove);
}

}  // namespace game
