#pragma once

#include <string>

namespace engine {

// The game's view of the running engine's settings store.
class PlayerPrefs {
  public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void Save();
};

}  // namespace engine
