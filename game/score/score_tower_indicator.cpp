#include "game/score/score_tower_indicator.h"

#include <charconv>
#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/reflect/component_builder.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/runner/camera_manager.h"
#include "game/score/score_payout.h"
#include "game/score/score_tower_block.h"
#include "game/score/score_tower_generator.h"
#include "game/stack/base_collectable.h"
#include "game/stack/main_container.h"
#include "game/state/constant_params.h"
#include "game/state/game_manager.h"
#include "game/state/money.h"
#include "game/state/settings_keys.h"
#include "game/ui/ui_manager.h"

namespace game {

using engine::PlayerPrefs;
using engine::WaitForSeconds;

namespace {

// The shortest text that reads back as the same float ("12", "2.5"), as a float prints by
// default.
std::string FloatText(float value) {
    char buffer[32];
    // to_chars writes no terminating null, so the string is built from the returned end pointer.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

}  // namespace

void ScoreTowerIndicator::Awake() {
    instance.Claim(*this);
}

void ScoreTowerIndicator::OnDestroy() {
    instance.Release(*this);
}

void ScoreTowerIndicator::OnTriggerEnter(engine::Collider& other) {
    GameManager* manager = GameManager::instance.Get();
    if (manager == nullptr) {
        return;
    }
    if (other.CompareTag(ConstantParams::CollectableTag)) {
        // A cake that no box took, still ahead of the hand.
        auto* cake = other.GetComponent<BaseCollectable>();
        const int w = cake != nullptr ? cake->wealth : 0;
        // The cake's wealth is added to the last entry of ScoreValues, which must therefore not be
        // empty; a tagged object without a BaseCollectable counts as 0 wealth.
        PayOut(transform()->position(), SaturatingAdd(w, manager->ScoreValues.back()));
        Destroy(other.gameObject());
    } else if (other.CompareTag(ConstantParams::PlayerTag)) {
        if (MainContainer* container = MainContainer::instance.Get()) {
            container->HandReachMoney(transform());
        }
        manager->stopMainContainer = true;
        // One coin of income is one unit of climb, the same scale as the block labels.
        MoveTo(static_cast<float>(manager->TotalIncome));
    }
}

void ScoreTowerIndicator::MoveTo(float destination) {
    engine::Transform* self = transform();
    const float y0 = self->localPosition().y;
    // The developer's trace of each climb: the distance, then where it starts, run together.
    engine::Log::Info("MOVE TO: %s%s", FloatText(destination).c_str(), FloatText(y0).c_str());
    // An income of 0 still starts the tween, towards the height it already has, so the level ends
    // by the same path.
    engine::Tweens::LocalMoveY(self, y0 + destination, 2.0f)
        .Eased(engine::Ease::InOutSine)
        .Delayed(1.0f)
        .WhenDone([this] { StartCoroutine(_EndLevel()); });
}

engine::Routine ScoreTowerIndicator::_EndLevel() {
    bool newHS = false;
    co_await WaitForSeconds(1.0f);
    GameManager* manager = GameManager::instance.Get();
    const int income = manager != nullptr ? manager->TotalIncome : 0;
    // The tower reads the income; what the boxes and the cakes that reached here did not pay of
    // it (the sold cakes' worth, the board's bonus) is paid now, before the panel shows it.
    if (manager != nullptr && manager->UnpaidIncome() > 0) {
        PayOut(transform()->position(), manager->UnpaidIncome());
    }
    if (PlayerPrefs::GetInt(SettingsKeys::HighScore, 0) < income) {
        newHS = true;
        PlayerPrefs::SetInt(SettingsKeys::HighScore, income);
        const ScoreTowerGenerator* tower = ScoreTowerGenerator::instance.Get();
        if (tower != nullptr && tower->lastBlock) {
            if (auto* block = tower->lastBlock->GetComponent<ScoreTowerBlock>()) {
                block->HighScoreUI();
            }
        }
    }
    if (income >= 1) {
        if (CameraManager* cameras = CameraManager::instance.Get()) {
            cameras->PlayEndLevelParticle();
        }
        co_await WaitForSeconds(2.5f);
    }
    if (!newHS) {
        if (manager != nullptr) {
            manager->showingHighScore = true;
        }
        // The standing record, seen from a little above.
        if (engine::Camera* camera = engine::Camera::main(engine::World::Current())) {
            const float record =
                static_cast<float>(PlayerPrefs::GetInt(SettingsKeys::HighScore, 0));
            engine::Tweens::LocalMoveY(camera->transform(), record + 15.0f, 1.5f)
                .Eased(engine::Ease::InOutSine);
        }
        co_await WaitForSeconds(3.5f);
    }
    if (UIManager* hud = UIManager::instance.Get()) {
        hud->ShowEndLevelPopup();
    }
}

void ScoreTowerIndicator::Describe(engine::ComponentBuilder<ScoreTowerIndicator>& type) {
    type.Field("cameraPos", &ScoreTowerIndicator::cameraPos).Requires({"BoxCollider"});
}

}  // namespace game
