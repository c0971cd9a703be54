#include "app/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/reflect/json_excerpt.h"

namespace app {
namespace {

// Accepts whole numbers from min to max, both included. On failure out keeps its old value.
bool ReadInt(const char* text, long long min, long long max, long long& out) {
    char* end = nullptr;
    // strtoll leaves errno alone on success, so an old error has to be cleared first.
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    // The errno test matters for --seed: on overflow strtoll returns the largest long long, which
    // equals that option's maximum and would pass the range check. end == text means no digits
    // were found, and a character left at end refuses texts such as "12x".
    if (errno != 0 || end == text || *end != '\0' || value < min || value > max) {
        return false;
    }
    out = value;
    return true;
}

bool ReadPositiveFloat(const char* text, float& out) {
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    // Written as !(value > 0) so that NaN, for which every comparison is false, is refused along
    // with zero and negatives. Exactly 1 is accepted, and infinity fails the upper limit.
    if (end == text || *end != '\0' || !(value > 0.0f) || value > 1.0f) {
        return false;
    }
    out = value;
    return true;
}

// Writes both sides or neither, so a refused size leaves the defaults whole.
bool ReadSize(const char* text, int& width, int& height) {
    int w = 0;
    int h = 0;
    char tail = 0;
    // The %c is there to catch anything after the height: "540x960" converts two fields and
    // passes, "540x960p" converts three and fails, and "540" converts only one. Sides of exactly
    // 64 and 8192 are allowed.
    if (std::sscanf(text, "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 8192 ||
        h > 8192) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

}  // namespace

const char* UsageText() {
    return "usage: cakerun [options]\n"
           "  --headless          run without a window, at a fixed frame time\n"
           "  --frames N          frames to run headless (default 600)\n"
           "  --dt SECONDS        frame time of a headless run (default 1/60); a window\n"
           "                      run given it plays at that fixed step, frame for frame\n"
           "  --seed N            seed of the random generator (default 1)\n"
           "  --size WxH          screen size in pixels (default 540x960)\n"
           "  --data-dir DIR      where the settings are kept\n"
           "  --content DIR       load the game's content from DIR\n"
           "  --input FILE        replay input events from FILE (see README)\n"
           "  --tap-start         tap the start panel in the level's first frame\n"
           "  --autoplay          let the built-in player tap start and steer the level\n"
           "  --level SCENE       play SCENE (a level in project.json, e.g. Scenes/TestLevel)\n"
           "                      and continue from it, as if the previous level led there\n"
           "  --dump FILE         write every object as JSON to FILE at exit\n"
           "  --screenshot FILE   after --frames frames, save what the player sees as a PNG\n"
           "  --audio-out FILE    write what the mixer played to a WAV file at exit\n"
           "  --record FILE       write the run's input to FILE, to replay with --input\n"
           "  --report FILE       write the level's balance figures to FILE as JSON at exit\n"
           "  --startup-profile   log where the wait for the level's first frame went\n"
           "  --stats             at exit of a window or screenshot run, log the frame times'\n"
           "                      median, 95th and 99th percentiles, draw calls and triangles\n"
           "  --icons FOLDER      photograph the shop's items into FOLDER as PNG icons, and exit\n"
           "  --developer         a developer's run: the HUD shows the advert test suite button\n"
           "  --help              this text\n";
}

engine::Result<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // An empty value (a variable that expanded to nothing) would silently mean the default.
        auto value = [&]() -> const char* {
            return i + 1 < argc && argv[i + 1][0] != '\0' ? argv[++i] : nullptr;
        };
        const auto needsValue = [&] { return engine::Fail(std::string(arg) + " needs a value"); };
        long long number = 0;
        if (std::strcmp(arg, "--headless") == 0) {
            options.headless = true;
        } else if (std::strcmp(arg, "--tap-start") == 0) {
            options.tapStart = true;
        } else if (std::strcmp(arg, "--autoplay") == 0) {
            options.autoplay = true;
        } else if (std::strcmp(arg, "--startup-profile") == 0) {
            options.startupProfile = true;
        } else if (std::strcmp(arg, "--stats") == 0) {
            options.stats = true;
        } else if (std::strcmp(arg, "--developer") == 0) {
            options.developer = true;
        } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            options.showHelp = true;
        } else if (std::strcmp(arg, "--frames") == 0) {
            const char* v = value();
            if (v == nullptr)
                return needsValue();
            if (!ReadInt(v, 0, 100000000, number)) {
                return engine::Fail("--frames expects a whole number of frames, got " +
                                    engine::Quoted(v));
            }
            options.frames = static_cast<int>(number);
            options.framesGiven = true;
        } else if (std::strcmp(arg, "--seed") == 0) {
            const char* v = value();
            if (v == nullptr)
                return needsValue();
            if (!ReadInt(v, 0, INT64_MAX, number)) {
                return engine::Fail("--seed expects a non-negative whole number, got " +
                                    engine::Quoted(v));
            }
            options.seed = static_cast<std::uint64_t>(number);
        } else if (std::strcmp(arg, "--dt") == 0) {
            const char* v = value();
            if (v == nullptr)
                return needsValue();
            if (!ReadPositiveFloat(v, options.dt)) {
                return engine::Fail("--dt expects seconds between 0 and 1, got " +
                                    engine::Quoted(v));
            }
            options.dtGiven = true;
        } else if (std::strcmp(arg, "--size") == 0) {
            const char* v = value();
            if (v == nullptr)
                return needsValue();
            if (!ReadSize(v, options.width, options.height)) {
                return engine::Fail("--size expects WIDTHxHEIGHT in pixels, got " +
                                    engine::Quoted(v));
            }
        } else if (std::strcmp(arg, "--data-dir") == 0) {
            const char* v = value();
            if (v == nullptr)
                return needsValue();
            options.dataDir = v;
        } else if (std::strcmp(arg, "--content") == 0) {
            const char* v = value();
            if (v == nullptr)
                return needsValue();
            options.contentDir = v;
        } else if (std::strcmp(arg, "--input") == 0) {
            const char* v = value();
            if (v == nullptr)
                return needsValue();
            options.inputFile = v;
        } else if (std::strcmp(arg, "--dump") == 0) {
            const char* v = value();
            if (v == nullptr)
                return needsValue();
            options.dumpFile = v;
        } else if (std::strcmp(arg, "--screenshot") == 0) {
            const char* v = value();
            if (v == nullptr)
                return needsValue();
            options.screenshotFile = v;
        } else if (std::strcmp(arg, "--level") == 0) {
            const char* v = value();
            if (v == nullptr)
                return needsValue();
            options.levelScene = v;
        } else if (std::strcmp(arg, "--icons") == 0) {
            const char* v = value();
            if (v == nullptr)
                return needsValue();
            options.iconsFolder = v;
        } else if (std::strcmp(arg, "--audio-out") == 0) {
            const char* v = value();
            if (v == nullptr)
                return needsValue();
            options.audioOutFile = v;
        } else if (std::strcmp(arg, "--record") == 0) {
            const char* v = value();
            if (v == nullptr)
                return needsValue();
            options.recordFile = v;
        } else if (std::strcmp(arg, "--report") == 0) {
            const char* v = value();
            if (v == nullptr)
                return needsValue();
            options.reportFile = v;
        } else {
            return engine::Fail("unknown option " + engine::Quoted(arg));
        }
    }
    return options;
}

}  // namespace app
