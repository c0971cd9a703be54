#include <memory>

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/result.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class Probe : public Behaviour {
  public:
    int value = 7;
};

// The preconditions whose breach would read freed memory or corrupt an object's components stop
// the program with their message, in every build the tests run in.
class AssertDeathTest : public testing_support::EngineTest {
  protected:
    AssertDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(AssertDeathTest, ReachingThroughAHandleWhoseObjectIsGoneStops) {
    Ref<Probe> probe(engine().CreateGameObject("Probe")->AddComponent<Probe>());
    engine().Destroy(probe->gameObject());
    EXPECT_EQ(probe->value, 7);  // destroy waits for the end of the frame
    Tick();
    ASSERT_FALSE(probe);
    EXPECT_DEATH(static_cast<void>(probe->value), "a null or destroyed handle was dereferenced");
    Ref<Probe> none;
    EXPECT_DEATH(static_cast<void>((*none).value), "a null or destroyed handle was dereferenced");
}

TEST_F(AssertDeathTest, AComponentJoinsOneObjectOnceAndNoObjectTakesASecondTransform) {
    GameObject* first = engine().CreateGameObject("First");
    GameObject* second = engine().CreateGameObject("Second");
    Probe* probe = first->AddComponent<Probe>();
    EXPECT_DEATH(second->AddComponent(TypeOf<Probe>(), std::unique_ptr<Component>(probe)),
                 "a component is added to one object, once");
    EXPECT_DEATH(first->AddComponent<Transform>(),
                 "an object has its one transform from the start");
    EXPECT_EQ(first->Components().size(), 2u);
}

TEST_F(AssertDeathTest, TheValueOfAFailedResultCannotBeRead) {
    const Result<int> failed = Fail("no such file");
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error(), "no such file");
    EXPECT_DEATH(static_cast<void>(failed.value()), "the value of a failed result was read");
}

}  // namespace
}  // namespace engine
