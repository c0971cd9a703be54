#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/render/mesh_renderer.h"
#include "game/shop/selection_subscription.h"
#include "game/stack/collectable_movement.h"
#include "game/stack/stack_types.h"
#include "game/stack/version.h"

namespace game {

// A cake: collected, dressed by gates, sold or lost. Every change raises its wealth, the money
// it is worth to the stack and at the end of the level.
class BaseCollectable : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<BaseCollectable>& type);

    engine::Ref<engine::Transform> ingredientLayer;
    engine::Ref<engine::Transform> versionsParent;
    int wealth = 1;
    engine::Ref<engine::MeshRenderer> cakeMesh;

    // What an ingredient adds to a cake's wealth; 0 for one that adds nothing.
    static int WealthOf(IngredientsType type);

    void ShowCreamedLayer();
    // Adds the first listed ingredient the cake may still take; at most one per call.
    void AddIngredientLayer(const std::vector<IngredientsType>& types, bool canBeRepetitive,
                            float yPosition);
    void AddIngredientLayer(IngredientsType type, bool canBeRepetitive, float yPosition);
    void EnableNextLayer(bool clearExtraAddings);
    bool IsQualifiedForTransformation(const std::vector<IngredientsType>& preRequisites) const;
    void DoTransformation();
    // Taken by the obstacle `cause` names (for the run's statistics).
    void FallDown(const std::string& cause);
    void ObstacleHit(const std::string& cause);
    void Sell(Direction direction);

    // Dresses the cake from the shop's selection: the recipe's version template, the cake item's
    // texture and the cream colour item's colour.
    void InitCake();

    Version* CurrentVersion() const { return currentVersion.Get(); }
    const std::vector<IngredientsType>& AddedIngredients() const { return addedIngredients; }
    engine::Transform* CreamLayer() const { return creamedLayer.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void AddIngredient(IngredientsType type);
    void AddValue(IngredientsType type);
    void AddValue(int value);
    void PlayScaleShrink();
    void PlaySFX(IngredientsType type);

    engine::Ref<engine::Transform> creamedLayer;
    engine::Ref<Version> currentVersion;
    std::vector<IngredientsType> addedIngredients;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Rigidbody> rBody;
    engine::Ref<CollectableMovement> moveComponent;
    SelectionSubscription selection_;
};

}  // namespace game
