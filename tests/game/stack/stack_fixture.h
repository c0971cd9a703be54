/*
 * Gives the stack tests a small stack to work on without loading a level. MakeStack has to run
 * first, because CollectCakes and Stack use the collector and container it stores. Cakes come from
 * the real prefab and are handed straight to the collector's trigger handler, so a pickup needs no
 * physics step. Tests then run frames to watch the cakes move.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/tag_manager.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/reflect/assets.h"
#include "game/stack/base_collectable.h"
#include "game/stack/collector.h"
#include "game/stack/ingredient_manager.h"
#include "game/stack/main_container.h"
#include "game/state/constant_params.h"
#include "support/game_fixture.h"
#include "support/result_helpers.h"

namespace stack_testing {

// A hand-built stack (runner with the container, the hand with the collector as child 0) and
// cakes built from the game's own cake template.
class StackTest : public testing_support::GameContentTest {
  protected:
    static int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }
    static int Free() { return Layer(game::ConstantParams::CollectableLayer); }
    static int Stacked() { return Layer(game::ConstantParams::CollectedCollectableLayer); }

    // Fills two parallel lists, so entry t of ingredientsPrefab belongs to entry t of
    // ingredientsType.
    void MakeIngredients() {
        engine::GameObject* object = engine().CreateGameObject("IngredientManager");
        auto* manager = object->AddComponent<game::IngredientManager>();
        for (int t = 0; t <= static_cast<int>(game::IngredientsType::ForthCake); ++t) {
            const auto type = static_cast<game::IngredientsType>(t);
            // Indexed by the enum value, so the order must follow IngredientsType. Index 0 gives
            // Ingredients/Cream and index 7 gives Ingredients/ForthCake. The spellings are part of
            // the prefab paths.
            static const char* names[] = {"Cream",  "Benana",     "Strawberry", "Pineapple",
                                          "Walnut", "SecondCake", "ThirdCake",  "ForthCake"};
            manager->ingredientsType.push_back(type);
            manager->ingredientsPrefab.push_back({std::string("Ingredients/") + names[t]});
        }
    }

    // Passing false leaves the hand on layer 0, which lets a test show that such a hand collects
    // nothing.
    void MakeStack(bool handOnStackLayer = true) {
        engine::GameObject* runner = engine().CreateGameObject("Runner");
        runner->tag = game::ConstantParams::PlayerTag;
        engine::GameObject* hand = engine().CreateGameObject("Hand");
        hand->transform()->SetParent(runner->transform(), false);
        hand->layer = handOnStackLayer ? Stacked() : 0;
        auto* trigger = hand->AddComponent<engine::BoxCollider>();
        trigger->SetIsTrigger(true);
        collector_ = hand->AddComponent<game::Collector>();
        container_ = runner->AddComponent<game::MainContainer>();
        container_->pizzaDestroyVFX = {"Effects/CakeCrumbs"};
    }

    game::BaseCollectable* MakeCake(const engine::Vector3& position = engine::Vector3(0.0f, 0.0f,
                                                                                      30.0f)) {
        engine::GameObject* cake = engine::Assets::Instantiate(
            "Prefabs/Cake", position, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed build is
        // recorded here and passed on as null.
        EXPECT_NE(cake, nullptr);
        return cake != nullptr ? cake->GetComponent<game::BaseCollectable>() : nullptr;
    }

    // The component's object must have a collider, since the result is dereferenced unchecked.
    static engine::Collider& ColliderOf(const engine::Component& c) {
        return *c.gameObject()->GetComponent<engine::Collider>();
    }

    // Free cakes touched by the hand one after another.
    std::vector<engine::Ref<game::BaseCollectable>> CollectCakes(int count) {
        // Refs turn false once their object is destroyed, so tests can ask whether a cake is gone.
        // On a fresh stack cakes[i] becomes child i + 1, behind the hand.
        std::vector<engine::Ref<game::BaseCollectable>> cakes;
        for (int i = 0; i < count; ++i) {
            game::BaseCollectable* cake = MakeCake(engine::Vector3(0.0f, 0.0f, 30.0f + 5.0f * i));
            collector_->OnTriggerEnter(ColliderOf(*cake));
            cakes.emplace_back(cake);
        }
        return cakes;
    }

    // This is the runner's transform, so its childCount includes the hand.
    engine::Transform* Stack() const { return container_->transform(); }

    engine::Ref<game::Collector> collector_;
    engine::Ref<game::MainContainer> container_;
};

}  // namespace stack_testing
