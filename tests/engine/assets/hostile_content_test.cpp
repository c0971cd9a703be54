/*
 * Writes faulty content folders to disk and checks the one error message the asset database gives
 * for each. A table row holds the files to write, the file to be blamed and pieces of the expected
 * message. The test writes the files, opens the database and, if that succeeds, validates
 * everything in it, so the error may come from either step. Rows use "{outside}" and "{root}"
 * where they need the temporary folder's path, which is known only once the test runs.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content_test_support.h"
#include "engine/assets/asset_database.h"
#include "engine/runtime/engine.h"
#include "support/result_helpers.h"
#include "support/temp_folder.h"

namespace engine::assets_test {
namespace {

// Gives an empty string when `times` is zero or less.
std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// A scene with a single object "A". `components` is what goes between the braces of its component
// map, so Level("") gives an object with an empty map, which serves as a valid scene for rows
// whose fault lies elsewhere.
std::string Level(const std::string& components) {
    return R"({"objects": [{"name": "A", "components": {)" + components + "}}]}";
}

// Content as a modder could leave it, checked the way the game starts: open, then validate. The
// content folder sits one level down, beside files a "../" path could reach.
struct HostileCase {
    std::string name;
    // Path and text of each file, the path relative to the content folder and with its extension.
    std::vector<std::pair<std::string, std::string>> files;
    // The file the message must start with, relative to the content folder.
    std::string file;
    // What the rest of the message must hold; "{root}" is the content folder.
    std::vector<std::string> fragments;
};

// Names Scenes/Level as the one scene, so rows built on it must supply Scenes/Level.json.
const std::string Project = R"({"scenes": ["Scenes/Level"]})";

// Puts the standard project.json in front of the given files. Rows that test the project file
// itself list their files without this helper, or the folder would get two versions of it.
std::vector<std::pair<std::string, std::string>> Files(
    std::vector<std::pair<std::string, std::string>> more) {
    more.insert(more.begin(), {"project.json", Project});
    return more;
}

// For rows whose only fault is inside one component of the scene.
std::vector<std::pair<std::string, std::string>> OneLevel(const std::string& components) {
    return Files({{"Scenes/Level.json", Level(components)}});
}

// The number rows fail at different stages: 1e400 overflows a double and stops the parser, while
// 1e308 and -1e300 parse but exceed a float, whose limit is about 3.4e38. The nesting rows go far
// past the limits of 64 and 16 named in their messages, deep enough to strain a reader that
// recursed without a limit. A file path such as "Textures/T.png/inside" turns T.png into a folder.
// The two template rows use a scene that never mentions the template, so validation has to reach
// files no scene refers to.
const std::vector<HostileCase> HostileCases = {
    {"NumberBeyondADouble",
     OneLevel(R"("AssetProbe": {"speed": 1e400})"),
     "Scenes/Level.json",
     {": malformed JSON at line 1, column ", "number overflow parsing '1e400'"}},
    {"NumberBeyondADoubleInTheProject",
     {{"project.json", R"({"scenes": ["Scenes/Level"], "tags": [1e400]})"}},
     "project.json",
     {": malformed JSON at line 1, column ", "1e400"}},
    {"ThirtyThousandNestedChildren",
     Files({{"Scenes/Level.json", R"({"objects": [)" + Repeat(R"({"children": [)", 30000) +
                                      Repeat("]}", 30000) + "]}"}}),
     "Scenes/Level.json",
     {": objects nest deeper than 64 levels"}},
    {"HundredThousandNestedLists",
     OneLevel(R"("AssetProbe": {"offset": )" + Repeat("[", 100000) + Repeat("]", 100000) + "}"),
     "Scenes/Level.json",
     {": lists nest deeper than 16 levels"}},
    {"PositionBeyondAFloat",
     Files({{"Scenes/Level.json", R"({"objects": [{"name": "A", "position": [1e308, 0, 0]}]})"}}),
     "Scenes/Level.json",
     {R"(: object "A": position: expected a list of 3 numbers within the range of a float)"}},
    {"FieldBeyondAFloat",
     OneLevel(R"("AssetProbe": {"offset": [0, -1e300, 0]})"),
     "Scenes/Level.json",
     {R"(: object "A": AssetProbe.offset: expected a list of 3 numbers within the range)"}},
    {"LongValueShownAsAnExcerpt",
     OneLevel(R"("AssetProbe": {"label": [)" + Repeat("1234567890, ", 5000) + "0]}"),
     "Scenes/Level.json",
     {R"(: object "A": AssetProbe.label: expected a string, got [1234567890,)", "..."}},
    {"TemplateClimbingOut",
     Files({{"Scenes/Level.json", R"({"objects": [{"template": "../Outside"}]})"}}),
     "Scenes/Level.json",
     {R"(template: expected a template path such as "Gates/SellGate", got "../Outside")"}},
    {"TemplateFieldClimbingOut",
     OneLevel(R"("AssetProbe": {"spawn": "../Outside"})"),
     "Scenes/Level.json",
     {"AssetProbe.spawn: expected the path of a template (expected an asset path inside"}},
    {"TemplateFieldAbsolute",
     OneLevel(R"("AssetProbe": {"spawn": "{outside}"})"),
     "Scenes/Level.json",
     {"AssetProbe.spawn: expected the path of a template (expected an asset path inside"}},
    {"SceneClimbingOut",
     {{"project.json", R"({"scenes": ["../Outside"]})"}},
     "project.json",
     {": scenes: expected a list of scene paths"}},
    {"MaterialClimbingOut",
     OneLevel(R"("MeshRenderer": {"mesh": "Box", "materials": ["../Outside"]})"),
     "Scenes/Level.json",
     {"MeshRenderer.materials: expected a list in which item 0 is a material that loads "
      "(expected an asset path inside"}},
    {"TextureClimbingOut",
     Files({{"Scenes/Level.json",
             Level(R"("MeshRenderer": {"mesh": "Box", "materials": ["Materials/M"]})")},
            {"Materials/M.json", R"({"texture": "../Outside"})"}}),
     "Scenes/Level.json",
     {"{root}/Materials/M.json: texture: expected an asset path inside"}},
    {"TextureAbsolute",
     Files({{"Scenes/Level.json",
             Level(R"("MeshRenderer": {"mesh": "Box", "materials": ["Materials/M"]})")},
            {"Materials/M.json", R"({"texture": "{outside}"})"}}),
     "Scenes/Level.json",
     {"{root}/Materials/M.json: texture: expected an asset path inside"}},
    {"TexturePictureIsAFolder",
     Files({{"Scenes/Level.json",
             Level(R"("MeshRenderer": {"mesh": "Box", "materials": ["Materials/M"]})")},
            {"Materials/M.json", R"({"texture": "Textures/T"})"},
            {"Textures/T.png/inside", ""}}),
     "Scenes/Level.json",
     {"{root}/Materials/M.json: texture: {root}/Textures/T.png: is a folder, not a file"}},
    {"MeshClimbingOut",
     OneLevel(R"("MeshRenderer": {"mesh": "../Outside"})"),
     "Scenes/Level.json",
     {"MeshRenderer.mesh: expected a mesh that loads (expected an asset path inside"}},
    {"ClipClimbingOut",
     OneLevel(R"("AudioSource": {"clip": "../Outside"})"),
     "Scenes/Level.json",
     {"AudioSource.clip: expected the path of a sound clip", "expected an asset path inside"}},
    {"ClipAbsolute",
     OneLevel(R"("AudioSource": {"clip": "{outside}"})"),
     "Scenes/Level.json",
     {"AudioSource.clip: expected the path of a sound clip", "expected an asset path inside"}},
    {"ClipThatMakesNoSound",
     Files({{"Scenes/Level.json", Level(R"("AudioSource": {"clip": "Audio/Bad"})")},
            {"Audio/Bad.json", R"({"kind": "tone", "frequency": "Z9"})"}}),
     "Scenes/Level.json",
     {"AudioSource.clip: expected the path of a sound clip", "{root}/Audio/Bad.json: "}},
    {"AnimationClimbingOut",
     OneLevel(R"("Animation": {"clip": "../Outside"})"),
     "Scenes/Level.json",
     {"Animation.clip: ", "expected an asset path inside"}},
    {"SceneFileIsAFolder",
     Files({{"Scenes/Level.json/inside", ""}}),
     "Scenes/Level.json",
     {": is a folder, not a file"}},
    {"TemplateOfTheWrongShape",
     Files({{"Scenes/Level.json", Level("")}, {"Versions/Cake.json", R"([{"name": "Cake"}])"}}),
     "Versions/Cake.json",
     {R"( is not a template {"object": {...}})"}},
    {"TemplateWhoseObjectIsNotOne",
     Files({{"Scenes/Level.json", Level("")}, {"Props/Odd.json", R"({"object": 5})"}}),
     "Props/Odd.json",
     {R"( is not a template {"object": {...}})"}},
    {"EmptySceneList",
     {{"project.json", R"({"scenes": []})"}},
     "project.json",
     {": scenes: expected a list of at least one scene path"}},
};

// Has no engine fixture: the test body builds its own Engine.
class HostileContentTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileContentTest, StopsStartUpWithOneLineNamingFileAndPlace) {
    // Must precede validation, since many rows set fields of AssetProbe by its registered name.
    RegisterTestComponents();
    Engine engine;
    testing_support::TempFolder folder;
    // These two files really exist where "../Outside" leads from the content folder, as JSON and
    // as a picture. A path that climbs out would find something to load, so the error has to come
    // from the path being refused, not from a missing file.
    folder.Write("Outside.json", R"({"object": {"name": "Outside"}})");
    folder.Write("Outside.png", "");
    const std::string root = folder.File("content");
    // Without an extension, the way content names its assets, so the absolute rows point at the
    // same existing files as the "../" rows.
    const std::string outside = folder.File("Outside");
    for (const auto& [relative, text] : GetParam().files) {
        // The placeholder is filled in before writing, so the database sees a real absolute path;
        // text without it is written unchanged.
        folder.Write("content/" + relative, ReplaceAll(text, "{outside}", outside));
    }

    std::string error;
    // On failure the pointer is null and `error` holds the reason, which the checks below then use
    // as it is.
    std::unique_ptr<AssetDatabase> database =
        testing_support::ValueOr(AssetDatabase::Open(root), error);
    if (database != nullptr) {
        // Replaces `error` with the result of validation. Content that is wrongly accepted leaves
        // it empty, and the first check below then fails.
        error = database->ValidateAll(engine).error();
    }

    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test: 0 when the message begins with the file's full path, npos otherwise. It is an ASSERT
    // because the remaining checks say little about a message that blames another file.
    ASSERT_EQ(error.rfind(root + "/" + GetParam().file, 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // Keeps large input out of the message: the long label is 5000 repeats of 12 characters, about
    // 60000 in all, and must be cut to an excerpt.
    EXPECT_LT(error.size(), 600u) << error;
    for (const std::string& fragment : GetParam().fragments) {
        // Each fragment is looked for on its own, so their order in the message is not checked.
        EXPECT_NE(error.find(ReplaceAll(fragment, "{root}", root)), std::string::npos)
            << "missing: " << fragment << "\nin: " << error;
    }
}

// The row's name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, HostileContentTest, ::testing::ValuesIn(HostileCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine::assets_test
