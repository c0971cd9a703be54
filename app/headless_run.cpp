#include "app/headless_run.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/input_replay.h"
#include "app/status_line.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/scene_dump.h"
#include "engine/core/engine.h"
#include "engine/platform/data_folder.h"
#include "engine/prefs/sqlite_settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/game_setup.h"
#include "game/state/game_manager.h"

namespace app {
namespace {

// Presses and releases the start panel's button in the frame that is running, which is the
// level scene's first frame when called from the scene-loaded callback.
void TapStartPanel(engine::Engine& engine) {
    const game::GameManager* manager = game::GameManager::instance.Get();
    engine::GameObject* panel = manager != nullptr ? manager->startGamePanel.Get() : nullptr;
    engine::Button* button = panel != nullptr ? panel->GetComponentInChildren<engine::Button>() : nullptr;
    const engine::RectTransform* rect = button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) {
        std::fprintf(stderr, "cakerun: --tap-start: this scene has no start panel button\n");
        return;
    }
    const engine::Vector2 centre = rect->ScreenRect().center();
    engine.input.ApplyNow({engine::PointerAction::Press, centre});
    engine.input.ApplyNow({engine::PointerAction::Release, centre});
}

bool WriteDump(const engine::Engine& engine, const std::string& path) {
    std::ofstream file(path);
    file << engine::DumpScene(engine).dump(2) << "\n";
    return static_cast<bool>(file);
}

}  // namespace

int RunHeadless(const Options& options) {
    InputReplay replay;
    std::string error;
    if (!options.inputFile.empty() && !replay.Load(options.inputFile, error)) {
        std::fprintf(stderr, "cakerun: %s\n", error.c_str());
        return 1;
    }

    engine::Engine engine(options.seed);
    engine.SetScreenSize(options.width, options.height);
    const std::string dataFolder = engine::platform::UserDataFolder(options.dataDir);
    engine.SetSettings(engine::SqliteSettingsStore::Open(
        (std::filesystem::path(dataFolder) / "settings.db").string()));

    std::unique_ptr<engine::AssetDatabase> assets = game::SetUpGame(engine, options.contentDir, error);
    if (assets == nullptr) {
        std::fprintf(stderr, "cakerun: %s\n", error.c_str());
        return 1;
    }

    bool tapPending = options.tapStart;
    engine.sceneLoaded.Subscribe([&](int) {
        if (tapPending && game::GameManager::instance) {
            tapPending = false;
            TapStartPanel(engine);
        }
    });
    if (!engine.LoadSceneNow(0, &error)) {
        std::fprintf(stderr, "cakerun: cannot open the start-up scene: %s\n", error.c_str());
        return 1;
    }
    for (long long frame = 1; frame <= options.frames; ++frame) {
        for (const engine::PointerEvent& event : replay.EventsAt(frame)) {
            engine.input.Queue(event);
        }
        engine.Tick(options.dt);
    }

    int status = 0;
    if (!options.dumpFile.empty() && !WriteDump(engine, options.dumpFile)) {
        std::fprintf(stderr, "cakerun: cannot write the dump to %s\n", options.dumpFile.c_str());
        status = 1;
    }
    engine.Settings().Sync();
    std::printf("%s\n", StatusLine(engine).c_str());
    return status;
}

}  // namespace app
