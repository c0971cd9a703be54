/*
 * Checks that a content file which exists but may not be read is reported as a permission problem,
 * in one line that names the file, and not as a missing file. Each case writes a whole content
 * folder, reads it once while everything is readable, takes all permissions from one file and
 * reads again in a child process running as nobody. The table pairs each file with the function
 * that reads it: most cases run the check of the whole folder, while the mixer layout and the font
 * are read through the audio system, the database's name lookup or the font loader.
 */
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/audio/audio_system.h"
#include "engine/render/bitmap.h"
#include "engine/render/font.h"
#include "engine/runtime/engine.h"
#include "support/nobody_child.h"
#include "support/result_helpers.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const std::string kShippedContent = CAKERUN_CONTENT_DIR;

// A content folder with a file of every kind, each named by the one that uses it, written by
// hand or copied from the game's own content.
void WriteContent(const testing_support::TempFolder& folder) {
    // The files form chains from here: the project names Scenes/Level, the scene names
    // Materials/Road, and the material names Textures/Road. A check that follows the names
    // therefore reaches the picture too.
    folder.Write("project.json", R"({"scenes": ["Scenes/Level"]})");
    folder.Write("Scenes/Level.json", R"({"objects": [
        {"name": "Track", "components": {
            "MeshRenderer": {"mesh": "Meshes/Track", "materials": ["Materials/Road"]},
            "AudioSource": {"clip": "Audio/Clips/Tune"},
            "Animation": {"clip": "Animations/Spin"}}},
        {"template": "Props/Gate"}]})");
    folder.Write("Props/Gate.json", R"({"object": {"name": "Gate"}})");
    folder.Write("Materials/Road.json", R"({"color": "#ffd8e4", "texture": "Textures/Road"})");
    // The picture is written by Bitmap and not through the temporary folder's Write, so its
    // directory is made first.
    fs::create_directories(folder.File("Textures"));
    const Status picture =
        Bitmap(4, 4, Rgba8{200, 120, 90, 255}).WritePng(folder.File("Textures/Road.png"));
    ASSERT_TRUE(picture) << picture.error();
    folder.Write("Meshes/Track.json", R"({"shape": "Cylinder", "radius": 0.5, "height": 1})");
    // The first path is in the shipped content and the second in the test folder, where most of
    // the copies get the name that the hand-written files use.
    const std::vector<std::pair<std::string, std::string>> copies = {
        {"Animations/SpinY.json", "Animations/Spin.json"},
        {"Audio/Clips/Click.json", "Audio/Clips/Tune.json"},
        {"Audio/Mixer.json", "Audio/Mixer.json"},
        {"Fonts/DejaVuSans-Bold.ttf", "Fonts/Title.ttf"},
    };
    for (const auto& [shipped, copy] : copies) {
        // copy_file does not make directories. Making one that already exists is no error, so two
        // copies may share a parent.
        fs::create_directories(fs::path(folder.File(copy)).parent_path());
        fs::copy_file(kShippedContent + "/" + shipped, folder.File(copy));
    }
}

// The start-up's check of the whole folder, as the game runs it.
std::string Validate(const std::string& root) {
    Engine engine;
    std::string error;
    std::unique_ptr<AssetDatabase> database =
        testing_support::ValueOr(AssetDatabase::Open(root), error);
    // Either step may fail, and the caller gets that step's text: the opening error when there is
    // no database, otherwise the result of the check. Empty text means that the folder passed.
    return database != nullptr ? database->ValidateAll(engine).error() : error;
}

// A file of one kind that the player may not read, and what reads it.
struct UnreadableFile {
    const char* name;
    // Relative to the content root, with its extension, as it is used both for chmod and in the
    // expected message.
    std::string file;
    // Returns the error text, empty on success. It runs twice per case, first in the test's own
    // process and then in the child.
    std::function<std::string(const std::string& root)> read;
};

// GoogleTest finds this function by its argument type and prints the case's name with it;
// otherwise it would print the bytes of the struct.
void PrintTo(const UnreadableFile& c, std::ostream* out) {
    *out << c.name;
}

const UnreadableFile kUnreadableFiles[] = {
    {"Project", "project.json", Validate},
    {"Scene", "Scenes/Level.json", Validate},
    {"Template", "Props/Gate.json", Validate},
    {"Material", "Materials/Road.json", Validate},
    {"TexturePicture", "Textures/Road.png", Validate},
    {"Mesh", "Meshes/Track.json", Validate},
    {"Animation", "Animations/Spin.json", Validate},
    {"SoundClip", "Audio/Clips/Tune.json", Validate},
    {"MixerLayout", "Audio/Mixer.json",
     [](const std::string& root) { return AudioSystem(root).mixerStatus().error(); }},
    // The session finds the interface font in the content, then the renderer bakes it.
    {"FontFound", "Fonts/Title.ttf",
     [](const std::string& root) {
         std::string error;
         // The font is only looked up by name here and not loaded, so the lookup itself has to
         // notice that the file cannot be read.
         std::unique_ptr<AssetDatabase> database =
             testing_support::ValueOr(AssetDatabase::Open(root), error);
         return database != nullptr ? database->Resolve("Fonts/Title", ".ttf").error() : error;
     }},
    {"FontBaked", "Fonts/Title.ttf",
     [](const std::string& root) { return Font().Load(root + "/Fonts/Title.ttf").error(); }},
};

class UnreadableContentTest : public ::testing::TestWithParam<UnreadableFile> {};

// Root reads any file, so the reading runs in a child that has become nobody.
TEST_P(UnreadableContentTest, IsNamedAsUnreadableNotAsMissing) {
    testing_support::TempFolder folder;
    WriteContent(folder);
    // A failed ASSERT inside WriteContent returns only from WriteContent, so the test has to ask
    // for it before going on.
    ASSERT_FALSE(HasFatalFailure());
    const std::string root = folder.Path();
    ASSERT_EQ(GetParam().read(root), "") << "the content should read while the file is readable";
    // Mode 0 takes reading away from the owner as well, yet the file still exists, which is the
    // case that must not be called missing.
    ASSERT_EQ(chmod(folder.File(GetParam().file).c_str(), 0), 0);

    const testing_support::NobodyRun run =
        testing_support::RunAsNobody([&] { return GetParam().read(root); });

    ASSERT_TRUE(run.finished) << "the child did not come back";
    // A root process ignores mode 0, so without the change of user the read would succeed and the
    // checks below would mean nothing.
    if (!run.becameNobody) {
        GTEST_SKIP() << "root cannot become nobody here, and reads every file as root";
    }
    const std::string unreadable =
        root + "/" + GetParam().file + ": cannot be read (no permission)";
    // The message is searched for, not compared whole, so a reader may put its own words around
    // it. The next two checks still rule out the wrong reason and a second line.
    EXPECT_NE(run.text.find(unreadable), std::string::npos) << run.text;
    EXPECT_EQ(run.text.find("there is no such file"), std::string::npos) << run.text;
    EXPECT_EQ(run.text.find('\n'), std::string::npos) << run.text;
}

// The case's name becomes part of the test's name, so names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, UnreadableContentTest, ::testing::ValuesIn(kUnreadableFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
