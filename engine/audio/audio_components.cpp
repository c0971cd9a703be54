#include "engine/audio/audio_components.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/reflect/component_registry.h"
#include "engine/reflect/content_folder.h"

namespace engine {

// A misspelt or broken clip would otherwise only show as silence and a log line when it first
// plays, which for a rare sound may be never in testing. "" is no clip.
Status CheckClipPath(const std::string& path, LoadContext& context) {
    const ContentFolder* database = context.database();
    if (path.empty() || database == nullptr) {
        return {};
    }
    // The running game's sounds come from this content: the clip it checks is the one it keeps.
    AudioSystem* audio = World::CurrentService<AudioSystem>();
    Status built;
    if (audio != nullptr && audio->contentRoot() == database->root()) {
        built = audio->PrepareClip(path);
    } else if (const Result<AudioClipPtr> clip = AudioSystem::BuildClip(database->location(), path);
               !clip) {
        built = Fail(clip.error());
    }
    if (!built) {
        return Fail("the path of a sound clip such as \"Audio/Clips/Click\" (" + built.error() +
                    ")");
    }
    return {};
}

Status CheckMixerPath(const std::string& path, LoadContext& context) {
    const std::string expected =
        std::string("the path of the mixer layout, \"") + AudioSystem::MixerAsset + "\"";
    if (path.empty()) {
        return {};
    }
    if (path != AudioSystem::MixerAsset) {
        return Fail(expected);
    }
    const ContentFolder* database = context.database();
    if (database == nullptr) {
        return {};
    }
    if (const Result<std::string> file = database->Resolve(path, ".json"); !file) {
        return Fail(expected + " (" + file.error() + ")");
    }
    return {};
}

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
}

}  // namespace engine
