#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/decibels.h"

namespace engine {
namespace {

// Transparent below the knee, then a tanh shoulder that meets full scale only at infinity, with
// a matching slope at the knee so the bend itself is inaudible.
float SoftClip(float x) {
    // NaN would fail the knee test below and come out as NaN, so it is turned into silence first.
    if (!std::isfinite(x)) {
        return 0.0f;
    }
    const float magnitude = std::abs(x);
    if (magnitude <= Mixer::LimiterKnee) {
        return x;
    }
    const float room = 1.0f - Mixer::LimiterKnee;
    // At x = 1.0 with the knee at 0.8, room is 0.2 and tanh(1) is about 0.76, so the result is
    // about 0.95.
    const float bent =
        Mixer::LimiterKnee + room * std::tanh((magnitude - Mixer::LimiterKnee) / room);
    return std::copysign(std::min(bent, 1.0f), x);
}

float ClampDecibels(float db) {
    // std::clamp would hand NaN back, because its comparisons are all false.
    if (std::isnan(db)) {
        return SilenceDecibels;
    }
    return std::clamp(db, SilenceDecibels, Mixer::MaxDecibels);
}

}  // namespace

Mixer::Mixer() {
    // Master takes index 0 and is the one group with parent -1, which ends the climb through the
    // parents in Render.
    groups_.push_back({"Master", -1, 0.0f});
}

int Mixer::FindGroup(const std::string& name) const {
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Mixer::Source* Mixer::FindSource(SourceId id) {
    const auto found = sources_.find(id);
    return found != sources_.end() ? &found->second : nullptr;
}

Status Mixer::AddGroup(const std::string& name, const std::string& parent) {
    std::lock_guard lock(mutex_);
    if (name.empty()) {
        return Fail("a mixer group needs a name");
    }
    if (FindGroup(name) >= 0) {
        return Fail("there is already a mixer group \"" + name + "\"");
    }
    // The parent must already exist, so its index is lower than the new group's; Render's single
    // pass over the groups relies on that order.
    const int parentIndex = FindGroup(parent);
    if (parentIndex < 0) {
        return Fail("mixer group \"" + name + "\" names an unknown parent \"" + parent + "\"");
    }
    groups_.push_back({name, parentIndex, 0.0f});
    return {};
}

bool Mixer::HasGroup(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return FindGroup(name) >= 0;
}

std::vector<std::string> Mixer::GroupNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const Group& group : groups_) {
        names.push_back(group.name);
    }
    return names;
}

bool Mixer::SetGroupVolume(const std::string& group, float db) {
    std::lock_guard lock(mutex_);
    const int index = FindGroup(group);
    if (index < 0) {
        return false;
    }
    groups_[index].db = ClampDecibels(db);
    return true;
}

float Mixer::GroupVolume(const std::string& group) const {
    std::lock_guard lock(mutex_);
    const int index = FindGroup(group);
    // An unknown group reads the same as a silenced one; HasGroup tells them apart.
    return index >= 0 ? groups_[index].db : SilenceDecibels;
}

Status Mixer::ExposeParameter(const std::string& parameter, const std::string& group) {
    std::lock_guard lock(mutex_);
    const int index = FindGroup(group);
    if (index < 0) {
        return Fail("parameter \"" + parameter + "\" names an unknown group \"" + group + "\"");
    }
    // Exposing a parameter again moves it to the new group.
    parameters_[parameter] = index;
    return {};
}

bool Mixer::HasParameter(const std::string& parameter) const {
    std::lock_guard lock(mutex_);
    return parameters_.count(parameter) != 0;
}

bool Mixer::SetFloat(const std::string& parameter, float db) {
    std::lock_guard lock(mutex_);
    const auto found = parameters_.find(parameter);
    if (found == parameters_.end()) {
        return false;
    }
    groups_[found->second].db = ClampDecibels(db);
    return true;
}

bool Mixer::GetFloat(const std::string& parameter, float& db) const {
    std::lock_guard lock(mutex_);
    const auto found = parameters_.find(parameter);
    if (found == parameters_.end()) {
        return false;
    }
    db = groups_[found->second].db;
    return true;
}

Mixer::SourceId Mixer::CreateSource(const std::string& group, const std::string& name) {
    std::lock_guard lock(mutex_);
    // Ids count up and are not reused, so a stale id cannot reach a newer source.
    const SourceId id = nextId_++;
    Source& source = sources_[id];
    source.group = std::max(0, FindGroup(group));
    source.name = name;
    return id;
}

void Mixer::DestroySource(SourceId id) {
    std::lock_guard lock(mutex_);
    sources_.erase(id);
}

bool Mixer::SetOutput(SourceId id, const std::string& group) {
    std::lock_guard lock(mutex_);
    Source* source = FindSource(id);
    const int index = FindGroup(group);
    if (source == nullptr || index < 0) {
        return false;
    }
    source->group = index;
    return true;
}

void Mixer::SetClip(SourceId id, AudioClipPtr clip) {
    std::lock_guard lock(mutex_);
    if (Source* source = FindSource(id)) {
        // Setting the clip already in place leaves playback running. A different one stops the
        // main clip, because the old position may lie past the new clip's end; one-shots hold
        // their own clips and go on.
        if (source->clip != clip) {
            source->playing = false;
            source->position = 0;
        }
        source->clip = std::move(clip);
    }
}

void Mixer::SetVolume(SourceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Source* source = FindSource(id)) {
        source->volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    }
}

void Mixer::SetLoop(SourceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Source* source = FindSource(id)) {
        source->loop = loop;
    }
}

void Mixer::Play(SourceId id) {
    std::lock_guard lock(mutex_);
    if (Source* source = FindSource(id)) {
        // Must be read before playing is set, or a silent source would look as if it were
        // sounding. The "or" keeps a mark that Render has not consumed yet.
        source->fresh = source->fresh || !source->Sounding();
        source->position = 0;
        // RenderSource reads a sample before it checks for the end, so an empty clip must not
        // count as playing.
        source->playing = source->clip != nullptr && source->clip->frames() > 0;
        if (source->playing) {
            NoteStart(*source, *source->clip);
        }
    }
}

void Mixer::Stop(SourceId id) {
    std::lock_guard lock(mutex_);
    if (Source* source = FindSource(id)) {
        source->playing = false;
        source->position = 0;
        source->oneShots.clear();
    }
}

void Mixer::PlayOneShot(SourceId id, AudioClipPtr clip, float volumeScale) {
    if (clip == nullptr || clip->frames() == 0) {
        return;
    }
    std::lock_guard lock(mutex_);
    if (Source* source = FindSource(id)) {
        if (source->oneShots.size() >= MaxOneShotsPerSource) {
            source->oneShots.erase(source->oneShots.begin());
        }
        source->fresh = source->fresh || !source->Sounding();
        const float scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
        // Logged before the push_back, which moves clip away.
        NoteStart(*source, *clip);
        source->oneShots.push_back({std::move(clip), 0, scale});
    }
}

bool Mixer::IsPlaying(SourceId id) const {
    std::lock_guard lock(mutex_);
    const auto found = sources_.find(id);
    return found != sources_.end() && found->second.Sounding();
}

void Mixer::NoteStart(const Source& source, const AudioClip& clip) {
    if (playLog_.size() >= PlayLogCapacity) {
        playLog_.pop_front();
    }
    playLog_.push_back({frame_, clip.name, source.name});
}

void Mixer::SetFrame(long long frame) {
    std::lock_guard lock(mutex_);
    frame_ = frame;
}

std::vector<Mixer::PlayRecord> Mixer::PlayLog() const {
    std::lock_guard lock(mutex_);
    return {playLog_.begin(), playLog_.end()};
}

void Mixer::ClearPlayLog() {
    std::lock_guard lock(mutex_);
    playLog_.clear();
}

float Mixer::GroupPeak(const std::string& group) const {
    std::lock_guard lock(mutex_);
    const int index = FindGroup(group);
    return index >= 0 ? groups_[index].peak : 0.0f;
}

void Mixer::ResetPeaks() {
    std::lock_guard lock(mutex_);
    for (Group& group : groups_) {
        group.peak = 0.0f;
    }
}

// Adds one source into out and returns its loudest sample after gain. The ramp state lives in the
// source, so a fade can run on from one buffer into the next.
float Mixer::RenderSource(Source& source, float target, float* out, int frames) {
    float peak = 0.0f;
    // A silent source has nothing to click, so it takes the target at once. The fresh mark covers
    // one that sounds now but was silent since the last buffer, as after Stop and then Play.
    if (!source.Sounding() || source.fresh) {
        source.gain = source.rampTarget = target;
        source.rampLeft = 0;
        source.fresh = false;
    }
    if (target != source.rampTarget) {
        source.rampTarget = target;
        // A change in mid-ramp starts a new full ramp from the gain reached so far. Going from 1
        // to 0 steps by -1/256, which gives 0.5 after 128 frames.
        source.rampStep = (target - source.gain) / GainRampFrames;
        source.rampLeft = GainRampFrames;
    }
    for (int i = 0; i < frames && source.Sounding(); ++i) {
        float sample = 0.0f;
        if (source.playing) {
            const std::vector<float>& samples = source.clip->samples;
            sample += samples[source.position];
            if (++source.position >= samples.size()) {
                source.position = 0;
                // The loop flag is consulted only at the end of the clip, so turning it off lets
                // the current pass finish.
                source.playing = source.loop;
            }
        }
        for (Voice& voice : source.oneShots) {
            sample += voice.clip->samples[voice.position++] * voice.scale;
        }
        // Finished voices must go before the next frame, or the read above would run past the end
        // of their clips.
        std::erase_if(source.oneShots,
                      [](const Voice& voice) { return voice.position >= voice.clip->frames(); });
        if (source.rampLeft > 0) {
            // The last step assigns the target itself, so rounding in the additions cannot leave
            // the gain slightly off.
            source.gain =
                --source.rampLeft == 0 ? source.rampTarget : source.gain + source.rampStep;
        }
        const float heard = sample * source.gain;
        out[2 * i] += heard;
        out[2 * i + 1] += heard;
        peak = std::max(peak, std::abs(heard));
    }
    if (!source.Sounding()) {
        source.gain = source.rampTarget;
        source.rampLeft = 0;
    }
    return peak;
}

void Mixer::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool Mixer::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void Mixer::Render(float* interleavedStereo, int frames) {
    if (frames <= 0) {
        return;
    }
    std::fill(interleavedStereo, interleavedStereo + static_cast<std::size_t>(frames) * Channels,
              0.0f);
    std::lock_guard lock(mutex_);
    if (paused_) {
        return;
    }
    // Parents always precede their children, so one pass resolves the whole tree.
    groupGains_.resize(groups_.size());
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        const float own = DecibelsToGain(groups_[i].db);
        groupGains_[i] = groups_[i].parent < 0 ? own : own * groupGains_[groups_[i].parent];
    }
    for (auto& [id, source] : sources_) {
        const float peak = RenderSource(source, source.volume * groupGains_[source.group],
                                        interleavedStereo, frames);
        for (int g = source.group; g >= 0; g = groups_[g].parent) {
            groups_[g].peak = std::max(groups_[g].peak, peak);
        }
    }
    for (int i = 0; i < frames * Channels; ++i) {
        interleavedStereo[i] = SoftClip(interleavedStereo[i]);
    }
}

}  // namespace engine
