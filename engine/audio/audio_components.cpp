#include "engine/audio/audio_components.h"

#include <filesystem>

#include "engine/audio/audio_source.h"
#include "engine/reflect/component_registry.h"
#include "engine/reflect/content_folder.h"

namespace engine {

// A misspelt clip would otherwise only show as silence and a log line when it first plays, which
// for a rare sound may be never in testing. "" is no clip.
Status CheckClipPath(const std::string& path, LoadContext& context) {
    const ContentFolder* database =
        context.database() != nullptr ? context.database() : ContentFolder::Current();
    if (path.empty() || database == nullptr) {
        return {};
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(database->FileOf(path), ec)) {
        return Fail("the path of a sound clip such as \"Audio/Clips/Click\" (there is no " +
                    database->FileOf(path) + ")");
    }
    return {};
}

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip, CheckClipPath)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("outputGroup", &AudioSource::outputGroup)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace engine
