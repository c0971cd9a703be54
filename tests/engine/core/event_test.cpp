#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/event.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

// An event with three subscribers A, B, C that note their calls; a test gives one of them an
// extra action to run during the call.
class EventTest : public ::testing::Test {
  protected:
    EventTest() {
        for (const char* name : {"A", "B", "C"}) {
            ids.push_back(event.Subscribe([this, name](int value) {
                calls.push_back(name + std::to_string(value));
                // A copy, as an action may remove itself while it runs.
                if (const auto it = actions.find(name); it != actions.end()) {
                    const std::function<void()> action = it->second;
                    action();
                }
            }));
        }
    }
    Calls Take() {
        Calls taken;
        taken.swap(calls);
        return taken;
    }

    Event<int> event;
    std::vector<SubscriptionId> ids;
    Calls calls;
    std::map<std::string, std::function<void()>> actions;
};

TEST_F(EventTest, CallsSubscribersInOrderWithTheArguments) {
    event.Invoke(7);
    EXPECT_EQ(Take(), (Calls{"A7", "B7", "C7"}));
    event.Unsubscribe(ids[1]);
    event.Invoke(8);
    EXPECT_EQ(Take(), (Calls{"A8", "C8"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(EventEmptyTest, AnEmptyListIsANoOp) {
    Event<> empty;
    EXPECT_TRUE(empty.Empty());
    empty.Invoke();
    empty.Unsubscribe(42);
    const SubscriptionId id = empty.Subscribe([] {});
    empty.Unsubscribe(id);
    EXPECT_TRUE(empty.Empty());
    empty.Invoke();
}

TEST_F(EventTest, ASubscriberMayUnsubscribeItselfDuringTheCall) {
    actions["B"] = [this] { event.Unsubscribe(ids[1]); };
    event.Invoke(1);
    EXPECT_EQ(Take(), (Calls{"A1", "B1", "C1"}));
    event.Invoke(2);
    EXPECT_EQ(Take(), (Calls{"A2", "C2"}));
}

TEST_F(EventTest, ASubscriberRemovedDuringTheCallIsNotCalledLaterInIt) {
    actions["A"] = [this] { event.Unsubscribe(ids[2]); };
    event.Invoke(1);
    EXPECT_EQ(Take(), (Calls{"A1", "B1"}));
    event.Invoke(2);
    EXPECT_EQ(Take(), (Calls{"A2", "B2"}));
}

TEST_F(EventTest, RemovingAnEarlierSubscriberDuringTheCallSkipsNobodyAfterIt) {
    actions["B"] = [this] { event.Unsubscribe(ids[0]); };
    event.Invoke(1);
    EXPECT_EQ(Take(), (Calls{"A1", "B1", "C1"}));
    event.Invoke(2);
    EXPECT_EQ(Take(), (Calls{"B2", "C2"}));
}

TEST_F(EventTest, ASubscriberAddedDuringTheCallRunsFromTheNextCall) {
    actions["A"] = [this] {
        actions.erase("A");
        // Appended, not `"D" + ...`: GCC 12 at -O3 takes that for an overlapping copy (GCC bug
        // 105329, a false -Wrestrict in std::string).
        event.Subscribe(
            [this](int value) { calls.push_back(std::string("D").append(std::to_string(value))); });
    };
    event.Invoke(1);
    EXPECT_EQ(Take(), (Calls{"A1", "B1", "C1"}));
    event.Invoke(2);
    EXPECT_EQ(Take(), (Calls{"A2", "B2", "C2", "D2"}));
}

TEST_F(EventTest, ClearingDuringTheCallStopsItThere) {
    actions["A"] = [this] { event.Clear(); };
    event.Invoke(1);
    EXPECT_EQ(Take(), (Calls{"A1"}));
    EXPECT_TRUE(event.Empty());
    event.Invoke(2);
    EXPECT_TRUE(Take().empty());
}

// A subscriber that raises the same event again (a popup closing another, say) sees the list as
// it is at that moment, and the outer call still finishes its walk.
TEST_F(EventTest, ANestedCallRunsTheWholeListAndTheOuterCallCarriesOn) {
    actions["B"] = [this] {
        actions.erase("B");
        event.Unsubscribe(ids[0]);
        event.Invoke(2);
    };
    event.Invoke(1);
    EXPECT_EQ(Take(), (Calls{"A1", "B1", "B2", "C2", "C1"}));
    event.Invoke(3);
    EXPECT_EQ(Take(), (Calls{"B3", "C3"}));
}

}  // namespace
}  // namespace engine
