#include "game/runner/camera_follow.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/reflect/component_builder.h"
#include "game/score/score_tower_indicator.h"
#include "game/stack/collector.h"
#include "game/state/constant_params.h"
#include "game/state/game_manager.h"

namespace game {

using engine::Mathf;

namespace {

// Searches depth first, testing an object before its children. An inactive object hides its whole
// subtree, so a tagged child below it is not found.
engine::GameObject* FirstTagged(engine::GameObject* object, const char* tag) {
    if (!object->activeInHierarchy()) {
        return nullptr;
    }
    if (object->CompareTag(tag)) {
        return object;
    }
    engine::Transform* t = object->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        if (engine::GameObject* found = FirstTagged(t->GetChild(i)->gameObject(), tag)) {
            return found;
        }
    }
    return nullptr;
}

engine::GameObject* FindWithTag(const char* tag) {
    for (engine::GameObject* root : engine::World::Current().RootObjects()) {
        if (engine::GameObject* found = FirstTagged(root, tag)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void CameraFollow::Awake() {
    instance.Claim(*this);
    if (Collector* collector = engine::World::Current().FindObjectOfType<Collector>()) {
        XFollowObject = collector->gameObject();
    }
    player = FindWithTag(ConstantParams::PlayerTag);
    if (player) {
        offset = player->transform()->position() - transform()->position();
    }
}

void CameraFollow::OnDestroy() {
    instance.Release(*this);
}

void CameraFollow::LateUpdate() {
    const GameManager* manager = GameManager::instance.Get();
    if (manager == nullptr || manager->endLevel || manager->showingHighScore) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    engine::Transform* self = transform();
    const engine::Vector3 p = self->position();
    yPosition = p.y;
    if (manager->stopMainContainer) {
        // A level without a tower holds the camera's height.
        if (const ScoreTowerIndicator* indicator = ScoreTowerIndicator::instance.Get();
            indicator != nullptr && indicator->cameraPos) {
            // Closes a share of the remaining gap each frame: with dt 0.02 that is 16 percent.
            yPosition = Mathf::Lerp(p.y, indicator->cameraPos->position().y, dt * 8.0f);
        }
        xRotation = Mathf::LerpAngle(self->eulerAngles().x, treeScoreXRotation, dt * 2.0f);
        self->SetEulerAngles(engine::Vector3(xRotation, 0.0f, 0.0f));
    } else {
        // Without a hand to follow there is nothing to aim at sideways but where it already is.
        float targetX = XFollowObject ? XFollowObject->transform()->position().x : p.x;
        // On the score board the hand no longer matters; the camera eases to the middle of the
        // track.
        if (manager->scoreBoardStarted) {
            targetX = 0.0f;
        }
        xPosition = Mathf::Lerp(p.x, targetX, moveXSpeed * dt);
    }
    // While `stopCamera` is set, depth stays at the last stored value, but height and x can still
    // change.
    if (!manager->stopCamera && player) {
        zPosition = player->transform()->position().z - offset.z;
    }
    self->SetPosition(engine::Vector3(xPosition, yPosition, zPosition));
}

void CameraFollow::Describe(engine::ComponentBuilder<CameraFollow>& type) {
    type.Field("moveXSpeed", &CameraFollow::moveXSpeed);
}

}  // namespace game
