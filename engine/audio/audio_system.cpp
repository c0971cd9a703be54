#include "engine/audio/audio_system.h"

#include <atomic>
#include <filesystem>
#include <utility>

#include "engine/audio/clip_synth.h"
#include "engine/core/log.h"
#include "engine/reflect/field_codec.h"
#include "engine/reflect/json_reader.h"

namespace engine {
namespace {

// Starts at 1 because an AudioSource that has never synced holds serial 0, which must match no
// system.
std::atomic<std::uint64_t> nextSerial{1};

// Converts the ordered document to plain nlohmann::json, the type that ConfigureMixer takes; its
// object keys then iterate in sorted order, not file order.
Result<nlohmann::json> ReadJson(const std::string& file) {
    Result<nlohmann::ordered_json> read = JsonReader::ReadFile(file);
    if (!read) {
        return Fail(read.error());
    }
    return nlohmann::json(std::move(*read));
}

}  // namespace

AudioSystem::AudioSystem(std::string contentRoot)
    : root_(std::move(contentRoot)), serial_(nextSerial++) {
    if (root_.empty()) {
        return;
    }
    const Result<std::string> file = root_.Resolve(MixerAsset, ".json");
    if (!file) {
        mixerStatus_ = Fail(file.error());
        return;
    }
    const Result<nlohmann::json> layout = ReadJson(*file);
    if (!layout) {
        mixerStatus_ = Fail(layout.error());
    } else if (const Status configured = ConfigureMixer(mixer_, *layout); !configured) {
        mixerStatus_ = Fail(*file + ": " + configured.error());
    }
}

AudioClipPtr AudioSystem::LoadClip(const std::string& assetPath) {
    if (const auto found = clips_.find(assetPath); found != clips_.end()) {
        return found->second;
    }
    // A failure is cached as nullptr, so a clip played every frame logs its fault once.
    AudioClipPtr& slot = clips_[assetPath];
    // The slot made above already holds null. An empty path means no clip, so it is not logged as
    // a fault.
    if (assetPath.empty()) {
        return nullptr;
    }
    if (root_.empty()) {
        Log::Error("audio clip \"%s\": no content folder is set", assetPath.c_str());
        return nullptr;
    }
    // Build changes ahead_ but not clips_, so the reference `slot` stays good across the call.
    Result<AudioClipPtr> built = Build(assetPath);
    if (!built) {
        Log::Error("audio clip %s; it plays as silence", built.error().c_str());
        return nullptr;
    }
    slot = std::move(*built);
    return slot;
}

Result<AudioClipPtr> AudioSystem::BuildClip(const ContentRoot& root, const std::string& assetPath) {
    const Result<std::string> file = root.Resolve(assetPath, ".json");
    if (!file) {
        return Fail(file.error());
    }
    const Result<nlohmann::json> description = ReadJson(*file);
    if (!description) {
        return Fail(description.error());
    }
    const std::size_t slash = assetPath.find_last_of('/');
    const std::string name = slash == std::string::npos ? assetPath : assetPath.substr(slash + 1);
    Result<std::shared_ptr<AudioClip>> built = ClipSynth::Build(*description, name);
    if (!built) {
        return Fail(*file + ": " + built.error());
    }
    return AudioClipPtr(std::move(*built));
}

Status AudioSystem::PrepareClip(const std::string& assetPath) {
    // A cached null does not count as found: a clip that failed in LoadClip is built again, so the
    // caller gets the reason and a success replaces the null.
    if (const auto found = clips_.find(assetPath); found != clips_.end() && found->second) {
        return {};
    }
    Result<AudioClipPtr> built = Build(assetPath);
    if (!built) {
        return Fail(built.error());
    }
    clips_[assetPath] = std::move(*built);
    return {};
}

void AudioSystem::BuildAhead(const std::string& folder) {
    if (root_.empty()) {
        return;
    }
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(root_.path()) / folder, ec)) {
        const std::filesystem::path& file = entry.path();
        if (file.extension() != ".json" || !entry.is_regular_file(ec)) {
            continue;
        }
        const std::string assetPath = folder + "/" + file.stem().string();
        if (clips_.contains(assetPath) || ahead_.contains(assetPath)) {
            continue;
        }
        ahead_.emplace(assetPath, std::async(std::launch::async, [root = root_, assetPath] {
                           return BuildClip(root, assetPath);
                       }));
    }
}

Result<AudioClipPtr> AudioSystem::Build(const std::string& assetPath) {
    const auto ahead = ahead_.find(assetPath);
    if (ahead == ahead_.end()) {
        return BuildClip(root_, assetPath);
    }
    // Waits if the worker is still busy. The result is taken once and its entry erased, so a later
    // build of the same path reads the file again.
    Result<AudioClipPtr> built = ahead->second.get();
    ahead_.erase(ahead);
    return built;
}

// Replaces whatever the path held, a cached failure included. An AudioSource already synced to
// this path looks it up again only when its clip field changes or it gets a new mixer source.
void AudioSystem::AddClip(const std::string& assetPath, AudioClipPtr clip) {
    clips_[assetPath] = std::move(clip);
}

// Changes the mixer while it reads, so a fault in groups[2] leaves groups[0] and groups[1]
// applied. Unknown top-level keys are refused before anything changes.
Status AudioSystem::ConfigureMixer(Mixer& mixer, const nlohmann::json& layout) {
    if (!layout.is_object()) {
        return Fail("a mixer layout is an object {\"groups\": [...], \"exposed\": {...}}");
    }
    for (const auto& item : layout.items()) {
        if (item.key() != "groups" && item.key() != "exposed") {
            return Fail("unknown field \"" + item.key() + "\" (a layout has groups, exposed)");
        }
    }
    // A missing list counts as empty, while a value of the wrong type comes through unchanged for
    // the check below.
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
        // The types of "parent" and "volume" are checked before value() reads them, since it
        // throws when the stored type cannot be converted.
        if (group.contains("parent") && !group["parent"].is_string()) {
            return Fail(where + ": \"parent\" must be the name of a group listed before");
        }
        if (group.contains("volume") && !group["volume"].is_number()) {
            return Fail(where + ": \"volume\" must be a number of decibels");
        }
        // Master is not added, since it is the root; listing it just sets its volume. Other groups
        // without a "parent" go under Master.
        if (name != "Master") {
            if (const Status added =
                    mixer.AddGroup(name, group.value("parent", std::string("Master")));
                !added) {
                return Fail(where + ": " + added.error());
            }
        } else if (group.contains("parent")) {
            return Fail(where + ": Master is the root and has no parent");
        }
        // A group without a volume gets 0 dB, which is unchanged loudness. The range is checked
        // while the number is still a double, because casting one too large for a float is
        // undefined.
        const double volume = group.value("volume", 0.0);
        if (!FitsFloat(volume)) {
            return Fail(where + ": \"volume\" must be a number of decibels within a float");
        }
        mixer.SetGroupVolume(name, static_cast<float>(volume));
    }
    // Handled after the groups, so that a parameter can name a group added above.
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
