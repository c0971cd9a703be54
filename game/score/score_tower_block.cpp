#include "game/score/score_tower_block.h"

#include <string>

#include "engine/core/transform.h"
#include "engine/reflect/component_builder.h"
#include "engine/tween/tween.h"
#include "game/audio/audio_manager.h"
#include "game/score/score_tower_generator.h"
#include "game/state/constant_params.h"

namespace game {

using engine::Vector3;

void ScoreTowerBlock::Awake() {
    mesh = GetComponent<engine::MeshRenderer>();
    // Taken before a pulse or the record look widens the block, since both later restore this
    // value.
    originalScale = transform()->localScale();
}

void ScoreTowerBlock::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(ConstantParams::ScoreTowerIndicatorTag)) {
        return;
    }
    ScoreTowerGenerator* tower = ScoreTowerGenerator::instance.Get();
    if (isHighScore) {
        NoramlUI();
        if (tower != nullptr) {
            tower->PassRecord();
        }
    }
    if (tower != nullptr) {
        tower->lastBlock = gameObject();
    }
    StartCoroutine(_TwoWayAnimation(transform()));
    if (tower != nullptr) {
        tower->CirculateQueue();
    }
    if (playSFX) {
        if (AudioManager* audio = AudioManager::Instance.Get()) {
            audio->PlaySFX(audio->sellGate);
        }
    }
}

// Widths derive from originalScale, not the current scale, so repeated pulses do not add up: a
// width of 20 goes to 24 and back to 20, in 0.6 seconds overall.
engine::Routine ScoreTowerBlock::_TwoWayAnimation(engine::Ref<engine::Transform> dTrans) {
    // Wider only: the block's height and depth are the tower's units.
    engine::Tweens::Scale(dTrans.Get(),
                          Vector3(1.2f * originalScale.x, originalScale.y, originalScale.z),
                          scaleAnimDuration);
    co_await scaleAnimDurationWfs;
    engine::Tweens::Scale(dTrans.Get(), originalScale, scaleAnimDuration);
}

void ScoreTowerBlock::HighScoreUI() {
    isHighScore = true;
    const Vector3 scale = transform()->localScale();
    transform()->SetLocalScale(Vector3(1.2f * scale.x, scale.y, scale.z));
    SetColor(engine::Color{1.0f, 1.0f, 0.0f, 1.0f});
    if (engine::WorldText* marker = highScoreText.Get()) {
        marker->gameObject()->SetActive(true);
    }
}

void ScoreTowerBlock::NoramlUI() {
    // isHighScore stays: a block that has shown the record once is never marked again by entry.
    transform()->SetLocalScale(originalScale);
    SetColor(originalColor);
    if (engine::WorldText* marker = highScoreText.Get()) {
        marker->gameObject()->SetActive(false);
    }
}

engine::WorldText* ScoreTowerBlock::Label() const {
    for (engine::WorldText* text : GetComponentsInChildren<engine::WorldText>(true)) {
        // Skipping the marker keeps SetLabel from overwriting the record text with a number.
        if (text != highScoreText.Get()) {
            return text;
        }
    }
    return nullptr;
}

void ScoreTowerBlock::MoveTo(long long label, const engine::Color& color, bool record) {
    if (isHighScore) {
        NoramlUI();
        isHighScore = false;
    }
    transform()->SetLocalPosition(Vector3(0.0f, static_cast<float>(label) + 2.5f, 0.0f));
    SetLabel(label);
    SetColor(color);
    transform()->SetLocalScale(originalScale);
    if (record) {
        originalColor = color;
        HighScoreUI();
    }
}

void ScoreTowerBlock::SetLabel(long long label) {
    if (engine::WorldText* text = Label()) {
        text->text = std::to_string(label);
    }
}

void ScoreTowerBlock::SetColor(const engine::Color& color) {
    if (engine::MeshRenderer* renderer = mesh.Get()) {
        if (engine::Material* material = renderer->material()) {
            material->color = color;
        }
    }
}

void ScoreTowerBlock::Describe(engine::ComponentBuilder<ScoreTowerBlock>& type) {
    type.Field("highScoreText", &ScoreTowerBlock::highScoreText)
        .Field("playSFX", &ScoreTowerBlock::playSFX)
        .Field("originalColor", &ScoreTowerBlock::originalColor)
        .State("isHighScore", &ScoreTowerBlock::isHighScore)
        .Requires({"MeshRenderer", "BoxCollider"});
}

}  // namespace game
