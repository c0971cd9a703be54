#include "game/level/change_material.h"

#include "engine/core/random_generator.h"
#include "engine/core/world.h"
#include "engine/reflect/component_builder.h"
#include "engine/render/asset_path_codecs.h"
#include "engine/render/render_assets.h"

namespace game {

void ChangeMaterial::Awake() {
    mesh = GetComponent<engine::MeshRenderer>();
    wfs = engine::WaitForSeconds(engine::Random::Range(minInterval, maxInterval));
    originalMaterials.assign(mesh ? mesh->materialCount() : 0, nullptr);
    alternateMaterials.clear();
    engine::RenderAssets* assets = engine::World::CurrentService<engine::RenderAssets>();
    for (const engine::MaterialPath& material : materials) {
        alternateMaterials.push_back(assets != nullptr ? assets->FindMaterial(material.path)
                                                       : nullptr);
    }
}

void ChangeMaterial::Start() {
    engine::MeshRenderer* renderer = mesh.Get();
    if (renderer == nullptr) {
        return;
    }
    // The renderer's own instances, not the shared assets: restoring them must bring back any
    // recolouring done to this prop alone.
    for (std::size_t i = 0; i < originalMaterials.size(); ++i) {
        renderer->material(i);
        originalMaterials[i] = renderer->sharedMaterial(i);
    }
    StartCoroutine(_ChangeMaterials());
}

engine::Routine ChangeMaterial::_ChangeMaterials() {
    while (true) {
        co_await wfs;
        SetMaterials(alternateMaterials);
        co_await wfs;
        SetMaterials(originalMaterials);
    }
}

void ChangeMaterial::SetMaterials(const std::vector<std::shared_ptr<engine::Material>>& set) {
    engine::MeshRenderer* renderer = mesh.Get();
    if (renderer == nullptr) {
        return;
    }
    // The set replaces the whole list, so a set of another length changes the slot count.
    if (renderer->materials.size() > set.size()) {
        renderer->materials.resize(set.size());
    }
    for (std::size_t i = 0; i < set.size(); ++i) {
        renderer->SetSharedMaterial(i, set[i]);
    }
}

void ChangeMaterial::Describe(engine::ComponentBuilder<ChangeMaterial>& type) {
    type.Field("materials", &ChangeMaterial::materials)
        .Field("minInterval", &ChangeMaterial::minInterval)
        .Field("maxInterval", &ChangeMaterial::maxInterval);
}

}  // namespace game
