#include "app/game_session.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/status_line.h"
#include "engine/assets/scene_dump.h"
#include "engine/core/file_writer.h"
#include "engine/core/startup_profile.h"
#include "engine/core/time.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/data_folder_lock.h"
#include "engine/prefs/sqlite_settings_store.h"
#include "game/game_control.h"
#include "game/game_setup.h"
#include "game/state/settings_keys.h"

namespace app {

// The explicit reset is needed because assets_ is declared after engine_ and would otherwise be
// destroyed first. The other members then go in reverse order of declaration, which leaves
// folderLock_ until last.
GameSession::~GameSession() {
    // Objects go before the content they were built from.
    engine_.reset();
}

engine::Result<std::unique_ptr<GameSession>> GameSession::Open(const Options& options,
                                                               engine::StartupProfile* profile) {
    // The engine, the settings and the sounds' mixer count with the content they serve; the
    // engine that would hold the profile is not made yet.
    engine::ProfilePhase content(profile, "content");
    std::unique_ptr<GameSession> session(new GameSession());
    session->options_ = options;
    const std::string dataFolder = engine::platform::UserDataFolder(options.dataDir);
    const std::string storeFile = (std::filesystem::path(dataFolder) / "settings.db").string();
    engine::Result<engine::platform::DataFolderLock> lock =
        engine::platform::DataFolderLock::Take(dataFolder, storeFile);
    if (!lock) {
        return engine::Fail(lock.error());
    }
    session->folderLock_ = std::move(*lock);
    if (!options.inputFile.empty()) {
        if (const engine::Status replay = session->replay_.Load(options.inputFile); !replay) {
            return engine::Fail(replay.error());
        }
    }
    session->audio_ = std::make_unique<engine::AudioSystem>(options.contentDir);
    if (const engine::Status mixer = session->audio_->mixerStatus(); !mixer) {
        return engine::Fail(mixer.error());
    }
    // Synthesising the sounds is the biggest part of the content's check: side by side, it
    // takes as long as the longest sound.
    session->audio_->BuildAhead("Audio/Clips");
    session->engine_ = std::make_unique<engine::Engine>(options.seed);
    engine::Engine& engine = *session->engine_;
    engine.SetScreenSize(options.width, options.height);
    engine.SetDataFolder(dataFolder);
    // Every service of the run is reached through its world, never a pointer of its own kind.
    engine.Provide<engine::RenderAssets>(&session->renderAssets_);
    engine.Provide<engine::AudioSystem>(session->audio_.get());
    engine.Provide<engine::StartupProfile>(profile);
    engine.Provide<game::RunStatistics>(&session->statistics_);
    if (options.developer) {
        engine.Provide<game::DeveloperBuild>(&session->developerBuild_);
    }
    engine.SetSettings(
        engine::SqliteSettingsStore::Open(storeFile, nullptr, game::SettingsKeys::IsCount));

    engine::Result<std::unique_ptr<engine::AssetDatabase>> assets =
        game::SetUpGame(engine, options.contentDir);
    if (!assets) {
        return engine::Fail(assets.error());
    }
    session->assets_ = std::move(*assets);
    engine::Result<std::string> font = session->assets_->Resolve(FontAsset, ".ttf");
    if (!font) {
        return engine::Fail("the interface font: " + font.error());
    }
    // The font is content like any other: broken, it stops the start before a frame is shown.
    if (!options.headless) {
        engine::ProfilePhase baking("fonts");
        if (const engine::Status baked = session->font_.Load(*font); !baked) {
            return engine::Fail(baked.error());
        }
    }
    if (!options.levelScene.empty()) {
        if (const engine::Status chosen =
                game::ChooseLevelToPlay(*session->assets_, options.levelScene);
            !chosen) {
            return engine::Fail("--level: " + chosen.error());
        }
    }
    session->tapPending_ = options.tapStart;
    if (options.autoplay) {
        session->autopilot_ = std::make_unique<game::Autopilot>();
    }
    GameSession* self = session.get();
    engine.sceneLoaded.Subscribe([self](int) {
        // The level scene's first frame is running: tap its start panel now.
        if (self->tapPending_ && game::LevelIsOpen()) {
            self->tapPending_ = false;
            if (!game::TapStartPanel(*self->engine_)) {
                std::fprintf(stderr,
                             "cakerun: --tap-start: this scene has no start panel button\n");
            }
        }
    });
    // Created last, so a run that cannot start leaves no sound file behind.
    if (!options.audioOutFile.empty()) {
        engine::Result<engine::WavWriter> file =
            engine::WavWriter::Create(options.audioOutFile, engine::Mixer::SampleRate);
        if (!file) {
            return engine::Fail("--audio-out: " + file.error());
        }
        session->recordingFile_ = std::move(*file);
        session->recording_ = std::make_unique<engine::OfflineAudio>(session->audio_->mixer());
    }
    if (!options.recordFile.empty()) {
        engine::Result<InputRecorder> recorder = InputRecorder::Create(options.recordFile);
        if (!recorder) {
            return engine::Fail("--record: " + recorder.error());
        }
        session->recorder_.emplace(std::move(*recorder));
        engine.input.SetObserver(&*session->recorder_);
    }
    engine::ProfilePhase firstScene("first scene");
    if (const engine::Status opened = engine.LoadSceneNow(0); !opened) {
        return engine::Fail("cannot open the start-up scene: " + opened.error());
    }
    return session;
}

void GameSession::Tick(long long frame, float dt) {
    // A recorded frame time stands for the clock of the run that was recorded. A stall longer
    // than the engine's longest step (a loaded machine, a dragged window) plays as that step,
    // and the record and the sound say so too, so that the record stays one --input takes.
    const float frameTime =
        std::min(replay_.FrameTimeAt(frame).value_or(dt), engine::Time::MaximumDeltaTime);
    for (const engine::PointerEvent& event : replay_.EventsAt(frame)) {
        engine_->input.Queue(event);
    }
    for (const engine::KeyEvent& event : replay_.KeysAt(frame)) {
        engine_->input.Queue(event);
    }
    if (autopilot_ != nullptr) {
        autopilot_->BeforeTick(*engine_);
    }
    if (recorder_) {
        recorder_->BeginFrame(frame, frameTime);
    }
    engine_->Tick(frameTime);
    if (recording_ != nullptr) {
        recording_->Advance(frameTime);
        recordingFile_->Append(recording_->Block().data(), recording_->BlockFrames());
    }
}

std::string GameSession::Finish(bool& ok) {
    ok = true;
    if (!options_.dumpFile.empty()) {
        if (const engine::Status written =
                engine::WriteFile(options_.dumpFile, engine::DumpScene(*engine_).dump(2) + "\n");
            !written) {
            std::fprintf(stderr, "cakerun: --dump: %s\n", written.error().c_str());
            ok = false;
        }
    }
    if (!options_.reportFile.empty()) {
        if (const engine::Status written =
                engine::WriteFile(options_.reportFile, game::RunReport(statistics_, *assets_));
            !written) {
            std::fprintf(stderr, "cakerun: --report: %s\n", written.error().c_str());
            ok = false;
        }
    }
    if (recorder_) {
        engine_->input.SetObserver(nullptr);
        if (const engine::Status written = recorder_->Close(); !written) {
            std::fprintf(stderr, "cakerun: --record: %s\n", written.error().c_str());
            ok = false;
        }
    }
    if (recordingFile_) {
        if (const engine::Status written = recordingFile_->Finish(); !written) {
            std::fprintf(stderr, "cakerun: --audio-out: %s\n", written.error().c_str());
            ok = false;
        }
    }
    engine_->Settings().Sync();
    return StatusLine(*engine_);
}

}  // namespace app
