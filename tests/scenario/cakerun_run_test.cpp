#include <gtest/gtest.h>

#include "support/cakerun_child.h"
#include "support/result_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include "engine/platform/data_folder_lock.h"
#include "engine/prefs/sqlite_settings_store.h"
#include "engine/render/bitmap.h"
#include "support/wav_file.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using RunResult = testing_support::ChildRun;

// A file that cannot be opened reads as an empty string, so a missing file shows up in the
// caller's comparison and not as an error here.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Replaces any earlier content. The stream closes on return, so a game started next sees the whole
// file.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
}

// Each test gets its own data folder, so runs never share settings by accident.
class CakerunRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device seed;
        // The random number keeps test processes that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("cakerun-run-" + std::to_string(seed()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Path(const std::string& name) const { return dir_ / name; }

    RunResult Run(const std::string& args, const std::string& envPrefix = "") {
        return testing_support::RunCakerun(args, dir_, envPrefix);
    }

    // A headless run on this test's data folder.
    RunResult Play(const std::string& args) {
        return Run("--headless --data-dir '" + Path("data").string() + "' " + args);
    }

    // Returns the first object of that name, or null if there is none. The pointer leads into the
    // dump, so the dump must outlive it.
    static const json* FindObject(const json& dump, const std::string& name) {
        for (const json& object : dump["objects"]) {
            if (object["name"] == name) {
                return &object;
            }
        }
        return nullptr;
    }

    // Each call overwrites the same dump file, but the parsed result is returned by value, so two
    // dumps can be held and compared. If the run left no readable dump, the parse throws and the
    // test fails there.
    json Dump(const std::string& args) {
        const RunResult r = Play(args + " --dump '" + Path("dump.json").string() + "'");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return json::parse(ReadFile(Path("dump.json")));
    }

    fs::path dir_;
};

TEST_F(CakerunRunTest, TapStartRunsTheRunnerAtTwentyUnitsPerSecond) {
    const json dump = Dump("--tap-start --frames 200");
    const json* runner = FindObject(dump, "Runner");
    ASSERT_NE(runner, nullptr);
    // The tap lands in frame 2, the level's first; the runner moves in that frame and every
    // one after it: 199 frames of 1/60 s at 20 units per second.
    EXPECT_NEAR((*runner)["position"][2].get<double>(), 199.0 / 60.0 * 20.0, 1e-3);
    EXPECT_EQ(FindObject(dump, "StartPanel"), nullptr) << "the panel goes for good";

    // The same run without the tap shows that the tap caused the movement: the runner stays at 0
    // and the start panel is still there.
    const json withoutTap = Dump("--frames 200");
    EXPECT_DOUBLE_EQ(FindObject(withoutTap, "Runner")->at("position")[2].get<double>(), 0.0);
    EXPECT_NE(FindObject(withoutTap, "StartPanel"), nullptr);
}

TEST_F(CakerunRunTest, ScriptedDragMovesTheHandWithinItsRange) {
    struct Case {
        std::vector<int> moves;  // pixels per frame while held
        // The hand stops at 7 units to either side. Two moves of 100 px would bring it to 10, so 7
        // is expected.
        double expectedX;
    };
    // A pixel of the 540-wide screen is 2 reference pixels and moves the hand 2 × 1.5 / 60 =
    // 1/20 unit: 40 px is 2 units, 100 px is 5.
    const Case cases[] = {
        {{40}, 2.0}, {{100, -40}, 3.0}, {{100, 100}, 7.0}, {{-100, -100}, -7.0}, {{}, 0.0},
    };
    for (const Case& c : cases) {
        // For the moves 100 and -40 the script presses at x 270 in frame 10, moves to 370 in frame
        // 11 and to 330 in frame 12, and releases in frame 13. The net 60 px are 3 units.
        std::ostringstream script;
        int x = 270;
        int frame = 10;
        script << frame << " press " << x << " 300\n";
        for (int dx : c.moves) {
            x += dx;
            // Input positions are absolute, so x adds up the steps, and the frame number goes up
            // before each line to give every move a frame of its own.
            script << ++frame << " move " << x << " 300\n";
        }
        script << ++frame << " release " << x << " 300\n";
        WriteFile(Path("drag.txt"), script.str());
        const RunResult r =
            Play("--tap-start --frames 60 --input '" + Path("drag.txt").string() + "'");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        char expected[64];
        // The game prints three decimals, so the expected 3.0 is searched for as "hand x 3.000".
        std::snprintf(expected, sizeof expected, "hand x %.3f", c.expectedX);
        EXPECT_NE(r.out.find(expected), std::string::npos) << script.str() << r.out;
    }
}

TEST_F(CakerunRunTest, SettingsWrittenByOneRunAreReadByTheNext) {
    fs::create_directories(Path("data"));
    {
        // The inner scope closes the store before the game opens the same file.
        auto store = engine::SqliteSettingsStore::Open(Path("data/settings.db").string());
        store->SetInt("CA", 123);
        store->SetInt("HS", 77);
    }
    const RunResult first = Play("--frames 5");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.out.find("coins 123, income 0, high score 77,"), std::string::npos)
        << first.out;
    auto store = engine::SqliteSettingsStore::Open(Path("data/settings.db").string());
    // The default of -1 tells a key that was never written from a stored 1.
    EXPECT_EQ(store->GetInt("CurrentLevelNumber", -1), 1) << "the manager writes back what it read";
}

// Coins no count can be read from (a float beyond int's range) read as none, are named, and
// are still in the file after a run that earned nothing.
TEST_F(CakerunRunTest, CoinsTheGameCannotReadAreNamedAndLeftInTheFile) {
    fs::create_directories(Path("data"));
    engine::SqliteSettingsStore::Open(Path("data/settings.db").string())->SetFloat("CA", 3.4e38f);
    const RunResult r = Play("--frames 5");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("coins 0,"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("\"CA\" = 3.3999999521443642e+38"), std::string::npos) << r.err;
    auto store = engine::SqliteSettingsStore::Open(Path("data/settings.db").string());
    EXPECT_EQ(store->GetFloat("CA"), 3.4e38f);
}

TEST_F(CakerunRunTest, GarbageInPlaceOfTheStoreStartsOnDefaultsAndKeepsTheFile) {
    fs::create_directories(Path("data"));
    // The text does not begin with SQLite's file header, so SQLite cannot open it as a database.
    const std::string garbage = "this is not a database\x01\x02\x03";
    WriteFile(Path("data/settings.db"), garbage);
    const RunResult r = Play("--frames 5");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("coins 0"), std::string::npos);
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(Path("data"))) {
        // Only the start of the new name is fixed, so the folder is searched by prefix. Comparing
        // the content then proves that the file was moved with every byte intact.
        if (entry.path().filename().string().rfind("settings.db.corrupt-", 0) == 0) {
            kept = ReadFile(entry.path()) == garbage;
        }
    }
    EXPECT_TRUE(kept) << "the unreadable store is moved aside, not deleted";
    EXPECT_NE(r.err.find("settings.db"), std::string::npos) << r.err;
}

TEST_F(CakerunRunTest, ASecondGameOnTheDataFolderSaysSoAndExitsOne) {
    {
        // This test holds the folder as a running game would.
        engine::Result<engine::platform::DataFolderLock> running =
            engine::platform::DataFolderLock::Take(Path("data").string(),
                                                   Path("data/settings.db").string());
        ASSERT_TRUE(running.ok()) << running.error();
        const RunResult second = Play("--frames 5");
        EXPECT_EQ(second.exitCode, 1);
        EXPECT_NE(second.err.find("another cakerun is already playing on the data folder " +
                                  Path("data").string()),
                  std::string::npos)
            << second.err;
        EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
        EXPECT_EQ(fs::file_size(Path("data/settings.db")), 0u) << "it never opened the store";
    }
    const RunResult next = Play("--frames 5");
    EXPECT_EQ(next.exitCode, 0) << next.err;
}

TEST_F(CakerunRunTest, WithoutDisplayAndWithoutHeadlessItSaysSo) {
    // SDL_VIDEODRIVER is unset as well, since a driver chosen in the surrounding environment could
    // open a window without any display.
    const RunResult r = Run("--frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
}

TEST_F(CakerunRunTest, LevelOptionPlaysTheNamedLevelAndRefusesOthers) {
    const RunResult played = Play("--frames 5 --level Scenes/TestLevel");
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_NE(played.out.find("scene 22,"), std::string::npos) << played.out;
    // The next plain run continues from it, as from a level reached by playing.
    const RunResult next = Play("--frames 5");
    EXPECT_NE(next.out.find("scene 22,"), std::string::npos) << next.out;

    for (const char* scene : {"Scenes/Nowhere", "Scenes/Store", "Scenes/Startup"}) {
        const RunResult refused = Play(std::string("--frames 5 --level ") + scene);
        EXPECT_EQ(refused.exitCode, 1) << scene;
        EXPECT_NE(refused.err.find(std::string("cakerun: --level: cannot load level '") + scene +
                                   "'; the levels are Scenes/Level1 \u2026 Scenes/Level20, "
                                   "Scenes/TestLevel\n"),
                  std::string::npos)
            << refused.err;
    }
}

struct RefusedRunCase {
    const char* name;
    // "{dir}" stands for the test's folder.
    std::string args;
    // In this table 2 stands for a command line refused for its options or input paths, and 1 for
    // an output that could not be written or a level the project does not have.
    int exitCode;
    std::string message;  // the one line's text after "cakerun: ", with "{dir}" as above
};

void PrintTo(const RefusedRunCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedRunTest : public CakerunRunTest, public ::testing::WithParamInterface<RefusedRunCase> {
  protected:
    // Replaces every placeholder, five characters at a time, searching from the front again after
    // each one. This ends only because the folder's own path does not contain the placeholder.
    std::string InDir(std::string text) const {
        for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) {
            text.replace(at, 5, dir_.string());
        }
        return text;
    }
};

TEST_P(RefusedRunTest, SaysWhyInOneLineAndExitsNonZero) {
    const RefusedRunCase& c = GetParam();
    // The file, the empty folder and the pipe are made for every case, so a row can name whichever
    // it needs without any setup of its own.
    WriteFile(Path("a-file"), "not a folder\n");
    fs::create_directories(Path("empty-folder"));
    // Opening a pipe for reading normally waits for a writer, so a game that tried to read this
    // one would hang the test instead of refusing it.
    ASSERT_EQ(mkfifo(Path("a-pipe").c_str(), 0600), 0);
    // Run is used and not Play because some rows must go without --headless. With the display
    // variables unset, those rows cannot depend on the machine's screen.
    const RunResult r = Run(InDir(c.args) + " --data-dir '" + Path("data").string() + "'",
                            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                            "SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    // The closing line end is part of the search, so the message has to stop exactly where the row
    // says.
    const std::string line = "cakerun: " + InDir(c.message) + "\n";
    EXPECT_NE(r.err.find(line), std::string::npos) << "expected: " << line << "got: " << r.err;
    // Log lines share the prefix; only the refusal names an option.
    std::istringstream lines(r.err);
    int refusals = 0;
    for (std::string got; std::getline(lines, got);) {
        // The comparison adds 1 for each matching line, so a refusal reported twice would give 2
        // and fail.
        refusals += got.starts_with("cakerun: --");
    }
    EXPECT_EQ(refusals, 1) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, RefusedRunTest,
    ::testing::Values(
        RefusedRunCase{"ScreenshotOnAFullDisk", "--screenshot /dev/full --frames 2", 1,
                       "--screenshot: /dev/full: writing failed (No space left on device)"},
        RefusedRunCase{"ScreenshotIntoAMissingFolder",
                       "--screenshot '{dir}/no/shot.png' --frames 2", 1,
                       "--screenshot: {dir}/no/shot.png: cannot be written (No such file or "
                       "directory)"},
        RefusedRunCase{"DumpOnAFullDisk", "--headless --frames 5 --dump /dev/full", 1,
                       "--dump: /dev/full: writing failed (No space left on device)"},
        RefusedRunCase{"DumpOverAFolder", "--headless --frames 5 --dump '{dir}/empty-folder'", 1,
                       "--dump: {dir}/empty-folder: cannot be written (Is a directory)"},
        RefusedRunCase{"AudioOnAFullDisk", "--headless --frames 5 --audio-out /dev/full", 1,
                       "--audio-out: /dev/full: writing failed (No space left on device)"},
        RefusedRunCase{"RecordOnAFullDisk", "--headless --frames 5 --record /dev/full", 1,
                       "--record: /dev/full: writing failed (No space left on device)"},
        RefusedRunCase{"RecordIntoAMissingFolder",
                       "--headless --frames 5 --record '{dir}/no/input.txt'", 1,
                       "--record: {dir}/no/input.txt: cannot be written (No such file or "
                       "directory)"},
        RefusedRunCase{"ReportOnAFullDisk", "--headless --frames 5 --report /dev/full", 1,
                       "--report: /dev/full: writing failed (No space left on device)"},
        RefusedRunCase{"RecordIsEmpty", "--headless --record ''", 2, "--record needs a value"},
        RefusedRunCase{"AudioIntoAMissingFolder",
                       "--headless --frames 5 --audio-out '{dir}/no/run.wav'", 1,
                       "--audio-out: {dir}/no/run.wav: cannot be written (No such file or "
                       "directory)"},
        RefusedRunCase{"InputIsAFolder", "--headless --input '{dir}/empty-folder'", 2,
                       "--input: {dir}/empty-folder: is a folder, not a file"},
        RefusedRunCase{"InputIsAPipe", "--headless --input '{dir}/a-pipe'", 2,
                       "--input: {dir}/a-pipe: is not a regular file (a pipe, a socket or a "
                       "device)"},
        RefusedRunCase{"IconsWithHeadless", "--headless --icons '{dir}/icons'", 2,
                       "--icons draws the shop's items, so it goes with neither --headless nor "
                       "--screenshot"},
        RefusedRunCase{"AutoplayWithTapStart", "--headless --autoplay --tap-start", 2,
                       "--autoplay taps and steers by itself, so it goes with neither "
                       "--tap-start nor --input"},
        RefusedRunCase{"AutoplayWithInput", "--headless --autoplay --input '{dir}/a-file'", 2,
                       "--autoplay taps and steers by itself, so it goes with neither "
                       "--tap-start nor --input"},
        RefusedRunCase{"InputIsMissing", "--headless --input '{dir}/nothing.txt'", 2,
                       "--input: {dir}/nothing.txt: there is no such file"},
        RefusedRunCase{"InputIsEmpty", "--headless --input ''", 2, "--input needs a value"},
        RefusedRunCase{"ContentIsMissing", "--headless --content '{dir}/nowhere'", 2,
                       "--content: {dir}/nowhere: there is no such folder"},
        RefusedRunCase{"ContentIsAFile", "--headless --content '{dir}/a-file'", 2,
                       "--content: {dir}/a-file: is a file, not a folder"},
        RefusedRunCase{"ContentHasNoProject", "--headless --content '{dir}/empty-folder'", 2,
                       "--content: {dir}/empty-folder: holds no project.json, so it is not a "
                       "game's content"},
        RefusedRunCase{"LevelIsEmpty", "--headless --level ''", 2, "--level needs a value"},
        // The value is echoed as an excerpt, never whole.
        RefusedRunCase{"LevelIsLong", "--headless --level " + std::string(300, 'x'), 1,
                       "--level: cannot load level '" + std::string(77, 'x') +
                           "...'; the levels are Scenes/Level1 \u2026 Scenes/Level20, "
                           "Scenes/TestLevel"},
        RefusedRunCase{"ScreenshotWithHeadless", "--headless --screenshot '{dir}/shot.png'", 2,
                       "--screenshot draws the game, so it does not go with --headless"}),
    [](const ::testing::TestParamInfo<RefusedRunCase>& info) {
        return std::string(info.param.name);
    });

// Each row swaps one piece of text in one content file. The good text must occur in the shipped
// file exactly as written here, spaces included, so editing that file can mean updating the row.
struct BadContentCase {
    const char* name;
    const char* file;
    const char* good;
    const char* bad;
    std::vector<std::string> expected;  // fragments of the one message
};

class BadContentTest : public CakerunRunTest,
                       public ::testing::WithParamInterface<BadContentCase> {};

TEST_P(BadContentTest, StopsWithOneMessageNamingTheFileAndField) {
    const BadContentCase& c = GetParam();
    const fs::path content = Path("content");
    // The fault goes into a copy, so the content shared by the other tests is left alone.
    fs::copy(CAKERUN_CONTENT_DIR, content, fs::copy_options::recursive);
    std::string text = ReadFile(content / c.file);
    // If the shipped file has changed, the test stops here and names the file; the replacement
    // below would throw instead.
    ASSERT_NE(text.find(c.good), std::string::npos) << c.file;
    // Only the first occurrence is replaced, so each run has a single fault to report.
    text.replace(text.find(c.good), std::string(c.good).size(), c.bad);
    WriteFile(content / c.file, text);

    const RunResult r = Play("--frames 5 --content '" + content.string() + "'");
    EXPECT_EQ(r.exitCode, 1);
    for (const std::string& fragment : c.expected) {
        EXPECT_NE(r.err.find(fragment), std::string::npos) << fragment << " in: " << r.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadContentTest,
    ::testing::Values(
        BadContentCase{"WrongFieldType",
                       "Levels/Rig.json",
                       "\"maxRage\": 7",
                       "\"maxRage\": \"seven\"",
                       {"Rig.json", "SwerveMove.maxRage", "a number"}},
        BadContentCase{"MissingMaterial",
                       "Props/RoadPiece.json",
                       "Materials/Road",
                       "Materials/Rood",
                       {"RoadPiece", "MeshRenderer.materials", "Materials/Rood"}},
        BadContentCase{
            "BrokenTexture", "Textures/Road.json", "\"stripes\"", "\"stripy\"", {"Road", "stripy"}},
        BadContentCase{"UnknownShape",
                       "Props/Hand.json",
                       "\"mesh\": \"RoundedBox\"",
                       "\"mesh\": \"Blob\"",
                       {"Hand", "MeshRenderer.mesh", "Blob"}}),
    [](const ::testing::TestParamInfo<BadContentCase>& info) {
        return std::string(info.param.name);
    });

// A font cut short is a content error: the window run stops before its first frame, naming the
// font, instead of playing on with no texts.
TEST_F(CakerunRunTest, ACutFontStopsTheWindowRunNamingTheFont) {
    const fs::path content = Path("content");
    fs::copy(CAKERUN_CONTENT_DIR, content, fs::copy_options::recursive);
    const fs::path font = content / "Fonts/DejaVuSans-Bold.ttf";
    // Cutting the file keeps its beginning, so it still starts like a real font while the data
    // after the first 300000 bytes is gone.
    fs::resize_file(font, 300000);
    // A screenshot run draws, unlike a headless one, and so needs the font. SDL's offscreen driver
    // lets it open a window without a display.
    const RunResult r =
        Run("--screenshot '" + Path("shot.png").string() + "' --frames 5 --content '" +
                content.string() + "' --data-dir '" + Path("data").string() + "'",
            "SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("DejaVuSans-Bold.ttf"), std::string::npos) << r.err;
    // A screenshot here would mean that the game went on to draw despite the broken font.
    EXPECT_FALSE(fs::exists(Path("shot.png")));
}

// What the player would see, drawn on Mesa's software rasteriser with no display at all.
TEST_F(CakerunRunTest, ScreenshotWithoutADisplayShowsTheLevel) {
    const RunResult r =
        Run("--screenshot '" + Path("shot.png").string() +
                "' --tap-start --frames 30 --data-dir '" + Path("data").string() + "'",
            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    engine::Bitmap shot;
    std::string error;
    // Into unpacks the loading result into either the picture or the error text, so a failure is
    // printed with its reason.
    ASSERT_TRUE(
        testing_support::Into(engine::Bitmap::LoadPng(Path("shot.png").string()), shot, error))
        << error;
    EXPECT_EQ(shot.width(), 540);
    EXPECT_EQ(shot.height(), 960);
    // The sky at the top is blue; the track under the hand is warm cream; the two differ.
    const engine::Rgba8 sky = shot.Pixel(10, 5);
    const engine::Rgba8 road = shot.Pixel(270, 900);
    // The checks compare colour channels and not exact values, so small differences in shading or
    // rasterising do not break them.
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(road.r, road.b);
    EXPECT_NE(r.out.find("scene 2"), std::string::npos) << r.out;
}

// Headless runs mix in step with game time, so a run's sound can be checked like its picture.
TEST_F(CakerunRunTest, AudioOutWritesWhatTheMixerPlayed) {
    const RunResult r =
        Play("--tap-start --frames 120 --audio-out '" + Path("run.wav").string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    testing_support::WavSound wav;
    std::string error;
    ASSERT_TRUE(
        testing_support::Into(testing_support::ReadWav(Path("run.wav").string()), wav, error))
        << error;
    EXPECT_EQ(wav.channels, 2);
    // The rate matters for the length check below: 120 frames at 60 per second are 2 seconds,
    // which makes 88200 sample frames at 44100 Hz.
    EXPECT_EQ(wav.sampleRate, 44100);
    // 120 frames of 1/60 s: two seconds.
    EXPECT_EQ(wav.Frames(), 2u * 44100u);
    // The largest absolute sample over both channels. Silence would leave it at 0, and clipped
    // sound would reach 1.
    float peak = 0.0f;
    for (float sample : wav.samples) {
        peak = std::max(peak, std::abs(sample));
    }
    EXPECT_GT(peak, 0.03f) << "the level's music plays";
    EXPECT_LT(peak, 1.0f) << "and never clips";
}

TEST_F(CakerunRunTest, AWindowRunGivenAFrameTimePlaysTheHeadlessRunsFrames) {
    // The frame time is fixed at 0.05 s, so game time does not depend on how fast the window run
    // draws.
    const std::string args = "--tap-start --frames 40 --dt 0.05";
    const json headless = Dump(args);
    // The headless run has saved settings here. Removing them gives the window run the same fresh
    // start, as the comparison requires.
    fs::remove_all(Path("data"));
    // Play would add --headless, so the window run goes through Run and gets its data folder and a
    // dump file of its own.
    const RunResult windowed = Run(args + " --data-dir '" + Path("data").string() + "' --dump '" +
                                       Path("window.json").string() + "'",
                                   "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(windowed.exitCode, 0) << windowed.err;
    const json drawn = json::parse(ReadFile(Path("window.json")));
    // 39 frames of 0.05 s at 20 units per second, however long each took to draw.
    EXPECT_NEAR(FindObject(drawn, "Runner")->at("position")[2].get<double>(), 39.0, 1e-3);
    // Exact equality is meant: both runs must carry out the same steps, not merely end close to
    // each other.
    EXPECT_EQ(FindObject(drawn, "Runner")->at("position"),
              FindObject(headless, "Runner")->at("position"));
}

}  // namespace
