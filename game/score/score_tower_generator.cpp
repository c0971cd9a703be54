/*
 * Builds a queue of blocks from the stored record and then reuses it as a ring, with yPosition
 * holding the centre height of the next block to place. Awake must run first, because it resets
 * that height and caches the palette sizes that GetColor divides by. After Start, the blocks
 * themselves drive the tower by calling CirculateQueue.
 */
#include "game/score/score_tower_generator.h"

#include <cmath>

#include "engine/core/assert.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "game/score/score_tower_block.h"
#include "game/score/score_tower_indicator.h"
#include "game/state/settings_keys.h"

namespace game {

using engine::Vector3;

namespace {

// Every recycled block takes the template's scale again, whatever pulse or look it had.
const Vector3 BlockScale(20.0f, 5.0f, 1.0f);

}  // namespace

void ScoreTowerGenerator::Awake() {
    if (!instance) {
        instance = this;
    }
    scoreBlocksQ.clear();
    yPosition = 2.5f;
    oddBoxColorsKeyCount = static_cast<int>(oddBoxColors.colorKeys.size());
    evenBoxColorsKeyCount = static_cast<int>(evenBoxColors.colorKeys.size());
}

void ScoreTowerGenerator::Start() {
    InitTower();
}

void ScoreTowerGenerator::InitTower() {
    const int highScore = engine::PlayerPrefs::GetInt(SettingsKeys::HighScore, -1);
    // With no record, -1 / 5 truncates to 0, giving 20 blocks and no match in the test below. A
    // record of 37 gives 7 + 20 = 27 blocks labelled 0 to 130, the one labelled 35 is marked, and
    // yPosition ends at 137.5.
    const int count = highScore / 5 + 20;
    for (int k = 0; k < count; ++k) {
        const int label = 5 * k;
        yPosition = static_cast<float>(label) + 2.5f;
        engine::GameObject* block = scoreBlock.Instantiate();
        if (block == nullptr) {
            return;
        }
        auto* look = block->GetComponent<ScoreTowerBlock>();
        CAKERUN_ASSERT(look != nullptr, "the score block template has no ScoreTowerBlock");
        if (k == 0) {
            look->playSFX = false;
        }
        look->SetLabel(label);
        block->transform()->SetParent(transform(), true);
        block->transform()->SetLocalPosition(Vector3(0.0f, yPosition, 0.0f));
        look->SetColor(GetColor(yPosition));
        if (label <= highScore && highScore < label + 5) {
            look->HighScoreUI();
            // HighScoreUI has painted the block yellow, so the palette colour is kept here for
            // NoramlUI to put back.
            look->originalColor = GetColor(yPosition);
        }
        yPosition += blockYSize;
        scoreBlocksQ.emplace_back(block);
    }
}

engine::Color ScoreTowerGenerator::GetColor(float y) const {
    const float label = y - 2.5f;
    const bool odd = std::fmod(label, 10.0f) != 0.0f;
    const engine::Gradient& palette = odd ? oddBoxColors : evenBoxColors;
    const int keys = odd ? oddBoxColorsKeyCount : evenBoxColorsKeyCount;
    CAKERUN_ASSERT(keys > 0, "a tower palette has no colour key");
    // A height of 137.5 gives label 135, which takes the odd palette and key 135 / 50 = 2, wrapped
    // by the number of keys.
    const int i = (static_cast<int>(label) / 50) % keys;
    return palette.colorKeys[static_cast<std::size_t>(i)].color;
}

void ScoreTowerGenerator::CirculateQueue() {
    const ScoreTowerIndicator* indicator = ScoreTowerIndicator::instance.Get();
    if (indicator == nullptr || indicator->transform()->localPosition().y < 50.0f ||
        scoreBlocksQ.empty()) {
        return;
    }
    const engine::Ref<engine::GameObject> lowest = scoreBlocksQ.front();
    scoreBlocksQ.pop_front();
    if (engine::GameObject* block = lowest.Get()) {
        engine::Transform* t = block->transform();
        t->SetLocalPosition(Vector3(0.0f, yPosition, 0.0f));
        auto* look = block->GetComponent<ScoreTowerBlock>();
        // Label and colour come from the same height as the position, so yPosition must not
        // advance until all three are set.
        look->SetLabel(static_cast<int>(yPosition - 2.5f));
        look->SetColor(GetColor(yPosition));
        t->SetLocalScale(BlockScale);
    }
    yPosition += blockYSize;
    scoreBlocksQ.push_back(lowest);
}

}  // namespace game
