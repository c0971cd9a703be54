#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class LookupShape : public Component {};
class LookupRound : public LookupShape {};
class LookupBall final : public LookupRound {};
class LookupBox final : public LookupShape {};
class LookupLoose final : public Component {};
class LookupAbsent final : public Component {};
// Component is not its first base, so a cast to it moves the pointer.
struct LookupLabelled {
    virtual ~LookupLabelled() = default;
    int label = 7;
};
class LookupMarked final : public LookupLabelled, public Component {};

// One object holding, after its transform, a box, a ball, a round and a loose one: each kind of
// shape is found by its own type and by the types it derives from, first in order.
class ComponentLookupTest : public testing_support::EngineTest {
  protected:
    ComponentLookupTest() : object_(engine().CreateGameObject("Shapes")) {
        box_ = object_->AddComponent<LookupBox>();
        ball_ = object_->AddComponent<LookupBall>();
        round_ = object_->AddComponent<LookupRound>();
        loose_ = object_->AddComponent<LookupLoose>();
    }

    GameObject* object_;
    LookupBox* box_;
    LookupBall* ball_;
    LookupRound* round_;
    LookupLoose* loose_;
};

struct FirstFoundCase {
    std::string asked;
    std::function<Component*(const GameObject&)> find;
    Component* expected;
};

TEST_F(ComponentLookupTest, FindsTheFirstOfTheTypeOrOfATypeDerivedFromIt) {
    const std::vector<FirstFoundCase> cases = {
        {"the base of all", [](const GameObject& o) { return o.GetComponent<Component>(); },
         object_->transform()},
        {"a base", [](const GameObject& o) { return o.GetComponent<LookupShape>(); }, box_},
        {"a base met first as a subclass",
         [](const GameObject& o) { return o.GetComponent<LookupRound>(); }, ball_},
        {"an exact type behind others",
         [](const GameObject& o) { return o.GetComponent<LookupLoose>(); }, loose_},
        {"a final type", [](const GameObject& o) { return o.GetComponent<LookupBall>(); }, ball_},
        {"a missing type", [](const GameObject& o) { return o.GetComponent<LookupAbsent>(); },
         nullptr},
    };
    for (const FirstFoundCase& c : cases) {
        // The second answer comes from what the first one learnt.
        for (int ask = 0; ask < 2; ++ask) {
            EXPECT_EQ(c.find(*object_), c.expected) << c.asked << ", asked " << ask + 1;
        }
    }
}

struct AllFoundCase {
    std::string asked;
    std::function<std::vector<Component*>(const GameObject&)> find;
    std::vector<Component*> expected;
};

template <class T>
std::vector<Component*> AllFoundOf(const GameObject& object) {
    std::vector<Component*> found;
    for (T* c : object.GetComponents<T>()) {
        found.push_back(c);
    }
    return found;
}

TEST_F(ComponentLookupTest, ListsEveryOneOfTheTypeInOrderPassingOverTheDestroyed) {
    engine().Destroy(round_);
    const std::vector<AllFoundCase> cases = {
        {"a base", AllFoundOf<LookupShape>, {box_, ball_}},
        {"a middle class", AllFoundOf<LookupRound>, {ball_}},
        {"an exact type", AllFoundOf<LookupBox>, {box_}},
        {"a missing type", AllFoundOf<LookupAbsent>, {}},
    };
    for (const AllFoundCase& c : cases) {
        EXPECT_EQ(c.find(*object_), c.expected) << c.asked;
    }
    EXPECT_EQ(object_->GetComponent<LookupRound>(), ball_) << "the destroyed round is passed over";
}

TEST_F(ComponentLookupTest, TellsEachPairOfTypesApart) {
    struct Case {
        const Component* component;
        const ComponentType& asked;
        bool is;
    };
    const std::vector<Case> cases = {
        {box_, TypeOf<LookupShape>(), true},    {box_, TypeOf<LookupRound>(), false},
        {box_, TypeOf<LookupBox>(), true},      {ball_, TypeOf<LookupShape>(), true},
        {ball_, TypeOf<LookupRound>(), true},   {ball_, TypeOf<LookupBox>(), false},
        {round_, TypeOf<LookupBall>(), false},  {round_, TypeOf<LookupRound>(), true},
        {loose_, TypeOf<LookupShape>(), false}, {loose_, TypeOf<Component>(), true},
    };
    for (int ask = 0; ask < 2; ++ask) {
        for (const Case& c : cases) {
            EXPECT_EQ(c.component->IsA(c.asked), c.is)
                << c.component->Type().name << " as " << c.asked.name << ", asked " << ask + 1;
        }
    }
}

TEST_F(ComponentLookupTest, CastsToAClassWhoseFirstBaseIsNotAComponent) {
    auto* marked = object_->AddComponent<LookupMarked>();
    const Component& asComponent = *marked;
    EXPECT_EQ(asComponent.As<LookupMarked>(), marked);
    EXPECT_EQ(asComponent.As<LookupMarked>()->label, 7);
    EXPECT_EQ(object_->GetComponent<LookupMarked>(), marked);
    EXPECT_EQ(static_cast<const Component*>(box_)->As<LookupMarked>(), nullptr);
}

// Fresh types, asked for the first time by several threads at once (content loads on its own
// thread while the main one looks components up): the thread sanitizer watches the memos.
template <int N>
class LookupFreshBase : public Component {};
template <int N>
class LookupFreshChild final : public LookupFreshBase<N> {};

template <int... N>
std::vector<std::function<bool(const GameObject&)>> AskEachFresh(std::integer_sequence<int, N...>) {
    return {[](const GameObject& o) {
        return o.GetComponent<LookupFreshBase<N>>() != nullptr &&
               o.GetComponent<LookupAbsent>() == nullptr;
    }...};
}

TEST(ComponentLookupThreadsTest, ThreadsAskingAPairFirstTogetherAllGetItsAnswer) {
    constexpr int Pairs = 8;
    constexpr int Threads = 4;
    GameObject object("Fresh");
    [&]<int... N>(std::integer_sequence<int, N...>) {
        (object.AddComponent<LookupFreshChild<N>>(), ...);
    }
    (std::make_integer_sequence<int, Pairs>());
    const auto asks = AskEachFresh(std::make_integer_sequence<int, Pairs>());

    std::latch start(Threads);
    std::vector<int> found(Threads, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < Threads; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            for (const auto& ask : asks) {
                found[static_cast<std::size_t>(i)] += ask(object) ? 1 : 0;
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(found, std::vector<int>(Threads, Pairs));
}

}  // namespace
}  // namespace engine
