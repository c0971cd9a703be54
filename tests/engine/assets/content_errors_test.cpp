#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/result_helpers.h"

#include "content_test_support.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/content_scene_source.h"
#include "engine/core/object.h"
#include "engine/reflect/assets.h"
#include "support/engine_fixture.h"

namespace engine::assets_test {
namespace {

// The UnknownTag and UnknownLayer cases expect messages that list the built-in names followed by
// Player and Collectable, so a change here changes those texts as well.
const char* const DefaultProject =
    R"({"tags": ["Player"], "layers": {"6": "Collectable"}, "scenes": ["Scenes/Level"]})";

// A valid object ahead of the fault in most cases, so that a loader that hands over what it
// built before failing shows up as a leak.
const char* const Gate = R"({"object": {"name": "Gate", "components": {"AssetProbe": {"speed": 1}},
    "children": [{"id": "frame", "name": "Frame", "components": {"BoxCollider": {}}}]}})";

// Chooses between BuildScene and BuildTemplate, which expect different documents: a scene has an
// "objects" list, a template a single "object".
enum class Build { Scene, Template };

// One faulty content folder and the message it must give. DefaultProject is always written first,
// so files lists only what comes on top of it, and an empty list leaves the folder with
// project.json alone.
struct BadContent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> files;
    Build build;
    // Relative to the content folder and without the .json ending, as the database takes it; the
    // messages name the full file.
    std::string path;
    // One entry: the whole message. More: the message starts with the first and holds the rest
    // (for texts that come from the JSON parser). "{root}" stands for the content folder.
    std::vector<std::string> expected;
};

// Wraps object texts into the one scene that DefaultProject lists. The argument is the inside of a
// JSON list, so several objects need their own commas: Runner + R"(, 7)" gives a list of two items
// whose second is the number 7.
std::vector<std::pair<std::string, std::string>> Scene(const std::string& objects) {
    return {{"Scenes/Level.json", R"({"objects": [)" + objects + "]}"}};
}

// Adds template files to a scene's file list, in the order given. Callers have to spell out the
// pair type, because a braced list cannot be deduced for a template parameter.
template <class... More>
std::vector<std::pair<std::string, std::string>> With(
    std::vector<std::pair<std::string, std::string>> files, More... more) {
    (files.push_back(more), ...);
    // The list came in by value, so adding to it leaves the caller's own list as it was.
    return files;
}

// A std::string and not a char pointer, so that cases can append to it with +. It has to stand
// above the table, which uses it while being initialised. Cases rely on its contents: "runner" has
// an AssetProbe, while "hand" has an AssetMarker but neither a probe nor a collider.
const std::string Runner =
    R"({"id": "runner", "name": "Runner", "components": {"AssetProbe": {"speed": 2}}, "children": [
         {"id": "hand", "name": "Hand", "components": {"AssetMarker": {"value": 1}}}]})";

const std::vector<BadContent> BadContentCases = {
    {"MissingSceneFile",
     {},
     Build::Scene,
     "Scenes/Level",
     {"{root}/Scenes/Level.json: there is no such file"}},
    {"MalformedJson",
     {{"Scenes/Level.json",
       "{\n  \"objects\": [\n    { \"name\": \"A\" \"components\": {} }\n  ]\n}\n"}},
     Build::Scene,
     "Scenes/Level",
     {"{root}/Scenes/Level.json: malformed JSON at line 3, column ", "syntax error"}},
    {"NotASceneDocument",
     {{"Scenes/Level.json", R"({"objects": {"name": "A"}})"}},
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: expected a scene: {"objects": [...]})"}},
    {"ObjectIsNotAnObject",
     Scene(Runner + R"(, 7)"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "objects[1]": expected an object, got 7)"}},
    {"UnknownComponent",
     Scene(R"({"name": "Runner", "children": [{"name": "Hand", "components": {"Nope": {}}}]})"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "Runner/Hand": unknown component "Nope")"}},
    {"UnknownField",
     Scene(R"({"name": "Runner", "children": [
              {"name": "Hand", "components": {"AssetMarker": {"valeu": 3}}}]})"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "Runner/Hand": AssetMarker.valeu: unknown field; )"
      R"(AssetMarker has value, enabled)"}},
    {"WrongValueType",
     Scene(Runner + R"(, {"name": "Hand", "components": {"AssetProbe": {"speed": "seven"}}})"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "Hand": AssetProbe.speed: expected a number, got "seven")"}},
    {"FractionForAnInteger",
     Scene(R"({"name": "A", "components": {"AssetProbe": {"count": 2.5}}})"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "A": AssetProbe.count: expected an integer, got 2.5)"}},
    {"CameraPictureOfNoWidth",
     Scene(R"({"name": "Preview", "components": {"Camera": {"targetSize": [0, 512]}}})"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "Preview": Camera.targetSize: expected a width and )"
      R"(a height from 1 to 4096 pixels, got [0,512])"}},
    {"UnknownEnumName",
     Scene(R"({"name": "A", "components": {"AssetProbe": {"side": "Up"}}})"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "A": AssetProbe.side: expected one of Left, Right, got "Up")"}},
    {"EnabledIsNotABool",
     Scene(R"({"name": "A", "components": {"BoxCollider": {"enabled": 1}}})"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "A": BoxCollider.enabled: expected true or false, got 1)"}},
    {"DanglingReference",
     Scene(Runner + R"(, {"name": "B", "components": {"AssetProbe": {"target": "ghost"}}})"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "B": AssetProbe.target: expected the id of an object )"
      R"(in this file, or null, got "ghost")"}},
    {"ReferenceToAnObjectWithoutTheComponent",
     Scene(Runner + R"(, {"name": "B", "components": {"AssetProbe": {"box": "hand"}}})"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "B": AssetProbe.box: expected the id of an object in )"
      R"(this file with a BoxCollider, or null, got "hand")"}},
    {"DanglingReferenceInAList",
     Scene(Runner +
           R"(, {"name": "B", "components": {"AssetProbe": {"targets": ["hand", "foot"]}}})"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "B": AssetProbe.targets: expected a list in which item 1 )"
      R"(is the id of an object in this file, or null, got ["hand","foot"])"}},
    {"DuplicateId",
     Scene(R"({"id": "a", "name": "A"}, {"name": "B", "children": [{"id": "a", "name": "C"}]})"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "B/C": the id "a" is already used by "A")"}},
    {"UnknownTemplate",
     Scene(Runner + R"(, {"template": "Props/Nope", "position": [0, 0, 5]})"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "Nope": template: there is no template "Props/Nope" )"
      R"((no file {root}/Props/Nope.json))"}},
    {"TemplatePathLeavesTheContent",
     Scene(R"({"template": "../Props/Gate"})"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "Gate": template: expected a template path such as )"
      R"("Gates/SellGate", got "../Props/Gate")"}},
    {"TemplateIsNotAPath",
     Scene(Runner + R"(, {"template": 5, "position": [0, 0, 5]})"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "objects[1]": template: expected a template path such as )"
      R"("Gates/SellGate", got 5)"}},
    {"MissingTemplateForAField",
     Scene(R"({"name": "A", "components": {"AssetProbe": {"spawn": "Props/Nope"}}})"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "A": AssetProbe.spawn: expected the path of a template )"
      R"(({root}/Props/Nope.json: there is no such file), got "Props/Nope")"}},
    {"FaultInsideATemplate",
     With(Scene(Runner + R"(, {"template": "Props/Gate"})"),
          std::pair<std::string, std::string>{"Props/Gate.json",
                                              R"({"object": {"name": "Gate", "children": [
                  {"name": "Frame", "components": {"BoxCollider": {"size": [1, 1]}}}]}})"}),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Props/Gate.json: object "Gate/Frame": BoxCollider.size: expected a list of 3 )"
      R"(numbers, got [1,1] (in the instance at {root}/Scenes/Level.json: object "Gate"))"}},
    {"FaultTwoTemplatesDeep",
     With(
         Scene(Runner + R"(, {"template": "Props/Row", "name": "FirstRow"})"),
         std::pair<std::string, std::string>{
             "Props/Row.json",
             R"({"object": {"name": "Row", "children": [{"template": "Props/Gate", "name": "Left"}]}})"},
         std::pair<std::string, std::string>{
             "Props/Gate.json",
             R"({"object": {"name": "Gate", "components": {"AssetProbe": {"speed": true}}}})"}),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Props/Gate.json: object "Gate": AssetProbe.speed: expected a number, got true )"
      R"((in the instance at {root}/Props/Row.json: object "Row/Left", in the instance at )"
      R"({root}/Scenes/Level.json: object "FirstRow"))"}},
    {"MalformedTemplate",
     With(Scene(Runner + R"(, {"template": "Props/Gate"})"),
          std::pair<std::string, std::string>{"Props/Gate.json",
                                              R"({"object": {"name": "Gate",}})"}),
     Build::Scene,
     "Scenes/Level",
     {"{root}/Props/Gate.json: malformed JSON at line 1, column ",
      R"( (in the instance at {root}/Scenes/Level.json: object "Gate"))"}},
    // Ids are local to their file: a template cannot reach into the scene that places it.
    {"TemplateNamesAnIdOfTheScene",
     With(
         Scene(Runner + R"(, {"template": "Props/Gate"})"),
         std::pair<std::string, std::string>{
             "Props/Gate.json",
             R"({"object": {"name": "Gate", "components": {"AssetProbe": {"target": "runner"}}}})"}),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Props/Gate.json: object "Gate": AssetProbe.target: expected the id of an object in )"
      R"(this file, or null, got "runner" (in the instance at {root}/Scenes/Level.json: object "Gate"))"}},
    {"OverrideOfAMissingComponent",
     With(Scene(R"({"template": "Props/Gate", "override": {"AssetMarker": {"value": 2}}})"),
          std::pair<std::string, std::string>{"Props/Gate.json", Gate}),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "Gate": override: the template's root object has no )"
      R"(AssetMarker)"}},
    {"OverrideWithAWrongValue",
     With(Scene(Runner +
                R"(, {"template": "Props/Gate", "override": {"AssetProbe": {"count": "x"}}})"),
          std::pair<std::string, std::string>{"Props/Gate.json", Gate}),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "Gate": AssetProbe.count: expected an integer, got "x")"}},
    {"TemplateIncludesItself",
     With(Scene(R"({"template": "Props/Loop"})"),
          std::pair<std::string, std::string>{
              "Props/Loop.json",
              R"({"object": {"name": "Loop", "children": [{"template": "Props/Loop"}]}})"}),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Props/Loop.json: object "Loop/Loop": template "Props/Loop" includes itself: )"
      R"(Props/Loop -> Props/Loop (in the instance at {root}/Scenes/Level.json: object "Loop"))"}},
    {"IncludeOfAMissingFile",
     Scene(Runner + R"(, {"include": "Levels/Rig"})"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Levels/Rig.json: there is no such file (included at {root}/Scenes/Level.json: )"
      R"(object "objects[1]"))"}},
    {"IncludeWithOtherKeys",
     Scene(R"({"include": "Levels/Rig", "position": [0, 0, 5]})"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "objects[0]": an include has no other keys: )"
      R"({"include": "Levels/Rig"}, got {"include":"Levels/Rig","position":[0,0,5]})"}},
    {"IncludeIsNotAPath",
     Scene(R"({"include": "/etc/Rig"})"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "objects[0]": include: expected the path of a file of )"
      R"(objects such as "Levels/Rig", got "/etc/Rig")"}},
    {"IncludeOfATemplate",
     With(Scene(R"({"include": "Props/Gate"})"),
          std::pair<std::string, std::string>{"Props/Gate.json", Gate}),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Props/Gate.json: expected a scene: {"objects": [...]} (included at )"
      R"({root}/Scenes/Level.json: object "objects[0]"))"}},
    {"IncludeThatIncludesItsScene",
     With(Scene(Runner + R"(, {"include": "Levels/Rig"})"),
          std::pair<std::string, std::string>{"Levels/Rig.json",
                                              R"({"objects": [{"include": "Scenes/Level"}]})"}),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Levels/Rig.json: object "objects[0]": include "Scenes/Level" includes itself: )"
      R"(Scenes/Level -> Levels/Rig -> Scenes/Level (included at {root}/Scenes/Level.json: )"
      R"(object "objects[1]"))"}},
    // Ids are local to their file, included or not.
    {"FaultInsideAnIncludeNamesItsFile",
     With(Scene(Runner + R"(, {"include": "Levels/Rig"})"),
          std::pair<std::string, std::string>{
              "Levels/Rig.json",
              R"({"objects": [{"name": "B", "components": {"AssetProbe": {"target": "hand"}}}]})"}),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Levels/Rig.json: object "B": AssetProbe.target: expected the id of an object )"
      R"(in this file, or null, got "hand" (included at {root}/Scenes/Level.json: object )"
      R"("objects[1]"))"}},
    {"UnknownTag",
     Scene(Runner + R"(, {"name": "A", "tag": "Enemy"})"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "A": tag: expected one of the project's tags (Untagged, )"
      R"(MainCamera, Respawn, Finish, EditorOnly, GameController, Player), got "Enemy")"}},
    {"UnknownLayer",
     Scene(Runner + R"(, {"name": "A", "layer": "Collectables"})"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "A": layer: expected the name of a layer (Default, )"
      R"(TransparentFX, Ignore Raycast, Water, UI, Collectable), got "Collectables")"}},
    {"UnknownObjectKey",
     Scene(R"({"name": "A", "compnents": {}})"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "A": unknown key "compnents"; an object may have id, )"
      R"(name, tag, layer, active, position, rotation, scale, components, children)"}},
    {"ShortPosition",
     Scene(Runner + R"(, {"name": "A", "position": [0, 1]})"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "A": position: expected a list of 3 numbers, got [0,1])"}},
    {"ButtonBoundToAnUnregisteredMethod",
     Scene(Runner + R"(, {"name": "Play", "components": {"Button": {"onClick": [
              {"target": "runner", "component": "AssetProbe", "method": "Fly"}]}}})"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "Play": Button.onClick: expected a list in which item 0 )"
      R"(is a binding to a registered method (AssetProbe has no method "Fly"), got )"
      R"([{"target":"runner","component":"AssetProbe","method":"Fly"}])"}},
    {"ButtonBoundToAMissingComponent",
     Scene(Runner + R"(, {"name": "Play", "components": {"Button": {"onClick": [
              {"target": "hand", "component": "AssetProbe", "method": "Jump"}]}}})"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "Play": Button.onClick: expected a list in which item 0 )"
      R"(is a binding to a component of its target ("hand" has no AssetProbe), got )"
      R"([{"target":"hand","component":"AssetProbe","method":"Jump"}])"}},
    {"MissingTemplateFile",
     {},
     Build::Template,
     "Props/Gate",
     {"{root}/Props/Gate.json: there is no such file"}},
    {"SceneBuiltAsATemplate",
     Scene(Runner),
     Build::Template,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: expected a template: {"object": {...}})"}},
    {"FaultInTheTemplateRoot",
     {{"Props/Gate.json",
       R"({"object": {"name": "Gate", "components": {"AssetProbe": {}}, "children": [
            {"name": "Frame", "components": {"AssetMarker": {"value": 4294967296}}}]}})"}},
     Build::Template,
     "Props/Gate",
     {R"({root}/Props/Gate.json: object "Gate/Frame": AssetMarker.value: expected an integer from )"
      R"(-2147483648 to 2147483647, got 4294967296)"}},
    {"MissingSoundClip",
     Scene(Runner +
           R"(, {"name": "Music", "components": {"AudioSource": {"clip": "Audio/Clips/Tune"}}})"),
     Build::Scene,
     "Scenes/Level",
     {R"({root}/Scenes/Level.json: object "Music": AudioSource.clip: expected the path of a sound )"
      R"(clip such as "Audio/Clips/Click" ({root}/Audio/Clips/Tune.json: there is no such file), got )"
      R"("Audio/Clips/Tune")"}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadContent. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadContent& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds the parameter to a fixture that already has a test base. TestWithParam
// would bring in a second one.
class BadContentTest : public testing_support::EngineTest,
                       public ::testing::WithParamInterface<BadContent> {
  protected:
    // Components have to be registered before a build, or the cases would fail on an unknown
    // component and not on the fault they are about.
    void SetUp() override { RegisterTestComponents(); }
};

// Every case must fail in the build and not earlier: opening succeeds even when the scene file is
// missing or malformed, since only project.json has to be sound at that point.
TEST_P(BadContentTest, StopsTheLoadWithOneMessageAndLeavesNothingBehind) {
    const BadContent& c = GetParam();
    TempContent content;
    content.Write("project.json", DefaultProject);
    for (const auto& [file, text] : c.files) {
        content.Write(file, text);
    }
    std::string error;
    std::unique_ptr<AssetDatabase> database =
        testing_support::ValueOr(AssetDatabase::Open(content.Root()), error);
    ASSERT_NE(database, nullptr) << error;

    // Counted after the database is open and right before the build, so that a difference can only
    // come from the build itself.
    const std::size_t liveBefore = Object::LiveCount();
    bool built = false;
    if (c.build == Build::Scene) {
        std::vector<GameObject*> roots;
        // The list starts empty and must stay so: a failed build hands over no partial result,
        // even where valid objects came before the faulty one.
        built = testing_support::Into(database->BuildScene(engine(), c.path), roots, error);
        EXPECT_TRUE(roots.empty());
    } else {
        // A template build gives a single root, so null is the sign of failure here, and the
        // message still arrives in error.
        built =
            testing_support::ValueOr(database->BuildTemplate(engine(), c.path), error) != nullptr;
    }
    // Stops here if the build succeeded, because there would then be no message to compare.
    ASSERT_FALSE(built);
    // Runner is built ahead of the fault in many cases. If the loader dropped its pointers without
    // destroying those objects, this count would be higher than before.
    EXPECT_EQ(Object::LiveCount(), liveBefore) << "the failed build left objects behind";
    EXPECT_TRUE(engine().RootObjects().empty());
    // One fault gives one line, even for malformed JSON, where the parser supplies part of the
    // text.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;

    // The folder is known only at run time, so the marker is replaced here and not in the table.
    const std::string first = ReplaceAll(c.expected.front(), "{root}", content.Root());
    if (c.expected.size() == 1) {
        EXPECT_EQ(error, first);
    } else {
        // Taking substr from 0 is fine even if the error is shorter than the expected start: it
        // gives the whole error, and the comparison fails without throwing.
        EXPECT_EQ(error.substr(0, first.size()), first) << error;
        // The other fragments may stand anywhere in the message and in any order. This leaves out
        // the exact column and the parser's own wording, which the cases do not fix.
        for (std::size_t i = 1; i < c.expected.size(); ++i) {
            EXPECT_NE(error.find(ReplaceAll(c.expected[i], "{root}", content.Root())),
                      std::string::npos)
                << error;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadContentTest, ::testing::ValuesIn(BadContentCases),
                         [](const ::testing::TestParamInfo<BadContent>& info) {
                             // The case name becomes part of the test name, so it has to be unique
                             // in the table and made of letters and digits, without spaces or
                             // dashes.
                             return info.param.name;
                         });

// One faulty project.json and the message that opening the folder must give.
struct BadProject {
    std::string name;
    // Written as project.json unless empty.
    std::string project;
    // Empty means malformed JSON: the test then checks only the start of the message, up to the
    // column number.
    std::string expected;
};

// An empty project text leaves the file out altogether, which is how the missing file is produced.
// Layer 32 is the first number past the allowed 0 to 31, and "/etc/Level" is an absolute path,
// which is refused like any path outside the content.
const std::vector<BadProject> BadProjectCases = {
    {"MissingProjectFile", "", "{root}/project.json: there is no such file"},
    {"MalformedProjectFile", R"({"tags": [)", ""},
    {"LayerNumberOutOfRange", R"({"layers": {"32": "Far"}})",
     R"({root}/project.json: layers: expected layer numbers from 0 to 31, got "32")"},
    {"SceneOutsideTheContent", R"({"scenes": ["/etc/Level"]})",
     R"({root}/project.json: scenes: expected a list of scene paths such as "Scenes/Level", got "/etc/Level")"},
    {"UnknownProjectKey", R"({"tag": ["Player"]})",
     R"({root}/project.json: unknown key "tag"; a project has tags, layers and scenes)"},
};

// Like the overload for BadContent, this shows the case name when a test fails.
void PrintTo(const BadProject& c, std::ostream* os) {
    *os << c.name;
}

// Needs no engine: the project file is read while the database opens, before anything is built.
class BadProjectTest : public ::testing::TestWithParam<BadProject> {};

TEST_P(BadProjectTest, OpeningFailsWithAMessageNamingTheProjectFile) {
    const BadProject& c = GetParam();
    TempContent content;
    if (!c.project.empty()) {
        content.Write("project.json", c.project);
    }
    std::string error;
    EXPECT_EQ(testing_support::ValueOr(AssetDatabase::Open(content.Root()), error), nullptr);
    if (c.expected.empty()) {
        EXPECT_EQ(
            error.rfind(content.Root() + "/project.json: malformed JSON at line 1, column ", 0), 0u)
            << error;
    } else {
        EXPECT_EQ(error, ReplaceAll(c.expected, "{root}", content.Root()));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadProjectTest, ::testing::ValuesIn(BadProjectCases),
                         [](const ::testing::TestParamInfo<BadProject>& info) {
                             return info.param.name;
                         });

// With the folder itself missing, the message names the folder and not the project.json that would
// be inside it.
TEST(AssetDatabaseOpen, NamesAMissingContentFolder) {
    std::string error;
    EXPECT_EQ(testing_support::ValueOr(AssetDatabase::Open("/nonexistent/cakerun-content"), error),
              nullptr);
    EXPECT_EQ(error, "/nonexistent/cakerun-content: there is no such content folder");
}

class FailedLoadTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        RegisterTestComponents();
        content_.Write("project.json", R"({"scenes": ["Scenes/Good", "Scenes/Bad"]})");
        content_.Write("Scenes/Good.json", R"({"objects": [{"name": "Survivor"}]})");
        content_.Write("Scenes/Bad.json",
                       R"({"objects": [{"name": "A", "components": {"AssetProbe": {}}},
                                       {"name": "B", "components": {"AssetProbe": {"speed": []}}}]})");
        content_.Write(
            "Props/Broken.json",
            R"({"object": {"name": "Broken", "components": {"AssetProbe": {"tint": "red"}}}})");
        std::string error;
        auto database = testing_support::ValueOr(AssetDatabase::Open(content_.Root()), error);
        ASSERT_NE(database, nullptr) << error;
        engine().Provide<ContentFolder>(database.get());
        engine().SetSceneSource(std::make_unique<ContentSceneSource>(std::move(database)));
    }

    // A member and not a local of SetUp, so the folder lasts through the test body, where files
    // are still read and Root() is needed for the expected messages.
    TempContent content_;
};

// The new scene is built in full before the old one is given up, so a fault during the build
// leaves the old scene as it was.
TEST_F(FailedLoadTest, ABadSceneNeverReplacesTheRunningOne) {
    ASSERT_TRUE(engine().LoadSceneNow(0));
    // Taken after the good scene has loaded, so Survivor is included and both a leak and a loss
    // would change the number.
    const std::size_t liveBefore = Object::LiveCount();
    testing_support::LogCapture log;

    // The request itself returns nothing to check. The fault comes up during the Tick, and the log
    // is the only place where the test can see it.
    engine().LoadScene(1);
    Tick();

    EXPECT_EQ(engine().ActiveScene().name, "Good");
    ASSERT_EQ(engine().RootObjects().size(), 1u);
    EXPECT_EQ(engine().RootObjects()[0]->name, "Survivor");
    EXPECT_EQ(Object::LiveCount(), liveBefore);
    // Exactly one line: the failure is reported once, and not again by each layer it passes
    // through.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(
        content_.Root() +
        R"(/Scenes/Bad.json: object "B": AssetProbe.speed: expected a number, got [])"))
        << log.Lines()[0];
}

TEST_F(FailedLoadTest, InstantiatingABrokenTemplateGivesNullAndOneError) {
    ASSERT_TRUE(engine().LoadSceneNow(0));
    const std::size_t liveBefore = Object::LiveCount();
    testing_support::LogCapture log;

    // The two calls use different overloads, one without a placement and one with, and fail for
    // different reasons: a wrong value in an existing file, then a file that is not there.
    EXPECT_EQ(Assets::Instantiate("Props/Broken"), nullptr);
    EXPECT_EQ(Assets::Instantiate("Props/Missing", Vector3(1.0f), Quaternion(1, 0, 0, 0)), nullptr);

    EXPECT_EQ(Object::LiveCount(), liveBefore);
    // Survivor is still the only root, so neither failed call left a half-built object in the
    // scene.
    EXPECT_EQ(engine().RootObjects().size(), 1u);
    // One line per failed call, in the order of the calls; the checks below depend on that order.
    ASSERT_EQ(log.Lines().size(), 2u);
    // Only a part of the line is compared, so the text after "expected a colour" is left open.
    EXPECT_NE(log.Lines()[0].find(
                  R"(cannot instantiate "Props/Broken": )" + content_.Root() +
                  R"(/Props/Broken.json: object "Broken": AssetProbe.tint: expected a colour)"),
              std::string::npos)
        << log.Lines()[0];
    EXPECT_NE(log.Lines()[1].find(R"(cannot instantiate "Props/Missing": )" + content_.Root() +
                                  "/Props/Missing.json: there is no such file"),
              std::string::npos)
        << log.Lines()[1];
}

TEST_F(FailedLoadTest, ValidationReportsTheFirstBrokenFile) {
    // The cast holds because SetUp installed a ContentSceneSource; GetSceneSource itself gives
    // only the general interface.
    auto& source = static_cast<ContentSceneSource&>(*engine().GetSceneSource());
    const std::size_t liveBefore = Object::LiveCount();

    // Copied into a string because the result is a temporary that ends with this statement.
    const std::string error = source.database().ValidateAll(engine()).error();

    // Props/Broken.json is faulty too, but only the scene's fault is reported: validation gives a
    // single message, and the listed scenes come ahead of that template.
    EXPECT_EQ(error,
              content_.Root() +
                  R"(/Scenes/Bad.json: object "B": AssetProbe.speed: expected a number, got [])");
    // Validation must clean up after a fault as a plain build does, including object A, which
    // comes before the faulty B.
    EXPECT_EQ(Object::LiveCount(), liveBefore);
}

// The project lists only Scenes/Good, and that scene places no template. Finding the fault in
// Props/Unused therefore means that validation also looks at template files nobody refers to.
TEST(AssetDatabaseValidate, FindsABrokenTemplateThatNoSceneUses) {
    RegisterTestComponents();
    Engine engine;
    TempContent content;
    content.Write("project.json", R"({"scenes": ["Scenes/Good"]})");
    content.Write("Scenes/Good.json", R"({"objects": [{"name": "A"}]})");
    content.Write("Props/Fine.json", R"({"object": {"name": "Fine"}})");
    content.Write("Props/Unused.json", R"({"object": {"name": "Unused", "layer": "Nope"}})");
    std::string error;
    auto database = testing_support::ValueOr(AssetDatabase::Open(content.Root()), error);
    ASSERT_NE(database, nullptr) << error;

    // This project adds no layers of its own, so the message lists only the built-in names,
    // without the Collectable seen in the cases above.
    EXPECT_EQ(database->ValidateAll(engine).error(),
              content.Root() +
                  R"(/Props/Unused.json: object "Unused": layer: expected the name of a )"
                  R"(layer (Default, TransparentFX, Ignore Raycast, Water, UI), got "Nope")");

    // The same content with only the bad layer removed, so the passing result below shows that the
    // layer was the one fault.
    content.Write("Props/Unused.json", R"({"object": {"name": "Unused"}})");
    // A new database is opened for the corrected file, so the check does not depend on what the
    // first one may remember. The first stays open meanwhile.
    auto fixed = testing_support::ValueOr(AssetDatabase::Open(content.Root()), error);
    ASSERT_NE(fixed, nullptr) << error;
    EXPECT_EQ(fixed->ValidateAll(engine).error(), "");
    // Neither the failed nor the successful validation may leave objects in the engine's scene.
    EXPECT_TRUE(engine.RootObjects().empty());
}

}  // namespace
}  // namespace engine::assets_test
