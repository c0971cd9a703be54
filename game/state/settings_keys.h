#pragma once

#include <string>

namespace game {

// The keys of the stored settings. They are a file format: installed games hold values under
// these exact names, so a key is never renamed.
struct SettingsKeys {
    SettingsKeys() = delete;

    static constexpr const char* Coins = "CA";
    static constexpr const char* HighScore = "HS";
    static constexpr const char* CurrentLevelNumber = "CurrentLevelNumber";
    static constexpr const char* CurrentSceneIndex = "CurrentSceneIndex";
    static constexpr const char* PlayerPrefsLevelNumber = "CLN";
    static constexpr const char* VersionCode = "VCode";
    static constexpr const char* Music = "Music";
    static constexpr const char* Sound = "Sound";
    static constexpr const char* FirstPurchase = "FPUR";
    static constexpr const char* SelectedCake = "SelectedCake";
    static constexpr const char* SelectedRecipe = "SelectedRecipe";
    static constexpr const char* SelectedPot = "SelectedPot";
    static constexpr const char* SelectedCreamColor = "SelectedCreamColor";
    static constexpr const char* CurrentItemProgress = "CurrentItemProgress";
    // Each shop item keeps two flags under its name followed by these.
    static constexpr const char* ItemUnlockedSuffix = "IsUnlocked";
    static constexpr const char* ItemActiveSuffix = "IsActive";
    // Each decor item of the store keeps its flag under this followed by its object's name.
    static constexpr const char* StoreItemPrefix = "S_I_";

    // Whether the game reads the key as a whole number (a count, a flag, an index): all but the
    // shop's progress, which is a fraction.
    static bool IsCount(const std::string& key) { return key != CurrentItemProgress; }
};

}  // namespace game
