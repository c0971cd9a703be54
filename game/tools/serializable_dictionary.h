/*
 * Keeps key and value pairs in one vector searched from the front, so a lookup takes linear time
 * and keys need only equality. The public lists are a copy for the serialiser: OnBeforeSerialize
 * has to run before they are stored and OnAfterDeserialize after they are loaded. Changes made
 * through the methods do not reach the lists in between.
 */
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace game {

// A dictionary that the scene serialiser can store: it keeps its entries in insertion order and
// mirrors them into two parallel lists around serialisation.
template <class TKey, class TValue>
class SerializableDictionary {
  public:
    // The index ties the two lists together: values[i] belongs to keys[i].
    std::vector<TKey> keys;
    std::vector<TValue> values;

    // Throws std::invalid_argument when the key is already present.
    void Add(const TKey& key, const TValue& value) {
        // An existing value is never overwritten; replacing one takes Remove and then Add, which
        // moves the entry to the end.
        if (Find(key) != entries_.end()) {
            throw std::invalid_argument("An item with the same key has already been added.");
        }
        entries_.emplace_back(key, value);
    }
    bool ContainsKey(const TKey& key) const { return Find(key) != entries_.end(); }
    bool TryGetValue(const TKey& key, TValue& value) const {
        const auto it = Find(key);
        if (it == entries_.end()) {
            return false;
        }
        // Written only on a hit, so a caller's default survives a missing key.
        value = it->second;
        return true;
    }
    bool Remove(const TKey& key) {
        const auto it = Find(key);
        if (it == entries_.end()) {
            return false;
        }
        // Later entries move up one place, which keeps their order but invalidates references to
        // them taken from Entries.
        entries_.erase(it);
        return true;
    }
    void Clear() { entries_.clear(); }
    std::size_t Count() const { return entries_.size(); }
    const std::vector<std::pair<TKey, TValue>>& Entries() const { return entries_; }

    void OnBeforeSerialize() {
        // Emptied first, or a second save would append the entries again.
        keys.clear();
        values.clear();
        for (const auto& [key, value] : entries_) {
            keys.push_back(key);
            values.push_back(value);
        }
    }

    // Throws std::runtime_error when the lists differ in length, std::invalid_argument on a key
    // that occurs twice.
    void OnAfterDeserialize() {
        // Emptied before the length check, so a mismatch leaves the dictionary empty; a repeated
        // key leaves the entries read before it.
        entries_.clear();
        if (keys.size() != values.size()) {
            throw std::runtime_error("there are " + std::to_string(keys.size()) + " keys and " +
                                     std::to_string(values.size()) +
                                     " values after deserialization. Make sure that both key and "
                                     "value types are serializable.");
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            Add(keys[i], values[i]);
        }
    }

  private:
    auto Find(const TKey& key) const {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const auto& entry) { return entry.first == key; });
    }
    auto Find(const TKey& key) {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const auto& entry) { return entry.first == key; });
    }

    std::vector<std::pair<TKey, TValue>> entries_;
};

}  // namespace game
