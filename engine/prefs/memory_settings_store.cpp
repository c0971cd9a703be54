#include "engine/prefs/memory_settings_store.h"

#include <climits>
#include <cmath>

namespace engine {

bool MemorySettingsStore::HasKey(const std::string& key) const {
    return Find(key) != nullptr;
}

int MemorySettingsStore::GetInt(const std::string& key, int defaultValue) const {
    const Value* value = Find(key);
    return value != nullptr ? AsInt(*value).value_or(defaultValue) : defaultValue;
}

std::optional<int> MemorySettingsStore::AsInt(const Value& value) {
    if (const int* number = std::get_if<int>(&value)) {
        return *number;
    }
    // Rounded, not truncated: a count kept as a float may have picked up an error either way
    // (4241.9999 is 4242 coins).
    const double rounded = std::round(static_cast<double>(std::get<float>(value)));
    if (rounded >= INT_MIN && rounded <= INT_MAX) {
        return static_cast<int>(rounded);
    }
    return std::nullopt;
}

float MemorySettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    const Value* value = Find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    const int* number = std::get_if<int>(value);
    // A float holds every whole number only up to 2^24, so a stored 16777217 reads as 16777216.
    return number != nullptr ? static_cast<float>(*number) : std::get<float>(*value);
}

void MemorySettingsStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void MemorySettingsStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

void MemorySettingsStore::Set(const std::string& key, const Value& value) {
    values_.insert_or_assign(key, value);
}

const MemorySettingsStore::Value* MemorySettingsStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it != values_.end() ? &it->second : nullptr;
}

}  // namespace engine
