#include "engine/core/tag_manager.h"

#include "engine/core/world.h"

namespace engine {

TagManager::TagManager() {
    layers_[0] = "Default";
    layers_[1] = "TransparentFX";
    layers_[2] = "Ignore Raycast";
    layers_[4] = "Water";
    layers_[5] = "UI";
    for (const char* tag :
         {"Untagged", "MainCamera", "Respawn", "Finish", "EditorOnly", "GameController"}) {
        AddTag(tag);
    }
}

void TagManager::SetLayerName(int layer, const std::string& layerName) {
    if (layer >= 0 && layer < 32) {
        layers_[layer] = layerName;
    }
}

void TagManager::AddTag(const std::string& tag) {
    if (known_.insert(tag).second) {
        tags_.push_back(tag);
    }
}

bool TagManager::HasTag(const std::string& tag) const {
    return known_.contains(tag);
}

int TagManager::NameToLayer(const std::string& layerName) const {
    // Without this test an empty name would match the first unnamed layer. If two layers share a
    // name, the lower number wins.
    if (layerName.empty()) {
        return -1;
    }
    for (int i = 0; i < 32; ++i) {
        if (layers_[i] == layerName) {
            return i;
        }
    }
    return -1;
}

const std::string& TagManager::LayerToName(int layer) const {
    // Static because a reference to it is returned for numbers outside 0 to 31.
    static const std::string none;
    return layer >= 0 && layer < 32 ? layers_[layer] : none;
}

int LayerMask::NameToLayer(const std::string& layerName) {
    return World::Current().tags.NameToLayer(layerName);
}
std::string LayerMask::LayerToName(int layer) {
    return World::Current().tags.LayerToName(layer);
}

}  // namespace engine
