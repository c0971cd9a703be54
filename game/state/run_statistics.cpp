#include "game/state/run_statistics.h"

#include "engine/core/tag_manager.h"
#include "engine/core/world.h"
#include "game/state/constant_params.h"

namespace game {

RunStatistics* RunStatistics::Current() {
    return engine::World::Current().Service<RunStatistics>();
}

void RunStatistics::LevelOpened(int sceneIndex, int level, int freeCakes) {
    *this = RunStatistics();
    sceneIndex_ = sceneIndex;
    level_ = level;
    freeCakes_ = freeCakes;
}

void RunStatistics::RunStarted(double time) {
    started_ = time;
}

void RunStatistics::CakeSold(int wealth) {
    ++sold_;
    soldWealth_ += wealth;
}

void RunStatistics::CakeLost(const std::string& cause) {
    ++lost_[cause];
}

void RunStatistics::CakeScattered(engine::GameObject& cake) {
    // A cake scattered, picked up and scattered again is still one cake out on the track.
    scattered_.emplace(cake.GetInstanceID(), engine::Ref<engine::GameObject>(&cake));
}

void RunStatistics::ReachedScoreBoard(double time, int cakes, int wealth, int income) {
    const int stacked = engine::LayerMask::NameToLayer(ConstantParams::CollectedCollectableLayer);
    int left = 0;
    for (const auto& [id, cake] : scattered_) {
        const engine::GameObject* object = cake.Get();
        left += object == nullptr || object->IsDestroyPending() || object->layer != stacked;
    }
    board_ = Board{time, cakes, wealth, income, left};
}

nlohmann::json RunStatistics::Report(const std::string& scene, int coins) const {
    nlohmann::json report;
    report["scene"] = scene;
    report["level"] = level_;
    report["freeCakesAtStart"] = freeCakes_;
    const bool timed = board_ && started_;
    report["secondsToScoreBoard"] = timed ? nlohmann::json(board_->time - *started_) : nullptr;
    report["cakesAtScoreBoard"] = board_ ? nlohmann::json(board_->cakes) : nullptr;
    report["wealthAtScoreBoard"] = board_ ? nlohmann::json(board_->wealth) : nullptr;
    report["income"] = board_ ? board_->income : 0;
    report["coins"] = coins;
    nlohmann::json lost = nlohmann::json::object();
    lost["sold"] = sold_;
    for (const auto& [cause, count] : lost_) {
        lost[cause] = count;
    }
    report["cakesLost"] = lost;
    report["soldWealth"] = soldWealth_;
    report["scattered"] = scattered_.size();
    report["scatteredNotPickedUp"] =
        board_ ? nlohmann::json(board_->scatteredLeft) : nlohmann::json(nullptr);
    return report;
}

}  // namespace game
