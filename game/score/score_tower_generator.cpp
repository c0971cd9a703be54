#include "game/score/score_tower_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/assert.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/reflect/component_builder.h"
#include "engine/reflect/load_context.h"
#include "engine/render/camera.h"
#include "game/score/score_tower_block.h"
#include "game/score/score_tower_indicator.h"
#include "game/state/settings_keys.h"
#include "game/tools/content_checks.h"

namespace game {

using engine::Fail;
using engine::LoadContext;
using engine::Status;
using engine::Vector3;

namespace {

constexpr long long BlockUnits = 5;

long long BuiltCount(const std::deque<engine::Ref<engine::GameObject>>& blocks) {
    return static_cast<long long>(blocks.size());
}

Status CheckScoreBlock(const engine::TemplateRef& block, LoadContext& context) {
    if (block.empty()) {
        return Fail("the path of a score block template");
    }
    return context.CheckTemplateRoot(block.path, "ScoreTowerBlock");
}

}  // namespace

void ScoreTowerGenerator::Awake() {
    instance.Claim(*this);
    scoreBlocksQ.clear();
    lowestLabel = 0;
    topLabel = 0;
    builtFrom = 0;
    recordLabel = -1;
    recordStands = true;
    oddBoxColorsKeyCount = static_cast<int>(oddBoxColors.colorKeys.size());
    evenBoxColorsKeyCount = static_cast<int>(evenBoxColors.colorKeys.size());
}

void ScoreTowerGenerator::OnDestroy() {
    instance.Release(*this);
}

void ScoreTowerGenerator::Start() {
    InitTower();
}

void ScoreTowerGenerator::InitTower() {
    const int highScore = engine::PlayerPrefs::GetInt(SettingsKeys::HighScore, -1);
    // In long long: the stored record may be anything up to INT_MAX, and the tower stands a
    // hundred units above it.
    const long long count = std::max(0LL, static_cast<long long>(highScore) / BlockUnits + 20);
    topLabel = count * BlockUnits;
    recordLabel = highScore >= 0 ? highScore / BlockUnits * BlockUnits : -1;
    for (long long k = 0; k < std::min<long long>(count, MaxBlocks); ++k) {
        engine::GameObject* block = scoreBlock.Instantiate();
        if (block == nullptr) {
            return;
        }
        auto* look = block->GetComponent<ScoreTowerBlock>();
        CAKERUN_ASSERT(look != nullptr, "the score block template has no ScoreTowerBlock");
        if (k == 0) {
            look->playSFX = false;
        }
        block->transform()->SetParent(transform(), true);
        scoreBlocksQ.emplace_back(block);
        Place(scoreBlocksQ.back(), BlockUnits * k);
    }
}

void ScoreTowerGenerator::Place(const engine::Ref<engine::GameObject>& block, long long label) {
    if (engine::GameObject* object = block.Get()) {
        object->GetComponent<ScoreTowerBlock>()->MoveTo(label,
                                                        GetColor(static_cast<float>(label) + 2.5f),
                                                        recordStands && label == recordLabel);
    }
}

engine::Color ScoreTowerGenerator::GetColor(float y) const {
    const float label = y - 2.5f;
    const bool odd = std::fmod(label, 10.0f) != 0.0f;
    const engine::Gradient& palette = odd ? oddBoxColors : evenBoxColors;
    const int keys = odd ? oddBoxColorsKeyCount : evenBoxColorsKeyCount;
    CAKERUN_ASSERT(keys > 0, "a tower palette has no colour key");
    const int i = static_cast<int>(static_cast<long long>(label) / 50 % keys);
    return palette.colorKeys[static_cast<std::size_t>(i)].color;
}

void ScoreTowerGenerator::CirculateQueue() {
    const ScoreTowerIndicator* indicator = ScoreTowerIndicator::instance.Get();
    if (indicator == nullptr || indicator->transform()->localPosition().y < 50.0f ||
        scoreBlocksQ.empty()) {
        return;
    }
    lowestLabel += BlockUnits;
    topLabel += BlockUnits;
    BuildFrom(WantedFirstLabel());
}

void ScoreTowerGenerator::LateUpdate() {
    if (!scoreBlocksQ.empty()) {
        BuildFrom(WantedFirstLabel());
    }
}

long long ScoreTowerGenerator::WantedFirstLabel() const {
    const long long room = topLabel - BuiltCount(scoreBlocksQ) * BlockUnits;
    if (room <= lowestLabel) {
        return lowestLabel;  // the whole tower is built
    }
    // The camera follows the indicator up the climb a little behind it, so what it sees holds
    // the blocks the indicator enters; without a camera, the indicator's own place.
    float seen = 0.0f;
    if (const engine::Camera* camera = engine::Camera::main(engine::World::Current())) {
        seen = transform()->InverseTransformPoint(camera->transform()->position()).y;
    } else if (const ScoreTowerIndicator* indicator = ScoreTowerIndicator::instance.Get()) {
        seen = indicator->transform()->localPosition().y;
    }
    const double below = std::floor((static_cast<double>(seen) - BuiltBelow) / BlockUnits);
    const long long wanted = static_cast<long long>(std::clamp(
        below * BlockUnits, static_cast<double>(lowestLabel), static_cast<double>(room)));
    return wanted / BlockUnits * BlockUnits;
}

void ScoreTowerGenerator::BuildFrom(long long first) {
    const long long built = BuiltCount(scoreBlocksQ);
    if (first == builtFrom) {
        return;
    }
    if (std::llabs(first - builtFrom) >= built * BlockUnits) {
        // Far from where it stood (the camera gone to a record far above): all of it anew.
        builtFrom = first;
        for (long long k = 0; k < built; ++k) {
            Place(scoreBlocksQ[static_cast<std::size_t>(k)], first + BlockUnits * k);
        }
        return;
    }
    while (builtFrom < first) {
        const engine::Ref<engine::GameObject> lowest = scoreBlocksQ.front();
        scoreBlocksQ.pop_front();
        Place(lowest, builtFrom + built * BlockUnits);
        scoreBlocksQ.push_back(lowest);
        builtFrom += BlockUnits;
    }
    while (builtFrom > first) {
        const engine::Ref<engine::GameObject> highest = scoreBlocksQ.back();
        scoreBlocksQ.pop_back();
        builtFrom -= BlockUnits;
        Place(highest, builtFrom);
        scoreBlocksQ.push_front(highest);
    }
}

void ScoreTowerGenerator::Describe(engine::ComponentBuilder<ScoreTowerGenerator>& type) {
    type.Field("scoreBlock", &ScoreTowerGenerator::scoreBlock, CheckScoreBlock)
        .Field("evenBoxColors", &ScoreTowerGenerator::evenBoxColors, CheckPalette)
        .Field("oddBoxColors", &ScoreTowerGenerator::oddBoxColors, CheckPalette)
        .State("lastBlock", &ScoreTowerGenerator::lastBlock);
}

}  // namespace game
