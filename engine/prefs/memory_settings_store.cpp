#include "engine/prefs/memory_settings_store.h"

namespace engine {

bool MemorySettingsStore::HasKey(const std::string& key) const {
    return Find(key) != nullptr;
}

int MemorySettingsStore::GetInt(const std::string& key, int defaultValue) const {
    const Value* value = Find(key);
    const int* number = value != nullptr ? std::get_if<int>(value) : nullptr;
    return number != nullptr ? *number : defaultValue;
}

float MemorySettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    const Value* value = Find(key);
    const float* number = value != nullptr ? std::get_if<float>(value) : nullptr;
    return number != nullptr ? *number : defaultValue;
}

void MemorySettingsStore::SetInt(const std::string& key, int value) {
    values_.insert_or_assign(key, value);
}

void MemorySettingsStore::SetFloat(const std::string& key, float value) {
    values_.insert_or_assign(key, value);
}

const MemorySettingsStore::Value* MemorySettingsStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it != values_.end() ? &it->second : nullptr;
}

}  // namespace engine
