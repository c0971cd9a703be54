#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/reflect/template_ref.h"
#include "engine/render/world_text.h"
#include "game/runner/runner_auto_move.h"
#include "game/singleton.h"

namespace game {

// The stack: on the runner, whose children are the hand (child 0) and then the cakes in the
// order they were collected. Cake k (sibling index k + 1) follows its slot at local z
// interValPos * k.
class MainContainer : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<MainContainer>& type);

    inline static Singleton<MainContainer> instance;

    float interValPos = 4.0f;
    engine::TemplateRef pizzaDestroyVFX;
    engine::Ref<engine::WorldText> currentWealthText;
    engine::Ref<engine::Transform> priceBox;

    // The forward motion on the same object, found on creation; the spike trap slows it.
    engine::Ref<RunnerAutoMove> runner;

    // Places the cake that was just made the last child and starts a pulse along the stack.
    void ChildReorder();
    // Releases every cake after sibling `index` onto the track. The value is not used.
    void PizzaDead(int index, int currentPizzaValue);
    void SetSpeed(float speed);
    // The end of the run: the stack rides the score tower indicator.
    void HandReachMoney(engine::Transform* newParent);

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine _DoScaleAnimation();

    float scaleAnimationInterval = 0.0f;
};

}  // namespace game
