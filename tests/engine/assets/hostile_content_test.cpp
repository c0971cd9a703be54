#include <filesystem>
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
// content folder sits one level down, beside files a "../" path or a link could reach: a template
// Outside.json, and in outside/ a template, a picture description and a clip.
struct HostileCase {
    std::string name;
    std::vector<std::pair<std::string, std::string>> files;
    // The file the message must start with, relative to the content folder.
    std::string file;
    // What the rest of the message must hold; "{root}" is the content folder.
    std::vector<std::string> fragments;
    // Symbolic links made in the content folder, each to a path beside it.
    std::vector<std::pair<std::string, std::string>> links = {};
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

std::vector<std::pair<std::string, std::string>> PlacingTemplate(const std::string& path) {
    return Files({{"Scenes/Level.json", R"({"objects": [{"template": ")" + path + R"("}]})"}});
}

// Templates <folder>/T0 .. T<length-1>, each placing the next as its child (the last the first
// again when `loops`), each holding `nesting` levels of objects above the next; a scene places
// the first.
std::vector<std::pair<std::string, std::string>> Chain(const std::string& folder, int length,
                                                       bool loops, int nesting = 0) {
    std::vector<std::pair<std::string, std::string>> files = PlacingTemplate(folder + "/T0");
    for (int i = 0; i < length; ++i) {
        const int next = i + 1 < length ? i + 1 : (loops ? 0 : -1);
        const std::string child =
            next < 0 ? "" : R"({"template": ")" + folder + "/T" + std::to_string(next) + R"("})";
        files.emplace_back(folder + "/T" + std::to_string(i) + ".json",
                           R"({"object": {"name": "T)" + std::to_string(i) + R"(", "children": [)" +
                               Repeat(R"({"children": [)", nesting) + child +
                               Repeat("]}", nesting) + "]}}");
    }
    return files;
}

// Templates <folder>/T0 .. T<length-1>, the root object of each an instance of the next.
std::vector<std::pair<std::string, std::string>> RootChain(const std::string& folder, int length) {
    std::vector<std::pair<std::string, std::string>> files = PlacingTemplate(folder + "/T0");
    for (int i = 0; i < length; ++i) {
        files.emplace_back(folder + "/T" + std::to_string(i) + ".json",
                           i + 1 < length ? R"({"object": {"template": ")" + folder + "/T" +
                                                std::to_string(i + 1) + R"("}})"
                                          : R"({"object": {"name": "Last"}})");
    }
    return files;
}

const std::string MaterialOutside =
    R"("MeshRenderer": {"mesh": "Box", "materials": ["Materials/M"]})";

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
    {"TemplateFolderLinkedOut",
     PlacingTemplate("Props/Out/Thing"),
     "Scenes/Level.json",
     {R"(: object "Thing": template: {root}/Props/Out/Thing.json: leads outside the content )"
      "folder (to "},
     {{"Props/Out", "outside"}}},
    {"TemplateFileLinkedOut",
     PlacingTemplate("Props/Thing"),
     "Scenes/Level.json",
     {R"(: object "Thing": template: {root}/Props/Thing.json: leads outside the content folder)"},
     {{"Props/Thing.json", "outside/Thing.json"}}},
    {"UnusedTemplateLinkedOut",
     Files({{"Scenes/Level.json", Level("")}}),
     "Props/Thing.json",
     {": leads outside the content folder (to "},
     {{"Props/Thing.json", "outside/Thing.json"}}},
    {"TemplateFieldLinkedOut",
     OneLevel(R"("AssetProbe": {"spawn": "Props/Thing"})"),
     "Scenes/Level.json",
     {R"(: object "A": AssetProbe.spawn: expected the path of a template )"
      "({root}/Props/Thing.json: leads outside the content folder"},
     {{"Props/Thing.json", "outside/Thing.json"}}},
    {"PictureFolderLinkedOut",
     Files({{"Scenes/Level.json", Level(MaterialOutside)},
            {"Materials/M.json", R"({"texture": "Textures/Out/T"})"}}),
     "Scenes/Level.json",
     {"{root}/Materials/M.json: texture: {root}/Textures/Out/T.json: leads outside the content "
      "folder"},
     {{"Textures/Out", "outside/Textures"}}},
    {"MaterialLinkedOut",
     Files({{"Scenes/Level.json", Level(MaterialOutside)}}),
     "Scenes/Level.json",
     {R"(: object "A": MeshRenderer.materials: expected a list in which item 0 is a material )",
      "{root}/Materials/M.json: leads outside the content folder"},
     {{"Materials", "outside/Materials"}}},
    {"ClipFolderLinkedOut",
     OneLevel(R"("AudioSource": {"clip": "Audio/Clips/Blip"})"),
     "Scenes/Level.json",
     {R"(: object "A": AudioSource.clip: expected the path of a sound clip)",
      "{root}/Audio/Clips/Blip.json: leads outside the content folder"},
     {{"Audio/Clips", "outside/Clips"}}},
    {"SceneLinkedOut",
     Files({}),
     "Scenes/Level.json",
     {": leads outside the content folder (to "},
     {{"Scenes/Level.json", "outside/Scene.json"}}},
    {"SpriteAbsolute",
     OneLevel(R"("Image": {"sprite": "{outside}"})"),
     "Scenes/Level.json",
     {R"(: object "A": Image.sprite: expected a picture that loads (expected an asset path )"
      "inside the content folder"}},
    {"SpriteClimbingOut",
     OneLevel(R"("Image": {"sprite": "../Outside"})"),
     "Scenes/Level.json",
     {R"(: object "A": Image.sprite: expected a picture that loads (expected an asset path )"
      "inside the content folder"}},
    {"SpriteLinkedOut",
     OneLevel(R"("Image": {"sprite": "Textures/Out/T"})"),
     "Scenes/Level.json",
     {R"(: object "A": Image.sprite: expected a picture that loads )"
      "({root}/Textures/Out/T.json: leads outside the content folder"},
     {{"Textures/Out", "outside/Textures"}}},
    {"WorldSpriteMissing",
     OneLevel(R"("SpriteRenderer": {"sprite": "Textures/None"})"),
     "Scenes/Level.json",
     {R"(: object "A": SpriteRenderer.sprite: expected a picture that loads )"
      "({root}/Textures/None.json: there is no such file)"}},
    {"BurstOfABillionParticles",
     OneLevel(R"("ParticleSystem": {"burstCount": 1e9})"),
     "Scenes/Level.json",
     {R"(: object "A": ParticleSystem.burstCount: expected an integer from 0 to 10000, got )"}},
    {"MoreParticlesThanAFrameCanTake",
     OneLevel(R"("ParticleSystem": {"maxParticles": 1000000})"),
     "Scenes/Level.json",
     {"ParticleSystem.maxParticles: expected an integer from 0 to 10000, got 1000000"}},
    {"ParticlesOfANegativeRate",
     OneLevel(R"("ParticleSystem": {"rateOverTime": -1})"),
     "Scenes/Level.json",
     {"ParticleSystem.rateOverTime: expected a number of particles a second from 0 to 10000, "
      "got -1"}},
    {"ParticleLifetimeNegative",
     OneLevel(R"("ParticleSystem": {"startLifetime": -1})"),
     "Scenes/Level.json",
     {"ParticleSystem.startLifetime: expected a number of seconds above 0 and at most 60, got -1"}},
    {"ParticleLifetimeZero",
     OneLevel(R"("ParticleSystem": {"startLifetime": 0})"),
     "Scenes/Level.json",
     {"ParticleSystem.startLifetime: expected a number of seconds above 0 and at most 60, got 0"}},
    {"TemplateChainTooDeep",
     Chain("Chain", 1002, false),
     "Chain/T999.json",
     {R"(: object "T999": children: objects nest 1001 deep, at most 1000, counting those of the )"
      "templates placed in one another: Scenes/Level -> Chain/T0 -> ... -> Chain/T998 -> "
      "Chain/T999 (in the instance at {root}/Chain/T998.json: object "
      R"("T998/T999", ... 998 more, in the instance at {root}/Scenes/Level.json: object "T0"))"}},
    {"TemplateRootChainTooDeep",
     RootChain("Root", 1002),
     "Root/T999.json",
     {R"(: object "T1000": template "Root/T1000": templates placed in one another 1001 deep, )"
      "at most 1000: Scenes/Level -> Root/T0 -> ... -> Root/T998 -> Root/T999 -> Root/T1000 "
      R"((in the instance at {root}/Root/T998.json: object "T999", ... 998 more, in the )"
      R"(instance at {root}/Scenes/Level.json: object "T0"))"}},
    {"TemplateCycle",
     Chain("Cycle", 3, true),
     "Cycle/T2.json",
     {R"(: object "T2/T0": template "Cycle/T0" includes itself: Cycle/T0 -> Cycle/T1 -> )"
      "Cycle/T2 -> Cycle/T0"}},
    {"ObjectsNestedTooDeepThroughTemplates",
     Chain("Deep", 40, false, 30),
     "Deep/T32.json",
     {R"(: object "T32/.../GameObject/GameObject/GameObject": children: objects nest 1001 deep, )"
      "at most 1000, counting those of the templates placed in one another: Scenes/Level -> "
      "Deep/T0 -> ... -> Deep/T31 -> Deep/T32 (",
      R"(in the instance at {root}/Deep/T31.json: object "T31/.../GameObject/GameObject/T32", )"}},
    {"EmptySceneList",
     {{"project.json", R"({"scenes": []})"}},
     "project.json",
     {": scenes: expected a list of at least one scene path"}},
};

// Has no engine fixture: the test body builds its own Engine.
class HostileContentTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileContentTest, StopsStartUpWithOneLineNamingFileAndPlace) {
    RegisterTestComponents();
    Engine engine;
    testing_support::TempFolder folder;
    folder.Write("Outside.json", R"({"object": {"name": "Outside"}})");
    folder.Write("Outside.png", "");
    folder.Write("outside/Thing.json", R"({"object": {"name": "Thing"}})");
    folder.Write("outside/Scene.json", R"({"objects": []})");
    folder.Write("outside/Textures/T.json", R"({"kind": "solid", "size": 4, "color": "#ffffff"})");
    folder.Write("outside/Materials/M.json", R"({"color": "#ffffff"})");
    folder.Write("outside/Clips/Blip.json",
                 R"({"kind": "tone", "frequency": 880, "duration": 0.1})");
    const std::string root = folder.File("content");
    const std::string outside = folder.File("Outside");
    for (const auto& [relative, text] : GetParam().files) {
        folder.Write("content/" + relative, ReplaceAll(text, "{outside}", outside));
    }
    for (const auto& [at, target] : GetParam().links) {
        const std::filesystem::path link = folder.File("content/" + at);
        std::filesystem::create_directories(link.parent_path());
        std::filesystem::create_symlink(folder.File(target), link);
    }

    std::string error;
    std::unique_ptr<AssetDatabase> database =
        testing_support::ValueOr(AssetDatabase::Open(root), error);
    if (database != nullptr) {
        error = database->ValidateAll(engine).error();
    }

    ASSERT_EQ(error.rfind(root + "/" + GetParam().file, 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_LT(error.size(), 600u) << error;
    for (const std::string& fragment : GetParam().fragments) {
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
