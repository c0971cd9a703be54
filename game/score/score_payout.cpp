#include "game/score/score_payout.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/audio/audio_manager.h"
#include "game/state/game_manager.h"
#include "game/ui/ui_manager.h"

namespace game {

void PayOut(const engine::Vector3& worldPosition, int coins) {
    GameManager* manager = GameManager::instance.Get();
    const int paid = manager != nullptr ? manager->PayIncome(coins, 0.1f) : 0;
    engine::World& world = engine::World::Current();
    UIManager* hud = UIManager::instance.Get();
    if (const engine::Camera* camera = engine::Camera::main(world);
        camera != nullptr && hud && paid > 0) {
        const engine::Vector3 screen =
            camera->WorldToScreenPoint(worldPosition, static_cast<float>(world.screenWidth()),
                                       static_cast<float>(world.screenHeight()));
        hud->IncomeEffect(engine::Vector2(screen.x, screen.y), hud->moneyPrefab, 5, 1.0f);
    }
    if (AudioManager* audio = AudioManager::Instance.Get()) {
        audio->PlaySFX(audio->scoreBoard);
    }
}

}  // namespace game
