#pragma once

#include <optional>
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
    void Advance(float) override {}

    // Writes a value with its type, as SetInt or SetFloat would.
    void Set(const std::string& key, const Value& value);

    // The value with its type, for backends that keep this store as their cache; nullptr if the
    // key was never set.
    const Value* Find(const std::string& key) const;
    std::size_t Size() const { return values_.size(); }

    // The number GetInt gives for a stored value; nothing where it gives the caller's default (a
    // float that is not a number or lies outside int's range).
    static std::optional<int> AsInt(const Value& value);

  private:
    std::unordered_map<std::string, Value> values_;
};

}  // namespace engine
