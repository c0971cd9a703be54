/*
 * Checks how JSON values are read into component fields through the reflection registry, and how
 * those fields write back. A table of cases drives one parameterised test: each value is parsed
 * and read into a field of an AssetProbe, and the field is then written out and compared with the
 * expected text or with its state before the read. A second, smaller table does the same for a
 * field behind a getter and setter, and a plain test covers registering a name twice.
 * Registrations are shared through static calls on ComponentRegistry, so each test registers the
 * types it looks up first.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content_test_support.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_registry.h"
#include "engine/reflect/load_context.h"
#include "support/engine_fixture.h"

namespace engine::assets_test {
namespace {

struct FieldCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    std::string name;
    std::string field;
    // JSON text, not the bare value: a string needs its own quotes, hence the raw literals such as
    // R"("box")".
    std::string value;
    // What the field expected, or "" when the value reads.
    std::string expected;
    // How the field writes back after a good read; compared with a tolerance for floats.
    std::string written;
};

// Messages are compared whole, so a change of wording in the codec must be made here too. Hex
// channels are divided by 255: the 80 in "#FF8000" is 128, and 128 / 255 gives 0.50196. References
// are read by id but written as the path of the object, so "box" comes back as "Holder/Box".
const std::vector<FieldCase> FieldCases = {
    {"IntegerFromAWholeFloat", "count", "20.0", "", "20"},
    {"NegativeInteger", "count", "-7", "", "-7"},
    {"IntegerTooLarge", "count", "3000000000", "an integer from -2147483648 to 2147483647", ""},
    {"IntegerTooSmallAsAFloat", "count", "-3e9", "an integer from -2147483648 to 2147483647", ""},
    {"IntegerFromAFraction", "count", "0.5", "an integer", ""},
    {"IntegerFromAString", "count", R"("3")", "an integer", ""},
    {"IntegerFromABool", "count", "true", "an integer", ""},
    {"FloatFromAnInteger", "speed", "3", "", "3.0"},
    {"FloatBeyondItsRange", "speed", "1e39", "a number within the range of a float", ""},
    {"FloatFromNull", "speed", "null", "a number", ""},
    {"BoolFromANumber", "flag", "1", "true or false", ""},
    {"Bool", "flag", "true", "", "true"},
    {"StringFromANumber", "label", "5", "a string", ""},
    {"EnumByName", "side", R"("Right")", "", R"("Right")"},
    {"EnumByNumber", "side", "1", "", R"("Right")"},
    {"EnumByAnUnknownNumber", "side", "5", "one of Left, Right", ""},
    {"EnumNameIsCaseSensitive", "side", R"("right")", "one of Left, Right", ""},
    {"Vector", "offset", "[1, 2.5, -3]", "", "[1, 2.5, -3]"},
    {"VectorTooLong", "offset", "[1, 2, 3, 4]", "a list of 3 numbers", ""},
    {"VectorWithAString", "offset", R"([1, "2", 3])", "a list of 3 numbers", ""},
    {"ColourOfThreeChannels", "tint", "[1, 0.5, 0]", "", "[1, 0.5, 0, 1]"},
    {"ColourFromHex", "tint", R"("#FF8000")", "", "[1, 0.50196, 0, 1]"},
    {"ColourFromHexWithAlpha", "tint", R"("#00000080")", "", "[0, 0, 0, 0.50196]"},
    {"ColourChannelAboveOne", "tint", "[2, 0, 0]",
     R"(a colour: [r, g, b] or [r, g, b, a] with numbers from 0 to 1, or "#RRGGBB" or "#RRGGBBAA")",
     ""},
    {"ColourWithANonHexDigit", "tint", R"("#GG0000")",
     R"(a colour: [r, g, b] or [r, g, b, a] with numbers from 0 to 1, or "#RRGGBB" or "#RRGGBBAA")",
     ""},
    {"ColourInShortHex", "tint", R"("#FFF")",
     R"(a colour: [r, g, b] or [r, g, b, a] with numbers from 0 to 1, or "#RRGGBB" or "#RRGGBBAA")",
     ""},
    {"ReferenceById", "target", R"("box")", "", R"("Holder/Box")"},
    {"NullReference", "target", "null", "", "null"},
    {"ReferenceToAnUnknownId", "target", R"("nobody")", "the id of an object in this file, or null",
     ""},
    {"ReferenceByName", "target", R"("Holder")", "the id of an object in this file, or null", ""},
    {"ComponentReference", "box", R"("box")", "", R"("Holder/Box")"},
    {"ComponentReferenceToAnObjectWithout", "box", R"("holder")",
     "the id of an object in this file with a BoxCollider, or null", ""},
    {"ListOfReferences", "targets", R"(["box", null, "holder"])", "",
     R"(["Holder/Box", null, "Holder"])"},
    {"ListFromASingleValue", "targets", R"("box")", "a list", ""},
    {"ListWithABadItem", "targets", R"(["box", 3])",
     "a list in which item 1 is the id of an object in this file, or null", ""},
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it, it
// would fall back to dumping the bytes of the struct.
void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.name;
}

// Numbers match within 1e-4 whether JSON holds them as integers or floats, so 128 / 255 =
// 0.5019608 passes against 0.50196. Lists are compared item by item with the same tolerance;
// anything else, objects included, must be exactly equal.
bool NearlyEqual(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number() && b.is_number()) {
        return std::fabs(a.get<double>() - b.get<double>()) < 1e-4;
    }
    if (a.is_array() && b.is_array()) {
        // Has to come before the loop: indexing a constant JSON array past its end is undefined
        // behaviour.
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!NearlyEqual(a[i], b[i])) {
                return false;
            }
        }
        return true;
    }
    return a == b;
}

class FieldCodecTest : public testing_support::EngineTest,
                       public ::testing::WithParamInterface<FieldCase> {
  protected:
    void SetUp() override {
        RegisterTestComponents();
        holder_ = engine().CreateGameObject("Holder");
        probe_ = holder_->AddComponent<AssetProbe>();
        GameObject* box = engine().CreateGameObject("Box");
        box->AddComponent<BoxCollider>();
        // Makes the box's path "Holder/Box", which the reference cases expect to be written.
        box->transform()->SetParent(holder_->transform(), false);
        // The ids are lower case and the object names are not, so "Holder" is a name but no id and
        // ReferenceByName must fail. Only the box has a BoxCollider, which lets "holder" fail for
        // the `box` field.
        ids_ = {{"holder", holder_}, {"box", box}};
        // Values a failed read must leave alone.
        probe_->count = 11;
        probe_->speed = 1.5f;
        probe_->side = Side::Left;
        probe_->offset = {9, 9, 9};
        probe_->tint = {0.25f, 0.25f, 0.25f, 0.25f};
        probe_->target = holder_;
        // Not empty, so that ListWithABadItem would show a list cleared or half filled with its
        // good item 0 before item 1 failed.
        probe_->targets = {holder_};
    }

    GameObject* holder_ = nullptr;
    AssetProbe* probe_ = nullptr;
    // The load context gets a pointer to this map, so it must outlive the context.
    LoadContext::Ids ids_;
};

TEST_P(FieldCodecTest, ReadsWhatFitsAndNamesWhatWasExpectedOtherwise) {
    const FieldCase& c = GetParam();
    const FieldInfo* field = probe_->Type().FindField(c.field);
    ASSERT_NE(field, nullptr);
    LoadContext context(nullptr, &ids_);
    // Taken as JSON so that one comparison serves every field type.
    const nlohmann::json before = field->write(*probe_);

    // An empty error means the value was read, which is why "" in the table stands for success.
    const std::string expected =
        field->read(*probe_, nlohmann::json::parse(c.value), context).error();

    EXPECT_EQ(expected, c.expected);
    const nlohmann::json after = field->write(*probe_);
    // `written` may only be parsed in this branch: failing cases leave it empty, and empty text is
    // not valid JSON.
    if (c.expected.empty()) {
        EXPECT_TRUE(NearlyEqual(after, nlohmann::json::parse(c.written))) << after.dump();
    } else {
        // Compared exactly, without the tolerance, since a failed read must not touch the field at
        // all.
        EXPECT_EQ(after, before) << "a failed read changed the field";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldCodecTest, ::testing::ValuesIn(FieldCases),
                         [](const ::testing::TestParamInfo<FieldCase>& info) {
                             return info.param.name;
                         });

// Registers AssetMarker under the name AssetProbe already holds, then checks that name, type and
// field list all follow the later call.
TEST(ComponentRegistryTest, RegisteringANameAgainReplacesTheEarlierEntry) {
    RegisterTestComponents();
    ComponentRegistry::Register<AssetMarker>("AssetProbe").Field("value", &AssetMarker::value);

    const ComponentType* type = ComponentRegistry::Find("AssetProbe");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type, &TypeOf<AssetMarker>());
    // A type keeps one name: taking the new one gives up "AssetMarker".
    EXPECT_EQ(ComponentRegistry::Find("AssetMarker"), nullptr);
    // AssetMarker already had a "value" field from the first registration, so a list that was
    // appended to would hold two.
    ASSERT_EQ(type->fields.size(), 1u);
    EXPECT_EQ(type->fields[0].name, "value");

    // Puts the usual names back for later tests in the same process, and shows that the swap can
    // be undone.
    RegisterTestComponents();
    EXPECT_EQ(ComponentRegistry::Find("AssetProbe"), &TypeOf<AssetProbe>());
    EXPECT_EQ(ComponentRegistry::Find("AssetMarker"), &TypeOf<AssetMarker>());
    EXPECT_NE(ComponentRegistry::Find("AssetProbe")->FindMethod("Jump"), nullptr);
}

// A field kept behind a setter, as the physics volumes keep theirs: the setter must hear the
// value read, once, and nothing when the value does not read.
class SetterProbe : public Component {
  public:
    float width() const { return width_; }
    void SetWidth(float value) {
        width_ = value;
        // Counts calls rather than changes, so a setter called twice with the same value is still
        // noticed.
        ++sets;
    }
    int sets = 0;

  private:
    // The value BadValue expects to find untouched.
    float width_ = 2.0f;
};

struct SetterCase {
    std::string name;
    std::string value;
    bool reads;
    // Compared with ==, so use values a float holds exactly, such as 3.5 and 2.0.
    float after;
};

void PrintTo(const SetterCase& c, std::ostream* os) {
    *os << c.name;
}

class SetterFieldTest : public testing_support::EngineTest,
                        public ::testing::WithParamInterface<SetterCase> {};

TEST_P(SetterFieldTest, ReadsThroughTheSetterAndWritesThroughTheGetter) {
    const SetterCase& c = GetParam();
    ComponentRegistry::Register<SetterProbe>("SetterProbe")
        .Field("width", &SetterProbe::width, &SetterProbe::SetWidth);
    auto* probe = engine().CreateGameObject("Holder")->AddComponent<SetterProbe>();
    const FieldInfo* field = probe->Type().FindField("width");
    ASSERT_NE(field, nullptr);
    // Reading a plain number looks up no ids, so the context can go without a table of them.
    LoadContext context(nullptr, nullptr);

    const std::string expected =
        field->read(*probe, nlohmann::json::parse(c.value), context).error();

    EXPECT_EQ(expected.empty(), c.reads) << expected;
    EXPECT_EQ(probe->sets, c.reads ? 1 : 0);
    EXPECT_EQ(probe->width(), c.after);
    EXPECT_TRUE(NearlyEqual(field->write(*probe), c.after));
}

INSTANTIATE_TEST_SUITE_P(Values, SetterFieldTest,
                         ::testing::Values(SetterCase{"GoodValue", "3.5", true, 3.5f},
                                           SetterCase{"BadValue", R"("wide")", false, 2.0f}),
                         [](const ::testing::TestParamInfo<SetterCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace engine::assets_test
