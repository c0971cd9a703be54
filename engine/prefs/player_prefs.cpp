#include "engine/prefs/player_prefs.h"

#include "engine/core/engine.h"

namespace engine {

bool PlayerPrefs::HasKey(const std::string& key) {
    return Engine::Current().Settings().HasKey(key);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Engine::Current().Settings().GetInt(key, defaultValue);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Engine::Current().Settings().GetFloat(key, defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Engine::Current().Settings().SetInt(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Engine::Current().Settings().SetFloat(key, value);
}

void PlayerPrefs::Save() {
    Engine::Current().Settings().Sync();
}

}  // namespace engine
