/*
 * Checks a table that hands out handles made of a slot and an id, and finds an entry only when
 * both match. Freed slots are taken again but ids are not, which keeps an old handle from reaching
 * whatever later sits in its slot. The tests insert values, erase or clear them, and then resolve
 * old and new handles side by side.
 */
#include "engine/core/slot_table.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

using Table = SlotTable<std::string>;
using Handle = Table::Handle;

// Looks up through a const table, for reading only; null means the handle names no live entry.
const std::string* Find(const Table& table, Handle handle) {
    return table.Resolve(handle.slot, handle.id);
}

TEST(SlotTableTest, ResolvesEachLiveHandleToItsOwnEntry) {
    Table table;
    const Handle a = table.Insert("a");
    const Handle b = table.Insert("b");
    const Handle c = table.Insert("c");
    ASSERT_NE(Find(table, a), nullptr);
    ASSERT_NE(Find(table, b), nullptr);
    ASSERT_NE(Find(table, c), nullptr);
    EXPECT_EQ(*Find(table, a), "a");
    EXPECT_EQ(*Find(table, b), "b");
    EXPECT_EQ(*Find(table, c), "c");
    EXPECT_EQ(table.LiveCount(), 3u);
    *table.Resolve(b.slot, b.id) = "changed";
    // Reading the change back shows that Resolve gives access to the stored entry, not to a copy.
    EXPECT_EQ(*Find(table, b), "changed");
}

TEST(SlotTableTest, AHandleOfNothingResolvesToNothing) {
    Table table;
    const Handle a = table.Insert("a");
    EXPECT_EQ(table.Resolve(a.slot, 0), nullptr) << "id 0 names nothing";
    EXPECT_EQ(table.Resolve(a.slot + 1, a.id), nullptr) << "a slot past the end";
    EXPECT_EQ(table.Resolve(a.slot, a.id + 1), nullptr) << "an id the slot never held";
    // A handle that was never filled in must miss the live entry too.
    EXPECT_EQ(Find(table, Handle{}), nullptr);
}

TEST(SlotTableTest, AStaleHandleResolvesToNothingEvenOnceItsSlotIsReused) {
    Table table;
    const Handle kept = table.Insert("kept");
    const Handle old = table.Insert("old");
    EXPECT_TRUE(table.Erase(old.slot, old.id));
    EXPECT_EQ(Find(table, old), nullptr);
    const Handle reused = table.Insert("new");
    // With the slot equal, the id is all that tells the two entries apart.
    EXPECT_EQ(reused.slot, old.slot) << "a freed slot is taken again";
    EXPECT_NE(reused.id, old.id);
    EXPECT_EQ(Find(table, old), nullptr);
    EXPECT_FALSE(table.Erase(old.slot, old.id)) << "a stale handle must not erase the new entry";
    ASSERT_NE(Find(table, reused), nullptr);
    EXPECT_EQ(*Find(table, reused), "new");
    EXPECT_EQ(*Find(table, kept), "kept");
    EXPECT_EQ(table.LiveCount(), 2u);
}

TEST(SlotTableTest, ReusedSlotsAndOtherTablesNeverGetAnIdAgain) {
    Table table;
    Table other;
    std::set<std::uint64_t> ids;
    std::uint64_t last = 0;
    for (int round = 0; round < 50; ++round) {
        const Handle mine = table.Insert("mine");
        const Handle theirs = other.Insert("theirs");
        for (const Handle h : {mine, theirs}) {
            // last is carried across both tables, so this holds only if they draw ids from one
            // common sequence. Starting it at 0 also keeps ids off the value that names nothing.
            EXPECT_GT(h.id, last) << "ids only count up";
            last = h.id;
            EXPECT_TRUE(ids.insert(h.id).second);
        }
        // Both tables use the same slot each round; neither resolves the other's handle.
        EXPECT_EQ(mine.slot, theirs.slot);
        EXPECT_EQ(Find(table, theirs), nullptr);
        EXPECT_EQ(Find(other, mine), nullptr);
        table.Erase(mine.slot, mine.id);
        other.Erase(theirs.slot, theirs.id);
    }
    EXPECT_EQ(table.LiveCount(), 0u);
}

TEST(SlotTableTest, ClearLeavesEveryOldHandleStale) {
    Table table;
    const Handle a = table.Insert("a");
    const Handle b = table.Insert("b");
    table.Clear();
    EXPECT_EQ(table.LiveCount(), 0u);
    EXPECT_EQ(Find(table, a), nullptr);
    // If ids began again after Clear, c could carry a's slot and id, and the old handle would
    // reach the new entry.
    const Handle c = table.Insert("c");
    const Handle d = table.Insert("d");
    EXPECT_EQ(Find(table, a), nullptr);
    EXPECT_EQ(Find(table, b), nullptr);
    EXPECT_FALSE(table.Erase(a.slot, a.id));
    EXPECT_EQ(*Find(table, c), "c");
    EXPECT_EQ(*Find(table, d), "d");
}

// Erasing while walking the handles, as objects destroy each other in the middle of a frame.
TEST(SlotTableTest, ErasingDuringAWalkLeavesTheEntryInUseWhereItWas) {
    Table table;
    std::vector<Handle> handles;
    for (int i = 0; i < 8; ++i) {
        handles.push_back(table.Insert(std::to_string(i)));
    }
    std::vector<std::string> seen;
    // The walk goes over the handles, which no erase changes. Entry 0 erases 1, so 1 is skipped; 2
    // erases 3, and so on, which leaves 0, 2, 4 and 6.
    for (std::size_t i = 0; i < handles.size(); ++i) {
        const std::string* entry = Find(table, handles[i]);
        if (entry == nullptr) {
            continue;
        }
        // The next one goes while this one is in use, which must not move it.
        if (i + 1 < handles.size()) {
            EXPECT_TRUE(table.Erase(handles[i + 1].slot, handles[i + 1].id));
        }
        EXPECT_EQ(Find(table, handles[i]), entry);
        // Copied before the erase below, after which entry must not be read.
        seen.push_back(*entry);
        EXPECT_TRUE(table.Erase(handles[i].slot, handles[i].id));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "2", "4", "6"}));
    EXPECT_EQ(table.LiveCount(), 0u);
    // Takes as many entries as were freed, so the old handles are tried against slots in use
    // again, not just empty ones.
    for (int i = 0; i < 8; ++i) {
        table.Insert("again");
    }
    for (const Handle h : handles) {
        EXPECT_EQ(Find(table, h), nullptr);
    }
    EXPECT_EQ(table.LiveCount(), 8u);
}

TEST(SlotTableTest, EraseLetsGoOfTheValueAtOnce) {
    SlotTable<std::shared_ptr<int>> table;
    const auto value = std::make_shared<int>(7);
    const auto handle = table.Insert(value);
    // One count is the local, the other the table's copy. A freed slot may wait long for reuse,
    // and must not keep the old value alive meanwhile.
    EXPECT_EQ(value.use_count(), 2);
    table.Erase(handle.slot, handle.id);
    EXPECT_EQ(value.use_count(), 1);
}

}  // namespace
}  // namespace engine
