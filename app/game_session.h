#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/input_recorder.h"
#include "app/input_replay.h"
#include "app/options.h"
#include "engine/assets/asset_database.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/offline_audio.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/startup_profile.h"
#include "engine/platform/data_folder_lock.h"
#include "engine/render/font.h"
#include "engine/render/render_assets.h"
#include "engine/runtime/engine.h"
#include "game/state/developer_build.h"
#include "game/state/run_statistics.h"
#include "game/tools/autopilot.h"

namespace app {

// One run of the game, whichever way it is shown: the engine with its settings store in the
// data folder (which the session keeps to itself), the content, the input replay and recording, the
// scripted start tap, the autopilot and the level's statistics. Headless runs, the window and
// screenshots drive it frame by frame.
class GameSession {
  public:
    // Opens everything and the start-up scene, or fails with a message for the player. A profile
    // given times the opening and becomes the engine's, for the run to withdraw once the first
    // frame is shown.
    static engine::Result<std::unique_ptr<GameSession>> Open(
        const Options& options, engine::StartupProfile* profile = nullptr);
    ~GameSession();

    engine::Engine& engine() { return *engine_; }
    engine::RenderAssets& renderAssets() { return renderAssets_; }
    engine::AudioSystem& audio() { return *audio_; }
    // The interface font, baked when a session that draws opened (on the thread that opened it,
    // beside the window's); empty in a headless one. Taken once, by the renderer.
    engine::Font TakeFont() { return std::move(font_); }

    // Queues the replay's (or the autopilot's) events for `frame` (counted from 1) and ticks it,
    // for `dt` seconds unless the replay gives the frame time; with --audio-out, mixes the frame's
    // sound in step with game time and appends it to the file.
    void Tick(long long frame, float dt);
    // Writes the dump and the report if asked for, completes the sound file and the record,
    // commits the settings to disk and returns the status line. False in `ok` when a file could
    // not be written.
    std::string Finish(bool& ok);

  private:
    GameSession() = default;

    static constexpr const char* FontAsset = "Fonts/DejaVuSans-Bold";

    // Taken before the settings store opens and let go after it has closed.
    std::optional<engine::platform::DataFolderLock> folderLock_;
    Options options_;
    InputReplay replay_;
    std::optional<InputRecorder> recorder_;
    // Outlives the engine, whose game code tells it what happens.
    game::RunStatistics statistics_;
    // Provided to the world only when the run is a developer's (`--developer`).
    game::DeveloperBuild developerBuild_;
    // Sound outlives the objects whose sources play through it.
    std::unique_ptr<engine::AudioSystem> audio_;
    std::unique_ptr<engine::OfflineAudio> recording_;
    std::optional<engine::WavWriter> recordingFile_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::AssetDatabase> assets_;
    engine::RenderAssets renderAssets_;
    engine::Font font_;
    bool tapPending_ = false;
    std::unique_ptr<game::Autopilot> autopilot_;
};

}  // namespace app
