#include "game/state/player_prefs_manager.h"

#include "engine/prefs/player_prefs.h"
#include "engine/reflect/component_builder.h"
#include "game/execution_order.h"
#include "game/state/settings_keys.h"
#include "game/ui/ui_helper.h"

namespace game {

using engine::PlayerPrefs;

namespace {

// A flag reads as its default when missing and as true only for a stored 1.
bool ReadFlag(const char* key, bool whenMissing) {
    // A stored 2 reads as false, whatever the default is.
    return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key) == 1 : whenMissing;
}

void WriteFlag(const char* key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}

}  // namespace

// This number has its own key and defaults to 0; GameManager's level lives under
// CurrentLevelNumber and defaults to 1, so setting one leaves the other unchanged.
int PlayerPrefsManager::CurrentLevelNumber() {
    return PlayerPrefs::GetInt(SettingsKeys::PlayerPrefsLevelNumber, 0);
}
void PlayerPrefsManager::SetCurrentLevelNumber(int value) {
    PlayerPrefs::SetInt(SettingsKeys::PlayerPrefsLevelNumber, value);
}
int PlayerPrefsManager::VersionCode() {
    return PlayerPrefs::GetInt(SettingsKeys::VersionCode, 0);
}
void PlayerPrefsManager::SetVersionCode(int value) {
    PlayerPrefs::SetInt(SettingsKeys::VersionCode, value);
}
bool PlayerPrefsManager::IsMusicOn() {
    return ReadFlag(SettingsKeys::Music, true);
}
void PlayerPrefsManager::SetIsMusicOn(bool value) {
    WriteFlag(SettingsKeys::Music, value);
}
bool PlayerPrefsManager::IsSoundOn() {
    return ReadFlag(SettingsKeys::Sound, true);
}
void PlayerPrefsManager::SetIsSoundOn(bool value) {
    WriteFlag(SettingsKeys::Sound, value);
}
// Unlike music and sound, this flag is off until it has been stored.
bool PlayerPrefsManager::FirstPurchase() {
    return ReadFlag(SettingsKeys::FirstPurchase, false);
}
void PlayerPrefsManager::SetFirstPurchase(bool value) {
    WriteFlag(SettingsKeys::FirstPurchase, value);
}

void PlayerPrefsManager::Awake() {
    if (instance.Claim(*this)) {
        DontDestroyOnLoad(gameObject());
    } else {
        Destroy(gameObject());
    }
    // Also on a duplicate: the templates are loaded again all the same.
    UIHelper::Init();
}

void PlayerPrefsManager::Describe(engine::ComponentBuilder<PlayerPrefsManager>& type) {
    type.Order(PersistentOrder);
}

void PlayerPrefsManager::OnDestroy() {
    instance.Release(*this);
}

}  // namespace game
