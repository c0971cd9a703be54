#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/reflect/component_registry.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// A type that lists its own fields, as every content type does.
class DescribedMover : public Component {
  public:
    static void Describe(ComponentBuilder<DescribedMover>& type) {
        type.Field("speed", &DescribedMover::speed)
            .Field("lane", &DescribedMover::lane)
            .Method("Stop", &DescribedMover::Stop)
            .Requires({"BoxCollider"})
            .Order(-40);
    }

    float speed = 0.0f;
    int lane = 0;
    int stops = 0;
    void Stop() { ++stops; }
};

std::vector<std::string> FieldNames(const ComponentType& type) {
    std::vector<std::string> names;
    for (const FieldInfo& field : type.fields) {
        names.push_back(field.name);
    }
    return names;
}

TEST(ComponentBuilderTest, RegisteringTakesTheTypesOwnDescriptionAndOnlyItAgain) {
    // What a test chains on is added to the description; a later registration drops it again,
    // and does not list the described fields twice.
    ComponentRegistry::Register<DescribedMover>("DescribedMover")
        .State("stops", &DescribedMover::stops);
    const ComponentType* type = ComponentRegistry::Find("DescribedMover");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(FieldNames(*type), (std::vector<std::string>{"speed", "lane", "stops"}));

    ComponentRegistry::Register<DescribedMover>("DescribedMover");

    EXPECT_EQ(FieldNames(*type), (std::vector<std::string>{"speed", "lane"}));
    ASSERT_EQ(type->methods.size(), 1u);
    EXPECT_EQ(type->methods[0].name, "Stop");
    EXPECT_EQ(type->requiredComponents, std::vector<std::string>{"BoxCollider"});
    EXPECT_EQ(type->executionOrder, -40);
}

// Two kinds whose base lists the fields and method they share, once for both.
class Travel : public Component {
  public:
    static void Describe(ComponentBuilder<Travel>& type) {
        type.Field("range", &Travel::range).Method("Reverse", &Travel::Reverse);
    }

    float range = 1.0f;
    int reversals = 0;
    void Reverse() { ++reversals; }
};

// A member ahead of the base's, so that the base does not start where the kind does.
struct Pad {
    double padding[3] = {7.0, 7.0, 7.0};
};

class ShortTravel : public Pad, public Travel {
  public:
    static void Describe(ComponentBuilder<ShortTravel>& type) {
        ComponentBuilder<Travel> travel = type.As<Travel>();
        Travel::Describe(travel);
        type.Field("pause", &ShortTravel::pause);
    }

    float pause = 0.0f;
};

class LongTravel : public Travel {
  public:
    static void Describe(ComponentBuilder<LongTravel>& type) {
        type.Field("reach", &LongTravel::reach);
        ComponentBuilder<Travel> travel = type.As<Travel>();
        Travel::Describe(travel);
    }

    int reach = 0;
};

struct TravelKindCase {
    std::string name;
    std::function<Travel*(GameObject&)> add;
    std::vector<std::string> fields;
};

void PrintTo(const TravelKindCase& c, std::ostream* os) {
    *os << c.name;
}

class BaseDescriptionTest : public testing_support::EngineTest,
                            public ::testing::WithParamInterface<TravelKindCase> {};

TEST_P(BaseDescriptionTest, EachKindReadsWritesAndCallsTheBasesMembersOnItsOwnObject) {
    const TravelKindCase& c = GetParam();
    ComponentRegistry::Register<ShortTravel>("ShortTravel");
    ComponentRegistry::Register<LongTravel>("LongTravel");
    Travel* travel = c.add(*engine().CreateGameObject("Mover"));
    Travel* other = c.add(*engine().CreateGameObject("Other"));
    const ComponentType& type = travel->Type();
    ASSERT_EQ(type.name, c.name);
    EXPECT_EQ(FieldNames(type), c.fields);
    const FieldInfo* range = type.FindField("range");
    const MethodInfo* reverse = type.FindMethod("Reverse");
    ASSERT_NE(range, nullptr);
    ASSERT_NE(reverse, nullptr);
    LoadContext context(nullptr, nullptr);

    ASSERT_TRUE(range->read(*travel, nlohmann::json(3.5), context));
    reverse->call(*travel);

    EXPECT_EQ(travel->range, 3.5f);
    EXPECT_EQ(range->write(*travel), nlohmann::json(3.5f));
    EXPECT_EQ(travel->reversals, 1);
    EXPECT_EQ(other->range, 1.0f);
    EXPECT_EQ(other->reversals, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BaseDescriptionTest,
    ::testing::Values(TravelKindCase{"ShortTravel",
                                     [](GameObject& object) -> Travel* {
                                         return object.AddComponent<ShortTravel>();
                                     },
                                     {"range", "pause"}},
                      TravelKindCase{"LongTravel",
                                     [](GameObject& object) -> Travel* {
                                         return object.AddComponent<LongTravel>();
                                     },
                                     {"reach", "range"}}),
    [](const ::testing::TestParamInfo<TravelKindCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
