#include "engine/audio/audio_system.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/audio/clip_synth.h"
#include "engine/core/log.h"

namespace engine {
namespace {

AudioSystem* currentSystem = nullptr;
std::atomic<std::uint64_t> nextSerial{1};

// Reads and parses one JSON file; a failure names the file.
Result<nlohmann::json> ReadJson(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return Fail(file + ": there is no such file");
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        return Fail(file + ": malformed JSON (" + e.what() + ")");
    }
}

}  // namespace

AudioSystem::AudioSystem(std::string contentRoot)
    : root_(std::move(contentRoot)), serial_(nextSerial++), previous_(currentSystem) {
    currentSystem = this;
    if (root_.empty()) {
        return;
    }
    const std::string file = root_ + "/Audio/Mixer.json";
    const Result<nlohmann::json> layout = ReadJson(file);
    if (!layout) {
        Log::Error("audio mixer %s; only the Master group exists", layout.error().c_str());
    } else if (const Status configured = ConfigureMixer(mixer_, *layout); !configured) {
        Log::Error("audio mixer %s: %s", file.c_str(), configured.error().c_str());
    }
}

AudioSystem::~AudioSystem() {
    if (currentSystem == this) {
        currentSystem = previous_;
    }
}

AudioSystem* AudioSystem::Current() {
    return currentSystem;
}

AudioClipPtr AudioSystem::LoadClip(const std::string& assetPath) {
    if (const auto found = clips_.find(assetPath); found != clips_.end()) {
        return found->second;
    }
    // A failure is cached as nullptr, so a clip played every frame logs its fault once.
    AudioClipPtr& slot = clips_[assetPath];
    if (assetPath.empty()) {
        return nullptr;
    }
    if (root_.empty()) {
        Log::Error("audio clip \"%s\": no content folder is set", assetPath.c_str());
        return nullptr;
    }
    const std::string file = root_ + "/" + assetPath + ".json";
    const Result<nlohmann::json> description = ReadJson(file);
    if (!description) {
        Log::Error("audio clip %s; it plays as silence", description.error().c_str());
        return nullptr;
    }
    const std::size_t slash = assetPath.find_last_of('/');
    const std::string name = slash == std::string::npos ? assetPath : assetPath.substr(slash + 1);
    Result<std::shared_ptr<AudioClip>> built = ClipSynth::Build(*description, name);
    if (!built) {
        Log::Error("audio clip %s: %s; it plays as silence", file.c_str(), built.error().c_str());
        return nullptr;
    }
    slot = std::move(*built);
    return slot;
}

void AudioSystem::AddClip(const std::string& assetPath, AudioClipPtr clip) {
    clips_[assetPath] = std::move(clip);
}

Status AudioSystem::ConfigureMixer(Mixer& mixer, const nlohmann::json& layout) {
    if (!layout.is_object()) {
        return Fail("a mixer layout is an object {\"groups\": [...], \"exposed\": {...}}");
    }
    for (const auto& item : layout.items()) {
        if (item.key() != "groups" && item.key() != "exposed") {
            return Fail("unknown field \"" + item.key() + "\" (a layout has groups, exposed)");
        }
    }
    const nlohmann::json groups = layout.value("groups", nlohmann::json::array());
    if (!groups.is_array()) {
        return Fail("\"groups\" must be a list of {\"name\", \"parent\", \"volume\"}");
    }
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const nlohmann::json& group = groups[i];
        const std::string where = "groups[" + std::to_string(i) + "]";
        if (!group.is_object() || !group.contains("name") || !group["name"].is_string()) {
            return Fail(where + ": a group is {\"name\": text, \"parent\": text, \"volume\": dB}");
        }
        for (const auto& item : group.items()) {
            if (item.key() != "name" && item.key() != "parent" && item.key() != "volume") {
                return Fail(where + ": unknown field \"" + item.key() +
                            "\" (a group has name, parent, volume)");
            }
        }
        const std::string name = group["name"].get<std::string>();
        if (group.contains("parent") && !group["parent"].is_string()) {
            return Fail(where + ": \"parent\" must be the name of a group listed before");
        }
        if (group.contains("volume") && !group["volume"].is_number()) {
            return Fail(where + ": \"volume\" must be a number of decibels");
        }
        if (name != "Master") {
            if (const Status added =
                    mixer.AddGroup(name, group.value("parent", std::string("Master")));
                !added) {
                return Fail(where + ": " + added.error());
            }
        } else if (group.contains("parent")) {
            return Fail(where + ": Master is the root and has no parent");
        }
        mixer.SetGroupVolume(name, group.value("volume", 0.0f));
    }
    const nlohmann::json exposed = layout.value("exposed", nlohmann::json::object());
    if (!exposed.is_object()) {
        return Fail("\"exposed\" must map parameter names to group names");
    }
    for (const auto& item : exposed.items()) {
        if (!item.value().is_string()) {
            return Fail("exposed \"" + item.key() + "\" must name a group");
        }
        if (const Status named = mixer.ExposeParameter(item.key(), item.value().get<std::string>());
            !named) {
            return Fail("exposed " + named.error());
        }
    }
    return {};
}

}  // namespace engine
