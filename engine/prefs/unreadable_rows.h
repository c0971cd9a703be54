#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/memory_settings_store.h"

namespace engine {

// The rows of a store file that hold nothing the game can read: no setting at all (a blob,
// "4242abc", 2^31), or, under a key the game reads as a count, a float no int read gives (NULL,
// which is how SQLite keeps a NaN, or 3.4e38). The game reads such a key as its default. A person
// who put the value there, or a fault that did, may want it back, so the row stays as it is until
// the game has a new value for the key, and the store keeps a copy of it then. Until that moment
// each read the game makes of such a key is noted: the game writes back what it read (its default)
// as it starts, and that is no new value.
class UnreadableRows {
  public:
    using Value = MemorySettingsStore::Value;

    // A row found at open, named for the warning by its key and its raw value. `held` when a
    // write of the key would replace it: a text key never meets the blob keys the store writes.
    void Add(const std::string& key, std::string shown, bool held);

    // One line naming every row (the first dozen of a file full of them), or "" when there are
    // none.
    std::string Warning(const std::string& path) const;

    bool Holds(const std::string& key) const { return held_.contains(key); }
    // What a read of a held key gave the game.
    void Read(const std::string& key, const Value& given) const;
    // Whether writing `value` only gives a held key back what the game last read from it.
    bool GivesBack(const std::string& key, const Value& value) const;
    // The row has been copied aside and replaced.
    void Release(const std::string& key) { held_.erase(key); }

  private:
    std::vector<std::string> named_;
    // Held keys and the last value a read of each gave.
    mutable std::map<std::string, std::optional<Value>> held_;
};

}  // namespace engine
