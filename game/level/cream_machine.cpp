#include "game/level/cream_machine.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_builder.h"
#include "engine/render/asset_path_codecs.h"
#include "engine/render/render_assets.h"
#include "game/level/gate_filter.h"
#include "game/shop/shop_manager.h"
#include "game/stack/base_collectable.h"

namespace game {

// The callback captures this, so OnDestroy has to end the subscription before the machine is gone.
void CreamMachine::Awake() {
    selection_.Subscribe([this] { Init(); });
}

void CreamMachine::Start() {
    Init();
}

void CreamMachine::OnDestroy() {
    selection_.Unsubscribe();
}

void CreamMachine::Init() {
    const ShopManager* shop = ShopManager::instance.Get();
    const ShopItem* cream = shop != nullptr ? shop->SelectedCreamColorItem() : nullptr;
    engine::RenderAssets* assets = engine::World::CurrentService<engine::RenderAssets>();
    if (cream == nullptr || assets == nullptr) {
        return;  // the spray keeps its colour
    }
    if (const auto material = assets->FindMaterial(creamParticleMaterial.path)) {
        material->color = cream->color;
    }
}

void CreamMachine::OnTriggerEnter(engine::Collider& other) {
    // No layer test: a loose cake brushing the nozzle gets creamed too.
    if (BaseCollectable* cake = TaggedCake(other)) {
        cake->ShowCreamedLayer();
    }
}

void CreamMachine::Describe(engine::ComponentBuilder<CreamMachine>& type) {
    type.Field("creamParticleMaterial", &CreamMachine::creamParticleMaterial);
}

}  // namespace game
