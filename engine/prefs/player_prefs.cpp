/*
 * Forwards each call to the SettingsStore service of the current world and keeps no settings of
 * its own.
 */
#include "engine/prefs/player_prefs.h"

#include "engine/core/world.h"
#include "engine/prefs/settings_store.h"

namespace engine {
namespace {

// Looked up anew on each call, so a change of current world takes effect at once and no pointer to
// an old store is kept. A world must have its store before the first setting is touched.
SettingsStore& Store() {
    SettingsStore* store = World::Current().Service<SettingsStore>();
    CAKERUN_ASSERT(store != nullptr, "settings are read or written in a world without a store");
    return *store;
}

}  // namespace

bool PlayerPrefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}

void PlayerPrefs::Save() {
    Store().Sync();
}

}  // namespace engine
