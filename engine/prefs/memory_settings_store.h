#pragma once

#include <string>
#include <unordered_map>
#include <variant>

#include "engine/prefs/settings_store.h"

namespace engine {

// Keeps settings for the life of the process only: for tests, and for runs where no file can be
// written (the game still starts, on what the file held or on defaults).
class MemorySettingsStore final : public SettingsStore {
  public:
    using Value = std::variant<int, float>;

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void Sync() override {}

    // The value with its type, for backends that keep this store as their cache; nullptr if the
    // key was never set.
    const Value* Find(const std::string& key) const;
    std::size_t Size() const { return values_.size(); }

  private:
    std::unordered_map<std::string, Value> values_;
};

}  // namespace engine
