#include "game/state/player_prefs_manager.h"

#include "engine/prefs/player_prefs.h"

namespace game {

using engine::PlayerPrefs;

namespace {

// A flag reads as its default when missing and as true only for a stored 1.
bool ReadFlag(const char* key, bool whenMissing) {
    return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key) == 1 : whenMissing;
}

void WriteFlag(const char* key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}

}  // namespace

int PlayerPrefsManager::CurrentLevelNumber() {
    return PlayerPrefs::GetInt("CLN", 0);
}
void PlayerPrefsManager::SetCurrentLevelNumber(int value) {
    PlayerPrefs::SetInt("CLN", value);
}
int PlayerPrefsManager::VersionCode() {
    return PlayerPrefs::GetInt("VCode", 0);
}
void PlayerPrefsManager::SetVersionCode(int value) {
    PlayerPrefs::SetInt("VCode", value);
}
bool PlayerPrefsManager::IsMusicOn() {
    return ReadFlag("Music", true);
}
void PlayerPrefsManager::SetIsMusicOn(bool value) {
    WriteFlag("Music", value);
}
bool PlayerPrefsManager::IsSoundOn() {
    return ReadFlag("Sound", true);
}
void PlayerPrefsManager::SetIsSoundOn(bool value) {
    WriteFlag("Sound", value);
}
bool PlayerPrefsManager::FirstPurchase() {
    return ReadFlag("FPUR", false);
}
void PlayerPrefsManager::SetFirstPurchase(bool value) {
    WriteFlag("FPUR", value);
}

void PlayerPrefsManager::Awake() {
    if (instance) {
        Destroy(gameObject());
    } else {
        instance = this;
        DontDestroyOnLoad(gameObject());
    }
}

}  // namespace game
