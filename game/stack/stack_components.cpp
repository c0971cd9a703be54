#include "game/stack/stack_components.h"

#include "engine/reflect/component_registry.h"
#include "game/stack/base_collectable.h"
#include "game/stack/collectable_layer.h"
#include "game/stack/collectable_movement.h"
#include "game/stack/collector.h"
#include "game/stack/creamed_layer.h"
#include "game/stack/ingredient_manager.h"
#include "game/stack/main_container.h"
#include "game/stack/stack_types.h"
#include "game/stack/version.h"

namespace game {

using engine::ComponentRegistry;

void RegisterStackComponents() {
    ComponentRegistry::RegisterEnum<IngredientsType>({
        {"Cream", IngredientsType::Cream},
        {"Benana", IngredientsType::Benana},
        {"Strawberry", IngredientsType::Strawberry},
        {"Pineapple", IngredientsType::Pineapple},
        {"Walnut", IngredientsType::Walnut},
        {"SecondCake", IngredientsType::SecondCake},
        {"ThirdCake", IngredientsType::ThirdCake},
        {"ForthCake", IngredientsType::ForthCake},
    });
    ComponentRegistry::RegisterEnum<IngredientsValueEnum>({
        {"Common", IngredientsValueEnum::Common},
        {"Rare", IngredientsValueEnum::Rare},
        {"Epic", IngredientsValueEnum::Epic},
        {"Legendary", IngredientsValueEnum::Legendary},
    });
    ComponentRegistry::RegisterEnum<VersionName>({
        {"Version1", VersionName::Version1},   {"Version2", VersionName::Version2},
        {"Version3", VersionName::Version3},   {"Version4", VersionName::Version4},
        {"Version5", VersionName::Version5},   {"Version6", VersionName::Version6},
        {"Version7", VersionName::Version7},   {"Version8", VersionName::Version8},
        {"Version9", VersionName::Version9},   {"Version10", VersionName::Version10},
        {"Version11", VersionName::Version11}, {"Version12", VersionName::Version12},
        {"Version13", VersionName::Version13}, {"Version14", VersionName::Version14},
        {"Version15", VersionName::Version15}, {"Version16", VersionName::Version16},
        {"Version17", VersionName::Version17}, {"Version18", VersionName::Version18},
        {"Version19", VersionName::Version19}, {"Version20", VersionName::Version20},
    });
    ComponentRegistry::RegisterEnum<Direction>({
        {"Left", Direction::Left},
        {"Right", Direction::Right},
    });

    ComponentRegistry::Register<MainContainer>("MainContainer");
    ComponentRegistry::Register<Collector>("Collector");
    ComponentRegistry::Register<IngredientManager>("IngredientManager");
    ComponentRegistry::Register<CollectableMovement>("CollectableMovement");
    ComponentRegistry::Register<BaseCollectable>("BaseCollectable");
    ComponentRegistry::Register<Version>("Version");
    ComponentRegistry::Register<CollectableLayer>("CollectableLayer");
    ComponentRegistry::Register<CreamedLayer>("CreamedLayer");
}

}  // namespace game
