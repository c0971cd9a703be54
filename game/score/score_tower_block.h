#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/math/types.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/world_text.h"

namespace game {

// One block of the score tower. The indicator passing through it makes it the last block
// reached, pulses it wider and keeps the tower growing ahead of the climb. The block holding
// the standing record wears the high-score look until the indicator passes it.
class ScoreTowerBlock : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<ScoreTowerBlock>& type);

    static constexpr float scaleAnimDuration = 0.3f;

    engine::Ref<engine::WorldText> highScoreText;
    bool playSFX = true;
    bool isHighScore = false;
    engine::Color originalColor;

    void HighScoreUI();
    // The name the tower's designers know it by.
    void NoramlUI();
    engine::Routine _TwoWayAnimation(engine::Ref<engine::Transform> dTrans);

    // The number the block shows: its height above the tower's base, in whole units.
    void SetLabel(long long label);
    // The block moved by the tower to `label`'s place: its number, its colour, the template's
    // scale, and the record's look on when it now holds the standing record, off otherwise.
    void MoveTo(long long label, const engine::Color& color, bool record);
    // The label text: the block's world text other than the high-score marker.
    engine::WorldText* Label() const;
    // Of the block's own material instance, so blocks sharing the asset keep their colours.
    void SetColor(const engine::Color& color);

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::WaitForSeconds scaleAnimDurationWfs{scaleAnimDuration};
    engine::Ref<engine::MeshRenderer> mesh;
    engine::Vector3 originalScale{1.0f};
};

}  // namespace game
