#include "app/game_session.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/status_line.h"
#include "engine/assets/scene_dump.h"
#include "engine/platform/data_folder.h"
#include "engine/prefs/player_prefs.h"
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
    engine::Button* button =
        panel != nullptr ? panel->GetComponentInChildren<engine::Button>() : nullptr;
    const engine::RectTransform* rect =
        button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) {
        std::fprintf(stderr, "cakerun: --tap-start: this scene has no start panel button\n");
        return;
    }
    const engine::Vector2 centre = rect->ScreenRect().center();
    engine.input.ApplyNow({engine::PointerAction::Press, centre});
    engine.input.ApplyNow({engine::PointerAction::Release, centre});
}

// The loader opens the level stored under "CurrentSceneIndex", so choosing a level is storing it,
// as finishing the level before it would.
bool StoreLevelToPlay(const engine::AssetDatabase& assets, const std::string& scene,
                      std::string& error) {
    const std::vector<std::string>& scenes = assets.project().scenes;
    // Build indices 0 and 1 are the start-up and store scenes, which the loader never opens.
    for (std::size_t index = 2; index < scenes.size(); ++index) {
        if (scenes[index] == scene) {
            engine::PlayerPrefs::SetInt("CurrentSceneIndex", static_cast<int>(index));
            return true;
        }
    }
    error = "--level: \"" + scene +
            "\" is not a level scene of project.json (levels start at build index 2)";
    return false;
}

}  // namespace

GameSession::~GameSession() {
    // Objects go before the content they were built from.
    engine_.reset();
}

std::unique_ptr<GameSession> GameSession::Open(const Options& options, std::string& error) {
    std::unique_ptr<GameSession> session(new GameSession());
    session->options_ = options;
    if (!options.inputFile.empty() && !session->replay_.Load(options.inputFile, error)) {
        return nullptr;
    }
    session->audio_ = std::make_unique<engine::AudioSystem>(options.contentDir);
    if (!options.audioOutFile.empty()) {
        session->recording_ = std::make_unique<engine::OfflineAudio>(session->audio_->mixer());
    }
    session->engine_ = std::make_unique<engine::Engine>(options.seed);
    engine::Engine& engine = *session->engine_;
    engine.SetScreenSize(options.width, options.height);
    const std::string dataFolder = engine::platform::UserDataFolder(options.dataDir);
    engine.SetSettings(engine::SqliteSettingsStore::Open(
        (std::filesystem::path(dataFolder) / "settings.db").string()));

    engine::Result<std::unique_ptr<engine::AssetDatabase>> assets =
        game::SetUpGame(engine, options.contentDir);
    if (!assets) {
        error = assets.error();
        return nullptr;
    }
    session->assets_ = std::move(*assets);
    if (!options.levelScene.empty() &&
        !StoreLevelToPlay(*session->assets_, options.levelScene, error)) {
        return nullptr;
    }
    session->tapPending_ = options.tapStart;
    GameSession* self = session.get();
    engine.sceneLoaded.Subscribe([self](int) {
        if (self->tapPending_ && game::GameManager::instance) {
            self->tapPending_ = false;
            TapStartPanel(*self->engine_);
        }
    });
    if (const engine::Status opened = engine.LoadSceneNow(0); !opened) {
        error = "cannot open the start-up scene: " + opened.error();
        return nullptr;
    }
    return session;
}

void GameSession::Tick(long long frame, float dt) {
    for (const engine::PointerEvent& event : replay_.EventsAt(frame)) {
        engine_->input.Queue(event);
    }
    engine_->Tick(dt);
    if (recording_ != nullptr) {
        recording_->Advance(dt);
    }
}

std::string GameSession::Finish(bool& ok) {
    ok = true;
    if (!options_.dumpFile.empty()) {
        std::ofstream file(options_.dumpFile);
        file << engine::DumpScene(*engine_).dump(2) << "\n";
        if (!file) {
            std::fprintf(stderr, "cakerun: cannot write the dump to %s\n",
                         options_.dumpFile.c_str());
            ok = false;
        }
    }
    if (recording_ != nullptr) {
        std::string error;
        if (!recording_->WriteWav(options_.audioOutFile, &error)) {
            std::fprintf(stderr, "cakerun: --audio-out: %s\n", error.c_str());
            ok = false;
        }
    }
    engine_->Settings().Sync();
    return StatusLine(*engine_);
}

}  // namespace app
