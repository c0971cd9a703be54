/*
 * Checks how SerializableDictionary moves its entries to and from the two public lists, keys and
 * values, that stand for it in stored form. OnBeforeSerialize fills the lists from the entries,
 * and OnAfterDeserialize rebuilds the entries from the lists. Both replace what was there before,
 * so several tests plant old data first.
 */
#include "game/tools/serializable_dictionary.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Dictionary = game::SerializableDictionary<std::string, int>;
using Entries = std::vector<std::pair<std::string, int>>;

TEST(SerializableDictionaryTest, StartsEmpty) {
    const Dictionary dictionary;
    EXPECT_TRUE(dictionary.keys.empty());
    EXPECT_TRUE(dictionary.values.empty());
    EXPECT_EQ(dictionary.Count(), 0u);
}

TEST(SerializableDictionaryTest, BeforeSerialisationTheListsMirrorTheEntriesInOrder) {
    Dictionary dictionary;
    // One key against two values: the old lists do not even match each other, and both must be
    // replaced, not added to.
    dictionary.keys = {"stale"};
    dictionary.values = {7, 8};
    dictionary.Add("cake", 3);
    dictionary.Add("cream", 2);
    dictionary.Add("banana", 5);
    dictionary.OnBeforeSerialize();
    EXPECT_EQ(dictionary.keys, (std::vector<std::string>{"cake", "cream", "banana"}));
    EXPECT_EQ(dictionary.values, (std::vector<int>{3, 2, 5}));
}

TEST(SerializableDictionaryTest, RoundTripGivesBackTheSamePairs) {
    Dictionary saved;
    // The keys go in unsorted, so the comparison below fails if a round trip sorts them instead of
    // keeping the order of insertion.
    saved.Add("b", 2);
    saved.Add("a", 1);
    saved.Add("c", 0);
    saved.OnBeforeSerialize();

    Dictionary loaded;
    loaded.Add("left over", 9);
    loaded.keys = saved.keys;
    loaded.values = saved.values;
    loaded.OnAfterDeserialize();
    EXPECT_EQ(loaded.Entries(), (Entries{{"b", 2}, {"a", 1}, {"c", 0}}));
    int value = -1;
    EXPECT_TRUE(loaded.TryGetValue("a", value));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(loaded.ContainsKey("left over"));
}

TEST(SerializableDictionaryTest, ListsOfDifferentLengthsRaiseTheCountsAndLeaveItEmpty) {
    Dictionary dictionary;
    dictionary.Add("left over", 9);
    dictionary.keys = {"a", "b"};
    dictionary.values = {1, 2, 3};
    // The message carries both counts and is compared in full, hence the catch block.
    try {
        dictionary.OnAfterDeserialize();
        FAIL() << "no error for 2 keys and 3 values";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(),
                     "there are 2 keys and 3 values after deserialization. Make sure that both key "
                     "and value types are serializable.");
    }
    // The old entry is gone although the call threw, so a failed load does not leave earlier data
    // behind.
    EXPECT_EQ(dictionary.Count(), 0u);
}

TEST(SerializableDictionaryTest, AKeyStoredTwiceRaisesTheDuplicateKeyError) {
    Dictionary dictionary;
    dictionary.keys = {"a", "b", "a"};
    dictionary.values = {1, 2, 3};
    EXPECT_THROW(dictionary.OnAfterDeserialize(), std::invalid_argument);
    // Pairs are added one by one in list order. The error came at the second "a", after "b" had
    // gone in, so adding "b" again is a duplicate too.
    EXPECT_THROW(dictionary.Add("b", 4), std::invalid_argument);
}

TEST(SerializableDictionaryTest, EmptyListsGiveAnEmptyDictionary) {
    Dictionary dictionary;
    dictionary.Add("left over", 9);
    dictionary.OnAfterDeserialize();
    EXPECT_EQ(dictionary.Count(), 0u);
}

}  // namespace
